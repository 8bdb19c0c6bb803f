"""The activity boards, one module per family of games: drag.py, puzzle.py,
tap.py and draw.py.

Each module beside this file is found by itself and offers:

- `clips()`: {base name: clip document} of its boards, written under
  NewActivities_Purchase/SWF/;
- `rows()`: its catalogue rows, each made with `row()` below, with the
  categories that play it;
- optionally `sounds()`: {path: sound description} of the sounds only its
  games name (see sounds.py for the descriptions);
- optionally `check(doc, row, sound_paths)`: a list of error lines for a
  board that breaks its game's contract, run by build.py on every row whose
  class the module owns (`CLASSES`, the class names it checks).

Act_Id ranges keep the modules apart: each module takes its own hundred
(`ID_BASE`; tap.py the two from its `ID_BASE`), so two families never hand
out the same number.
"""
import importlib
import os
import pkgutil

# The values a row takes when it does not say otherwise.
ROW_DEFAULTS = {
    "BgName": "",
    "HandExp": "hand",
    "VictoryNum": "victory1",
    "StarNum": "star",
    "Instruction": "",
    "RightSound": "CommonSounds/right.mp3",
    "WrongSound": "CommonSounds/wrong.mp3",
    "FinalSound": "CommonSounds/final.mp3",
    "EndStarSound": "CommonSounds/endstar.mp3",
    "BgSound": "",
}

COLUMNS = ["Act_Id", "SwfName", "ClassName", "ActivityNum", "BgName", "HandExp", "VictoryNum", "StarNum",
           "Instruction", "RightSound", "WrongSound", "FinalSound", "EndStarSound", "BgSound"]


def row(act_id, swf, class_name, activity_num, categories, **values):
    """One catalogue row: the activity `swf` played by `class_name` with
    `activity_num`, linked to the category numbers in `categories`."""
    unknown = set(values) - set(ROW_DEFAULTS)
    if unknown:
        raise ValueError("row %d: unknown columns %s" % (act_id, sorted(unknown)))
    r = dict(ROW_DEFAULTS)
    r.update(values)
    r.update({"Act_Id": act_id, "SwfName": swf, "ClassName": class_name, "ActivityNum": activity_num})
    r["categories"] = list(categories)
    return r


def modules():
    """Every family module of this folder, in name order."""
    here = os.path.dirname(os.path.abspath(__file__))
    out = []
    for info in sorted(pkgutil.iter_modules([here]), key=lambda m: m.name):
        if info.name.startswith("_"):
            continue
        out.append(importlib.import_module("boards." + info.name))
    return out
