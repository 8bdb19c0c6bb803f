"""Every sound of the package, described by its generation parameters.

Speech comes from espeak-ng, effects and music from sox; everything is
encoded to small mono MP3 files with lame. A sound is made only when the
cache holds no file for its exact parameters (the cache key is a hash of the
description and of the encoder settings), so a rebuild re-synthesises only
what changed.
"""
import hashlib
import json
import os
import shutil
import subprocess
import tempfile
import wave

RATE = 22050
LAME_ARGS = ["--quiet", "-m", "m", "-b", "48", "--resample", "22.05", "-q", "2"]
SOX = ["sox", "-R", "-D", "-V1"]   # repeatable (seeded noise), no dither, quiet

LANGS = ["en", "es", "pt", "fr"]
VOICES = {"en": "en-us+f3", "es": "es+f3", "pt": "pt-br+f3", "fr": "fr-fr+f3"}

PRAISE = {
    "Excellent": {"en": "Excellent!", "es": "¡Excelente!", "pt": "Excelente!", "fr": "Excellent !"},
    "Awesome": {"en": "Awesome!", "es": "¡Increíble!", "pt": "Incrível!", "fr": "Génial !"},
    "Amazing": {"en": "Amazing!", "es": "¡Asombroso!", "pt": "Impressionante!", "fr": "Incroyable !"},
    "Fantastic": {"en": "Fantastic!", "es": "¡Fantástico!", "pt": "Fantástico!", "fr": "Fantastique !"},
    "Good_Job": {"en": "Good job!", "es": "¡Buen trabajo!", "pt": "Bom trabalho!", "fr": "Bon travail !"},
    "Great_work": {"en": "Great work!", "es": "¡Gran trabajo!", "pt": "Ótimo trabalho!",
                   "fr": "Super travail !"},
    "Marvelous": {"en": "Marvelous!", "es": "¡Maravilloso!", "pt": "Maravilhoso!", "fr": "Merveilleux !"},
}

NUMBERS = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"]

# Spoken names of the board pieces (label sounds, "CommonSounds/<name>.mp3").
LABEL_WORDS = {
    "Apple": "Apple!", "Banana": "Banana!", "Pear": "Pear!",
    "Circle": "Circle!", "Square": "Square!", "Triangle": "Triangle!",
    "Frog": "Frog! Ribbit!", "Bird": "Bird! Tweet tweet!", "Fish": "Fish! Blub blub!",
}

VOICE_OVERS = {
    "dragFruit": "Put each fruit on its shadow!",
    "dragTrain": "Help the little train! Put the wagons in order: one, two, three, four.",
    "puzzleShapes": "Drop each shape into its own hole.",
    "puzzleSnowman": "Let's build a snowman! Start with the biggest snowball.",
    "ascendHomes": "Take every animal to its home.",
}

# --------------------------------------------------------------- notation

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note):
    """'C4', 'F#5', 'Bb3' to Hz (A4 = 440)."""
    name = note[0]
    rest = note[1:]
    semi = NOTE_INDEX[name]
    if rest and rest[0] in "#b":
        semi += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    n = semi + (octave + 1) * 12
    return 440.0 * 2 ** ((n - 69) / 12.0)


def speak(text, lang="en", speed=145, pitch=62):
    return {"kind": "speak", "voice": VOICES[lang], "text": text, "speed": speed, "pitch": pitch}


def voice(notes, wave="pluck", vol=0.5, fade=0.8):
    """A monophonic line: notes is a list of (note or None for rest, seconds)."""
    return {"wave": wave, "vol": vol, "fade": fade, "notes": [[n, d] for n, d in notes]}


def tune(voices, post=()):
    """Several lines mixed together, then sox effects (e.g. ['reverb', '20'])."""
    return {"kind": "tune", "voices": voices, "post": list(post)}


def sweep(parts, post=()):
    """A sequence of sox synth chains given directly: [['0.2', 'sine', '300-600'], ...]."""
    return {"kind": "sweep", "parts": parts, "post": list(post)}


def song(music, lines, seconds, post=()):
    """A song: a music description (a tune) with spoken lines laid over it,
    each [start in seconds, speak(...)], cut to exactly `seconds`."""
    return {"kind": "song", "music": music, "lines": [[float(t), d] for t, d in lines], "seconds": seconds,
            "post": list(post)}


# ------------------------------------------------------------ the catalogue

def _music():
    """A bouncy 24-second loop: C G Am F, three times, at 120 beats a minute."""
    b = 0.5
    chords = [("C3", ["C4", "E4", "G4"]), ("G2", ["B3", "D4", "G4"]),
              ("A2", ["A3", "C4", "E4"]), ("F2", ["A3", "C4", "F4"])]
    melodies = [
        [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1)], [("D5", 1), ("G5", 1), ("B5", 1.5), (None, .5)],
        [("C5", 1), ("E5", 1), ("A5", 1), ("E5", 1)], [("F5", 1), ("E5", 1), ("D5", 1.5), (None, .5)],
        [("G5", .5), ("G5", .5), ("E5", 1), ("G5", .5), ("A5", .5), ("G5", 1)],
        [("D5", .5), ("E5", .5), ("D5", 1), ("B4", 1.5), (None, .5)],
        [("C5", .5), ("E5", .5), ("A5", 1), ("G5", .5), ("E5", .5), ("C5", 1)],
        [("D5", 1), ("F5", 1), ("E5", 1), ("D5", 1)],
        [("E5", 1), ("G5", .5), ("A5", .5), ("C6", 1), ("G5", 1)],
        [("B5", .5), ("A5", .5), ("G5", 1), ("D5", 1.5), (None, .5)],
        [("A5", 1), ("G5", .5), ("E5", .5), ("C5", 1), ("E5", 1)],
        [("D5", 1), ("B4", 1), ("C5", 1.5), (None, .5)],
    ]
    mel, bass, arp, tick = [], [], [], []
    for bar in range(12):
        root, tri = chords[bar % 4]
        mel += [(n, d * b) for n, d in melodies[bar]]
        bass += [(root, b), (None, b), (root, b * 0.5), (root, b * 0.5), (None, b)]
        for i in range(8):
            arp.append((tri[[0, 1, 2, 1][i % 4]], b / 2))
        tick += [("C8", 0.03), (None, b - 0.03)] * 4
    return tune([voice(mel, "square", 0.16, 0.55), voice(mel, "pluck", 0.35, 0.9),
                 voice(bass, "triangle", 0.5, 0.7), voice(arp, "pluck", 0.22, 0.9),
                 voice(tick, "sine", 0.05, 1.0)],
                post=["lowpass", "5000", "reverb", "18", "50", "60", "norm", "-2"])


def effects():
    return {
        "CommonSounds/right.mp3": tune([voice([("C6", .09), ("E6", .09), ("G6", .09), ("C7", .35)], "pluck",
                                              .8, .9),
                                        voice([("G5", .27), ("E6", .35)], "sine", .25, .9)],
                                       post=["reverb", "30", "norm", "-1"]),
        "CommonSounds/right_bell.mp3": tune([voice([("E6", .18), ("B6", .5)], "sine", .6, .95),
                                             voice([("E7", .18), ("B7", .5)], "sine", .12, .95)],
                                            post=["reverb", "40", "norm", "-1"]),
        "CommonSounds/wrong.mp3": sweep([["0.16", "triangle", "330-260"], ["0.3", "triangle", "250-140"]],
                                        post=["tremolo", "18", "40", "vol", "0.7", "norm", "-3"]),
        "CommonSounds/final.mp3": tune([voice([("C5", .14), ("E5", .14), ("G5", .14), ("C6", .3), ("G5", .14),
                                               ("C6", .8)], "square", .25, .7),
                                        voice([("C5", .14), ("E5", .14), ("G5", .14), ("C6", .3), ("G5", .14),
                                               ("C6", .8)], "pluck", .5, .9),
                                        voice([(None, .56), ("E4", .3), ("G4", .14), ("E4", .8)], "triangle",
                                              .4, .8),
                                        voice([(None, .56), ("C3", 1.24)], "triangle", .5, .9)],
                                       post=["reverb", "35", "norm", "-1"]),
        "CommonSounds/final_tada.mp3": tune([voice([("G4", .12), ("G4", .12), ("C5", .9)], "square", .25, .8),
                                             voice([("E4", .12), ("E4", .12), ("G4", .9)], "pluck", .5, .9),
                                             voice([("C3", .24), ("C3", .9)], "triangle", .5, .9)],
                                            post=["reverb", "30", "norm", "-1"]),
        "CommonSounds/endstar.mp3": tune([voice([(n, .08) for n in ["C6", "E6", "G6", "C7", "E7", "G7",
                                                                     "C7", "E7", "G7", "C8"]] +
                                                [("G7", .6)], "pluck", .5, .9),
                                          voice([(None, .2)] + [(n, .16) for n in ["E6", "G6", "C7", "E7"]] +
                                                [("C7", .7)], "sine", .2, .9)],
                                         post=["reverb", "60", "norm", "-2"]),
        "CommonSounds/pick up.mp3": sweep([["0.09", "sine", "500-1100"]], post=["fade", "0", "0.09", "0.04",
                                                                                "norm", "-3"]),
        "CommonSounds/TrundoGameBg.mp3": _music(),
    }


def sounds():
    """Path under the install directory -> description."""
    out = {}
    for word, by_lang in PRAISE.items():
        for lang in LANGS:
            out["CommonSounds/zz_Games/%s/yoWords/%s.mp3" % (lang, word)] = speak(by_lang[lang], lang, 150, 68)
        out["CommonSounds/zz_Games/%s.mp3" % word] = speak(by_lang["en"], "en", 150, 68)
    for n in NUMBERS:
        out["CommonSounds/zz_Games/%s.mp3" % n] = speak(n + "!", "en", 140, 62)
    for name, text in LABEL_WORDS.items():
        out["CommonSounds/%s.mp3" % name] = speak(text, "en", 140, 66)
    for name, text in VOICE_OVERS.items():
        out["CommonSounds/voiceOver/%s.mp3" % name] = speak(text, "en", 135, 58)
    out.update(effects())
    return out


# -------------------------------------------------------------- generating

def cache_key(desc):
    blob = json.dumps({"desc": desc, "lame": LAME_ARGS, "rate": RATE, "v": 2}, sort_keys=True,
                      ensure_ascii=False)
    return hashlib.sha256(blob.encode("utf-8")).hexdigest()[:32]


def _run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(cmd), r.stderr.decode("utf-8", "replace").strip()))


def _voice_cmd(v, out):
    cmd = SOX + ["-n", "-r", str(RATE), "-c", "1", "-b", "16", out]
    first = True
    for note, dur in v["notes"]:
        if not first:
            cmd.append(":")
        first = False
        d = "%.4f" % dur
        if note is None:
            cmd += ["synth", d, "sine", "0", "vol", "0"]
        else:
            f = "%.3f" % freq(note)
            cmd += ["synth", d, v["wave"], f, "fade", "l", "0.005", d, "%.4f" % (dur * v["fade"]),
                    "vol", str(v["vol"])]
    return cmd


def _seconds(wav):
    with wave.open(wav, "rb") as w:
        return w.getnframes() / float(w.getframerate())


def _make_wav(desc, tmp, wav):
    kind = desc["kind"]
    if kind == "speak":
        raw = os.path.join(tmp, "speech.wav")
        _run(["espeak-ng", "-v", desc["voice"], "-s", str(desc["speed"]), "-p", str(desc["pitch"]),
              "-w", raw, desc["text"]])
        _run(SOX + [raw, "-r", str(RATE), "-c", "1", "-b", "16", wav, "highpass", "80", "norm", "-1",
                    "pad", "0.03", "0.08"])
    elif kind == "tune":
        parts = []
        for i, v in enumerate(desc["voices"]):
            p = os.path.join(tmp, "voice%d.wav" % i)
            _run(_voice_cmd(v, p))
            parts.append(p)
        mix = (["-m"] + parts) if len(parts) > 1 else parts
        _run(SOX + mix + ["-b", "16", wav] + desc["post"])
    elif kind == "sweep":
        raw = os.path.join(tmp, "sweep.wav")
        cmd = SOX + ["-n", "-r", str(RATE), "-c", "1", "-b", "16", raw]
        for i, part in enumerate(desc["parts"]):
            if i:
                cmd.append(":")
            cmd += ["synth"] + list(part)
        _run(cmd)
        _run(SOX + [raw, "-b", "16", wav] + desc["post"])
    elif kind == "song":
        music = os.path.join(tmp, "music.wav")
        sub = os.path.join(tmp, "music")
        os.makedirs(sub)
        _make_wav(desc["music"], sub, music)
        # The spoken lines one after another, each after the silence up to its start.
        parts, at = [], 0.0
        for i, (start, line) in enumerate(desc["lines"]):
            d = os.path.join(tmp, "line%d" % i)
            os.makedirs(d)
            said = os.path.join(d, "said.wav")
            _make_wav(line, d, said)
            gap = max(0.0, start - at)
            padded = os.path.join(d, "padded.wav")
            _run(SOX + [said, padded, "pad", "%.4f" % gap, "0"])
            parts.append(padded)
            at = max(at, start) + _seconds(said)
        words = os.path.join(tmp, "words.wav")
        _run(SOX + parts + [words])
        length = "%.4f" % desc["seconds"]
        _run(SOX + ["-m", "-v", "0.55", music, "-v", "1.0", words, "-b", "16", wav, "pad", "0", length,
                    "trim", "0", length] + desc["post"])
    else:
        raise ValueError("unknown sound kind %s" % kind)


def generate(desc, cache_dir):
    """Returns the cached MP3 file for desc, making it when missing."""
    key = cache_key(desc)
    dest = os.path.join(cache_dir, key + ".mp3")
    if os.path.exists(dest):
        return dest, False
    os.makedirs(cache_dir, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="snd-", dir=cache_dir)
    try:
        wav = os.path.join(tmp, "out.wav")
        _make_wav(desc, tmp, wav)
        mp3 = os.path.join(tmp, "out.mp3")
        _run(["lame"] + LAME_ARGS + [wav, mp3])
        os.replace(mp3, dest)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return dest, True
