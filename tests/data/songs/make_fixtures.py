#!/usr/bin/env python3
"""Remakes the song test fixtures: a small main clip with the song screen's
symbols, two song clips and their sounds (sox and lame; VBR keeps the Info
tag that gives exact lengths even at these low bit rates).

songs/scenes: a "CONTINUE" song of four scenes. Frame 1 leaves at tick 4,
frame 2 sets no tick (it keeps 4, so it is left at the next display frame),
frame 3 leaves at tick 10, frame 4 is the last scene. Its first layer holds a
lyric-timed object with tick labels and an only-sound object.

songs/objects: one scene with song objects of every kind (see objects_clip).
"""
import json
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def rect(x, y, w, h, color):
    return {"type": "shape", "paths": [{"d": "M%g %g H%g V%g H%g Z" % (x, y, x + w, y + h, x), "fill": color}]}


def clip(children, frames=1, labels=None, stops=None):
    c = {"type": "movieclip", "frames": frames, "children": children}
    if labels:
        c["labels"] = labels
    if stops:
        c["stops"] = stops
    return c


def kid(symbol, name=None, x=0, y=0, **kw):
    p = {"symbol": symbol, "x": x, "y": y}
    if name:
        p["name"] = name
    if "frm" in kw:
        kw["from"] = kw.pop("frm")
    p.update(kw)
    return p


def write(rel, doc):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ------------------------------------------------------------------ main clip

def main_clip():
    s = {
        "Main": clip([kid("Splash", "splash_logo")]),
        "Splash": clip([kid("SplashArt")], frames=4),
        "SplashArt": rect(-200, -150, 400, 300, "#3366cc"),
        "Square": rect(0, 0, 100, 100, "#ee7722"),
        "Centred": rect(-50, -50, 100, 100, "#22aa44"),
        "Wide": rect(-200, -100, 400, 200, "#ffffff"),
        "Dim": rect(-960, -540, 1920, 1080, "#000000"),
        "Bar": rect(0, 0, 1000, 100, "#ffffff"),
        "StarBg": clip([kid("Dim")]),
        # Buttons with the alert press effect have a pressed frame 2.
        "HomeBtn": clip([kid("Square")], frames=2, stops="all"),
        "HomeBtn2": clip([kid("Square")]),
        "SkipBtn": clip([kid("Square")]),
        "SettingBtn": clip([kid("Square")]),
        "PauseBtn": clip([kid("Square")], frames=2, stops="all"),
        "ResumeBtn": clip([kid("Centred")], frames=2, stops="all"),
        "FinishBtn": clip([kid("Centred")], frames=2, stops="all"),
        "Finish": clip([kid("Wide"), kid("FinishBtn", "btnhome", -100, 0), kid("FinishBtn", "btnreplay", 100, 0)]),
        "Cover": clip([kid("Dim")]),
        "ActCover": clip([kid("Dim")]),
        "LyricFont": {"type": "text", "box": [0, 0, 400, 60], "text": "Sing", "size": 40, "bold": True},
        "LyricMask": clip([kid("Bar")]),
    }
    exports = {"btnhome2": "HomeBtn2", "btnSkip2": "SkipBtn", "bgStar": "StarBg", "SettingBtn1": "SettingBtn",
               "btnhome": "HomeBtn", "btnPause": "PauseBtn", "btnResume": "ResumeBtn", "finishVw": "Finish",
               "cover": "Cover", "addActCoverBg": "ActCover", "Font1": "LyricFont", "mask_mc": "LyricMask"}
    return {"format": "clip", "version": 1, "root": "Main", "symbols": s, "exports": exports}


def strip_clip():
    s = {
        "StripRoot": clip([kid("Strip", "nr1")]),
        "Strip": clip([kid("StripArt"), kid("Buttons", "buttons")]),
        "StripArt": rect(0, 0, 3000, 600, "#ffdd88"),
        "Buttons": clip([kid("CatBtn", "AllAnimals_7", 100, 150)]),
        "CatBtn": clip([kid("CatArt")], frames=4, stops="all"),
        "CatArt": rect(0, 0, 400, 300, "#44aa88"),
    }
    return {"format": "clip", "version": 1, "root": "StripRoot", "symbols": s}


# ------------------------------------------------------------------ song clips

def scenes_clip():
    s = {
        "Back": rect(-500, -300, 1000, 600, "#88ccff"),
        "Thing": rect(-40, -40, 80, 80, "#ff8800"),
        # Lyric-timed: rests on "stop", starts at ticks 0 and 3.
        "Bird": clip([kid("Thing")], frames=8, labels={"stop": 1, "0": 2, "3": 5}, stops=[1, 4, 8]),
        # Only-sound: a long tap sound, so a scene change finds it playing.
        "Bell": clip([kid("Thing")], frames=1, labels={"OPS_2_Moo": 1}),
        "Layer1": clip([kid("Back"), kid("Bird", "bird_TAP_ONLYR", -200, 0), kid("Bell", "bell_OS", 200, 0)]),
        "Layer2": clip([kid("Back")]),
        "Layer3": clip([kid("Back")]),
        "Layer4": clip([kid("Back")]),
        "Song": clip([kid("Layer1", "sky_scene_4", frm=1, to=1), kid("Layer2", "hill", frm=2, to=2),
                      kid("Layer3", "sea_scene_10", frm=3, to=3), kid("Layer4", "end_WB", frm=4, to=4)],
                     frames=4, stops="all"),
    }
    return {"format": "clip", "version": 1, "root": "Song", "symbols": s}


def objects_clip():
    s = {
        "Back": rect(-600, -350, 1200, 700, "#eeeeee"),
        "Thing": rect(-40, -40, 80, 80, "#ff8800"),
        "Half": rect(0, -40, 60, 80, "#3366cc"),
        # A tap object: rests on "stop", a tap plays it round with a sound on frame 4.
        "Ball": clip([kid("Thing")], frames=6, labels={"stop": 1, "PS_2_Moo": 4}),
        # A loop object: the idle loop 1-3, the tap animation 4-8.
        "Frog": clip([kid("Thing")], frames=8, labels={"idleStart": 1, "idleStop": 3, "tapStart": 4}),
        # A direction object and its inner animation.
        "Wheel": clip([kid("Thing")], frames=6, labels={"ONLEFT": 2, "ONRIGHT": 5}),
        "Area": clip([kid("Half")]),
        "Body": rect(-100, -40, 200, 120, "#88cc44"),
        "Car": clip([kid("Body"), kid("Wheel", "wheel_SYNCINNER"), kid("Area", "ONLEFT", -60, 0),
                     kid("Area", "ONRIGHT", 0, 0)],
                    frames=8, labels={"stop": 1, "ONLEFT": 2, "ONRIGHT": 5}, stops=[1]),
        # Only-sound: two tap sounds at a tap, its timeline stays.
        "Bell": clip([kid("Thing")], frames=2, labels={"OPS_2_Moo": 1, "OPS_11_Pop": 2}, stops="all"),
        # A wrapper with a child tap object; "tapstop" over its whole timeline.
        "Lid": clip([kid("Thing")], frames=5, labels={"stop": 1}),
        "Box": clip([kid("Back", scale=0.15), kid("Lid", "lid_TAP")], frames=8, labels={"tapstop": 1}),
        # A signaller, a responder with the signaller's full name, and one
        # whose label only occurs within that name.
        "Star": clip([kid("Thing")], frames=6, labels={"stop": 1, "PLAYANOTHER": 3}),
        "Moon": clip([kid("Thing")], frames=6, labels={"stop": 1, "star_TAP_ASYNC": 4}, stops=[1]),
        "Comet": clip([kid("Thing")], frames=6, labels={"stop": 1, "star": 4}, stops=[1]),
        "Layer": clip([kid("Back"),
                       kid("Ball", "ball_TAP", -450, -200), kid("Frog", "frog_LOOP", -250, -200),
                       kid("Car", "car_SYNC_D", -50, -200), kid("Car", "van_SYNC_D", -50, 250),
                       kid("Bell", "bell_OS", 150, -200),
                       kid("Box", "box_INNER", 350, -200),
                       kid("Star", "star_TAP_ASYNC", -450, 100), kid("Moon", "moon_TAP", -250, 100),
                       kid("Comet", "comet_TAP", -50, 100),
                       kid("Ball", "both_TAP_LOOP", 150, 100), kid("Thing", "instance7", 350, 100),
                       kid("Ball", "rock_DISABLE", 450, 100)]),
        "Song": clip([kid("Layer", "layer_C")]),
    }
    return {"format": "clip", "version": 1, "root": "Song", "symbols": s}


RHYME_DATA = """<?xml version="1.0" encoding="UTF-8"?>
<RHYMEDATA>
  <WILDANIMALS>
    <SWF NAME="songs/objects"/>
    <LYRICS NAME="1$2$Roar"/>
  </WILDANIMALS>
  <PREVIEW>
    <SWF NAME="songs/scenes"/>
    <LYRICS NAME="0.5$2$One$3$4$Two"/>
    <SWF NAME="songs/objects"/>
    <LYRICS NAME="1$3$Three"/>
  </PREVIEW>
</RHYMEDATA>
"""


# ------------------------------------------------------------------ sounds

def mp3(rel, synth, seconds, rate=8000):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = tempfile.mkdtemp()
    try:
        wav = os.path.join(tmp, "x.wav")
        subprocess.run(["sox", "-R", "-n", "-r", str(rate), "-c", "1", "-b", "16", wav, "synth", "%g" % seconds]
                       + synth + ["vol", "0.5"], check=True)
        subprocess.run(["lame", "--quiet", "-V", "9", "-m", "m", wav, path], check=True)
    finally:
        shutil.rmtree(tmp)


def copy_from(folder, rel):
    src = os.path.join(HERE, "..", folder, rel)
    dst = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)


def main():
    write("main.clip", main_clip())
    write("activities.clip", strip_clip())
    write("songs/scenes.clip", scenes_clip())
    write("songs/objects.clip", objects_clip())
    with open(os.path.join(HERE, "RhymeData.xml"), "w", encoding="utf-8") as f:
        f.write(RHYME_DATA)
    # Songs: eight seconds (16 ticks).
    mp3("fennowlPreviewSong.mp3", ["sine", "330"], 8.0)
    # A download: tests copy it into the storage folder; here it is never looked for.
    mp3("farmSong.mp3", ["sine", "262"], 8.0)
    mp3("CommonSounds/animals/Moo.mp3", ["sine", "180"], 1.5, 22050)
    mp3("CommonSounds/Sfx/Pop.mp3", ["sine", "900"], 0.3, 22050)
    mp3("CommonSounds/birds/Tweet.mp3", ["sine", "2000"], 0.4, 22050)
    copy_from("screens", "CommonSounds/TrundoGameBg.mp3")
    copy_from("screens", "AlertSounds/click.mp3")


if __name__ == "__main__":
    main()
