-- The activity catalogue, built into AllButtons/Activity_DATA/Activities.db:
-- its tables and categories.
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

-- The rows of Activity_Info and relation are declared beside their boards
-- (content/boards/<family>.py) and inserted by build.py.
