#!/usr/bin/env python3
"""Builds the sample content package into an install directory.

    build.py --out BUILD/content --work BUILD/content-work [--stamp FILE]

Everything comes from the readable sources beside this script: the clip
files from the clip_*.py modules, the catalogue from catalogue.sql, the
sounds from sounds.py (made with espeak-ng, sox and lame, cached in the work
directory by their parameters), the fonts from the system. The output is
deterministic. Files whose bytes did not change are not rewritten, and files
an earlier build wrote that are no longer part of the package are removed
(nothing else in the install directory is touched).
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import sqlite3
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import boards  # noqa: E402
import common_clips  # noqa: E402
import clip_main  # noqa: E402
import clip_strip  # noqa: E402
import clip_writer  # noqa: E402
import sounds  # noqa: E402

SWF = "NewActivities_Purchase/SWF/"
CATALOGUE = "AllButtons/Activity_DATA/Activities.db"
FONTS = {
    "fonts/DejaVuSans.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "fonts/DejaVuSans-Bold.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
}


def screens_module():
    """The host's other screens, when their sources are present."""
    try:
        import clip_screens
    except ImportError:
        return None
    return clip_screens


def songs_module():
    """The song player's content, when its sources are present."""
    try:
        import clip_songs
    except ImportError:
        return None
    return clip_songs


def extra_modules():
    return [m for m in (screens_module(), songs_module()) if m]


# ------------------------------------------------------------------ clips

def all_clips():
    scr = screens_module()
    out = {"main": clip_main.build_main(scr.extra_main if scr else None)}
    out.update(clip_strip.clips())
    for name, doc in common_clips.clips().items():
        out[SWF + name] = doc
    for mod in boards.modules():
        for name, doc in mod.clips().items():
            if SWF + name in out:
                raise SystemExit("content: board %s is made twice (%s)" % (name, mod.__name__))
            out[SWF + name] = doc
    for mod in extra_modules():
        out.update(mod.clips())
    return out


def all_sounds():
    s = sounds.sounds()
    for mod in boards.modules():
        if hasattr(mod, "sounds"):
            s.update(mod.sounds())
    for mod in extra_modules():
        s.update(mod.sounds())
    return s


# -------------------------------------------------------------- catalogue

def catalogue_rows():
    """Every family module's rows, checked for clashing numbers and names."""
    rows, ids, swfs = [], {}, {}
    for mod in boards.modules():
        for r in mod.rows():
            where = mod.__name__
            if r["Act_Id"] in ids:
                raise SystemExit("content: Act_Id %d is used by %s and %s" % (r["Act_Id"], ids[r["Act_Id"]], where))
            if r["SwfName"] in swfs:
                raise SystemExit("content: %s is a row of %s and %s" % (r["SwfName"], swfs[r["SwfName"]], where))
            ids[r["Act_Id"]] = swfs[r["SwfName"]] = where
            rows.append(r)
    return sorted(rows, key=lambda r: r["Act_Id"])


def build_catalogue(sql_path):
    with open(sql_path, encoding="utf-8") as f:
        sql = f.read()
    decl = catalogue_rows()
    fd, tmp = tempfile.mkstemp(suffix=".db")
    os.close(fd)
    os.unlink(tmp)
    try:
        db = sqlite3.connect(tmp)
        db.execute("PRAGMA journal_mode=DELETE")
        db.executescript(sql)
        cols = boards.COLUMNS
        db.executemany("INSERT INTO Activity_Info (%s) VALUES (%s)" % (", ".join(cols), ", ".join("?" * len(cols))),
                       [[r[c] for c in cols] for r in decl])
        # Links in category order, then in row order, as the playlists read them.
        links = sorted(((c, r["Act_Id"]) for r in decl for c in r["categories"]))
        db.executemany("INSERT INTO relation (Act_Id, Category_Id) VALUES (?, ?)", [(a, c) for c, a in links])
        db.commit()
        rows = [dict(zip([c[0] for c in cur.description], r)) for cur in [db.execute("SELECT * FROM Activity_Info")]
                for r in cur.fetchall()]
        cats = db.execute("SELECT Category_Id, Button_Name FROM Category_Info").fetchall()
        rel = db.execute("SELECT Act_Id, Category_Id FROM relation").fetchall()
        db.execute("VACUUM")
        db.close()
        with open(tmp, "rb") as f:
            data = f.read()
    finally:
        if os.path.exists(tmp):
            os.unlink(tmp)
    return data, rows, cats, rel


# ------------------------------------------------------------- validation

def children_of(doc, sym):
    return doc["symbols"][sym].get("children", [])


def named(doc, sym):
    return {c["name"]: c["symbol"] for c in children_of(doc, sym) if c.get("name")}


def find_child(doc, root, name):
    return named(doc, root).get(name)


def check_package(clips, sound_paths, rows, cats, rel):
    """Cross-checks the catalogue against the clips and sounds it names, so a
    broken package fails the build instead of a child's game."""
    errors = []
    files = set(clips)
    checkers, label_paths = {}, {}
    for mod in boards.modules():
        for cls in getattr(mod, "CLASSES", ()):
            checkers[cls] = getattr(mod, "check", lambda *_: [])
            # A module whose game reads label sounds elsewhere says where.
            if hasattr(mod, "label_sound_path"):
                label_paths[cls] = mod.label_sound_path
    for r in rows:
        for col in ("SwfName", "HandExp", "VictoryNum", "StarNum", "BgName"):
            v = r[col]
            if v is None:
                errors.append("row %s: %s is NULL" % (r["Act_Id"], col))
            elif v and SWF + v not in files:
                errors.append("row %s: %s names missing clip %s" % (r["Act_Id"], col, v))
        for col in ("RightSound", "WrongSound", "FinalSound", "EndStarSound"):
            if r[col] not in sound_paths:
                errors.append("row %s: %s names missing sound %s" % (r["Act_Id"], col, r[col]))
        if r["Instruction"] and "CommonSounds/voiceOver/%s.mp3" % r["Instruction"] not in sound_paths:
            errors.append("row %s: missing voice-over %s" % (r["Act_Id"], r["Instruction"]))
        for col, v in r.items():
            if isinstance(v, str) and "'" in v:
                errors.append("row %s: %s holds a quote" % (r["Act_Id"], col))
        doc = clips.get(SWF + r["SwfName"])
        if not doc:
            continue
        board = find_child(doc, doc["root"], "mainAct")
        if not board:
            errors.append("%s: no mainAct" % r["SwfName"])
            continue
        owner = checkers.get(r["ClassName"])
        if owner is None:
            errors.append("row %s: no family module checks class %s" % (r["Act_Id"], r["ClassName"]))
        else:
            errors.extend(owner(doc, r, sound_paths, named))
        kids = named(doc, board)
        for sym in kids.values():
            for label in (doc["symbols"][sym].get("labels") or {}):
                # A label that carries its own ".mp3" names the file itself;
                # a family module may say where its games look for label sounds.
                default = lambda _cls, lb: "CommonSounds/" + (lb[3:] if lb.endswith(".mp3") else lb[3:] + ".mp3")
                path = label_paths.get(r["ClassName"], default)(r["ClassName"], label)
                if "PS_" in label and path not in sound_paths:
                    errors.append("%s: label %s names a missing sound" % (r["SwfName"], label))
    strip = clips["activities"]
    nr1 = find_child(strip, strip["root"], "nr1")
    buttons = find_child(strip, nr1, "buttons")
    names = [n for n in named(strip, buttons) if "All" in n]
    ids = {cid: btn for cid, btn in cats}
    for n in names:
        m = re.match(r"All\w+?_(\d+)$", n)
        if not m or int(m.group(1)) not in ids or ids[int(m.group(1))] != n:
            errors.append("strip button %s has no matching Category_Info row" % n)
    linked = {c for _, c in rel}
    for cid in ids:
        if cid not in linked:
            errors.append("category %d has no activity" % cid)
    for mod in extra_modules():
        if hasattr(mod, "check"):
            errors.extend(mod.check(clips, sound_paths))
    if errors:
        raise SystemExit("content check failed:\n  " + "\n  ".join(errors))


# ---------------------------------------------------------------- writing

def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="install directory of the package")
    ap.add_argument("--work", required=True, help="folder for the sound cache and the manifest")
    ap.add_argument("--stamp", help="file touched when the build succeeds")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = ap.parse_args()
    t0 = time.time()
    out = os.path.abspath(args.out)
    work = os.path.abspath(args.work)
    os.makedirs(out, exist_ok=True)
    os.makedirs(work, exist_ok=True)

    files = {}   # path under out -> bytes
    clips = all_clips()
    for name, doc in clips.items():
        files[name + ".clip"] = clip_writer.dumps(doc).encode("utf-8")
    db, rows, cats, rel = build_catalogue(os.path.join(HERE, "catalogue.sql"))
    files[CATALOGUE] = db
    for dest, src in FONTS.items():
        with open(src, "rb") as f:
            files[dest] = f.read()
    for mod in extra_modules():
        if hasattr(mod, "files"):
            files.update(mod.files())

    snd = all_sounds()
    check_package(clips, set(snd), rows, cats, rel)

    made = 0
    cache = os.path.join(work, "sounds")
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futs = {pool.submit(sounds.generate, desc, cache): path for path, desc in sorted(snd.items())}
        for fut in concurrent.futures.as_completed(futs):
            src, new = fut.result()
            made += new
            with open(src, "rb") as f:
                files[futs[fut]] = f.read()

    written = 0
    for rel_path in sorted(files):
        if write_if_changed(os.path.join(out, rel_path), files[rel_path]):
            written += 1

    # Remove what an earlier build wrote and this one no longer makes.
    manifest = os.path.join(work, "manifest.json")
    removed = 0
    if os.path.exists(manifest):
        with open(manifest, encoding="utf-8") as f:
            old = json.load(f)
        for rel_path in old.get("files", []):
            if rel_path not in files:
                p = os.path.join(out, rel_path)
                if os.path.isfile(p):
                    os.unlink(p)
                    removed += 1
    digest = hashlib.sha256()
    for rel_path in sorted(files):
        digest.update(rel_path.encode("utf-8") + b"\0" + hashlib.sha256(files[rel_path]).digest())
    with open(manifest + ".tmp", "w", encoding="utf-8") as f:
        json.dump({"files": sorted(files), "sha256": digest.hexdigest()}, f, indent=0)
    os.replace(manifest + ".tmp", manifest)
    total = sum(len(v) for v in files.values())
    print("content: %d files, %.1f MB; %d written, %d removed, %d sounds made; %.1f s"
          % (len(files), total / 1e6, written, removed, made, time.time() - t0))
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp, "w") as f:
            f.write(digest.hexdigest() + "\n")


if __name__ == "__main__":
    main()
