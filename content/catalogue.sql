-- The activity catalogue, built into AllButtons/Activity_DATA/Activities.db.
--
-- Names are base names (no folder, no extension): SwfName, BgName, HandExp,
-- VictoryNum and StarNum name clip files under NewActivities_Purchase/SWF/;
-- Instruction names CommonSounds/voiceOver/<Instruction>.mp3. The sound
-- columns are paths under the install directory. "No value" is the empty
-- text, never NULL, and no value holds a single quote.

CREATE TABLE Category_Info (
    Category_Id   INTEGER PRIMARY KEY,
    Category_Name TEXT NOT NULL,
    Button_Name   TEXT NOT NULL          -- the category button on the home strip
);

CREATE TABLE Activity_Info (
    Act_Id       INTEGER PRIMARY KEY,
    SwfName      TEXT NOT NULL,
    ClassName    TEXT NOT NULL,
    ActivityNum  INTEGER NOT NULL,
    BgName       TEXT NOT NULL DEFAULT '',
    HandExp      TEXT NOT NULL,
    VictoryNum   TEXT NOT NULL,
    StarNum      TEXT NOT NULL,
    Instruction  TEXT NOT NULL DEFAULT '',
    RightSound   TEXT NOT NULL,
    WrongSound   TEXT NOT NULL,
    FinalSound   TEXT NOT NULL,
    EndStarSound TEXT NOT NULL,
    BgSound      TEXT NOT NULL DEFAULT ''
);

CREATE TABLE relation (
    Act_Id      INTEGER NOT NULL REFERENCES Activity_Info (Act_Id),
    Category_Id INTEGER NOT NULL REFERENCES Category_Info (Category_Id)
);

INSERT INTO Category_Info (Category_Id, Category_Name, Button_Name) VALUES
    (1, 'Animals',  'AllAnimals_1'),
    (2, 'Fruits',   'AllFruits_2'),
    (3, 'Shapes',   'AllShapes_3'),
    (4, 'Vehicles', 'AllVehicles_4'),
    (5, 'Ocean',    'AllOcean_5'),
    (6, 'Numbers',  'AllNumbers_6'),
    (7, 'Farm',     'AllFarm_7'),
    (8, 'Winter',   'AllWinter_8');

INSERT INTO Activity_Info (Act_Id, SwfName, ClassName, ActivityNum, BgName, HandExp, VictoryNum, StarNum,
                           Instruction, RightSound, WrongSound, FinalSound, EndStarSound, BgSound) VALUES
    (1, 'drag_fruit', 'DragDrop_Act', 3, 'bg_meadow', 'hand', 'victory1', 'star',
        'dragFruit', 'CommonSounds/right.mp3', 'CommonSounds/wrong.mp3', 'CommonSounds/final.mp3',
        'CommonSounds/endstar.mp3', ''),
    (2, 'drag_train', 'DragDrop_Act', 4, '', 'hand', 'victory2', 'star',
        'dragTrain', 'CommonSounds/right_bell.mp3', 'CommonSounds/wrong.mp3', 'CommonSounds/final_tada.mp3',
        'CommonSounds/endstar.mp3', ''),
    (3, 'puzzle_shapes', 'Puzzle_Act', 3, 'bg_sky', 'hand', 'victory1', 'star',
        'puzzleShapes', 'CommonSounds/right.mp3', 'CommonSounds/wrong.mp3', 'CommonSounds/final.mp3',
        'CommonSounds/endstar.mp3', ''),
    (4, 'puzzle_snowman', 'Puzzle_Act', 4, 'bg_winter', 'hand', 'victory2', 'star',
        'puzzleSnowman', 'CommonSounds/right_bell.mp3', 'CommonSounds/wrong.mp3', 'CommonSounds/final.mp3',
        'CommonSounds/endstar.mp3', ''),
    (5, 'ascend_sizes', 'Ascending_Descending_Act', 3, '', 'hand', 'victory1', 'star',
        '', 'CommonSounds/right.mp3', 'CommonSounds/wrong.mp3', 'CommonSounds/final_tada.mp3',
        'CommonSounds/endstar.mp3', ''),
    (6, 'ascend_homes', 'Ascending_Descending_Act', 3, 'bg_meadow', 'hand', 'victory2', 'star',
        'ascendHomes', 'CommonSounds/right.mp3', 'CommonSounds/wrong.mp3', 'CommonSounds/final.mp3',
        'CommonSounds/endstar.mp3', '');

-- Which activities each category plays (an activity may be in several).
INSERT INTO relation (Act_Id, Category_Id) VALUES
    (6, 1), (5, 1), (1, 1),
    (1, 2), (3, 2),
    (3, 3), (5, 3), (2, 3),
    (2, 4), (3, 4),
    (6, 5), (1, 5),
    (2, 6), (4, 6), (5, 6),
    (6, 7), (1, 7), (5, 7),
    (4, 8), (2, 8);
