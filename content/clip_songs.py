"""The song player's content: the song clips, their songs (a sox melody with
espeak-ng words, about a minute each), their lyric texts, the tap sounds of
the 18 numbered folders, and the song list "RhymeData.xml".

Song clip rules (the song player reads them from the instance names and
frame labels):
- One frame of the clip per scene. Every top-level child of a frame is a
  scene layer, a clip with its registration point at its centre; its name
  parts scale and place it ("_PROB", "_WIDE"; "_C", "_TR" bottom right, "_BR"
  top right, "_TL" bottom left, "_BL" top left, "_TC", "_BC"), "_WB" turns
  the lyrics white on a black highlight, and "scene" with a number after its
  last "_" is the tick (half second) at which a "CONTINUE" song leaves the
  scene. Layers here are 1920 x 1280 (3:2), so the plain fit covers any
  screen; what a child taps stays within the middle 1560 x 840.
- Everything a layer holds, on every frame of every object, stays inside its
  1920 x 1280: the layer is scaled by its size.
- Every named child of a layer is a song object, sorted by the first of
  "_INNER", "_SYNC", "_LOOP", "_TAP", "_OS", "_DISABLE" in its name; those
  with "_ONLYR" also start at their frame labels that are whole numbers,
  at that tick. Unnamed children are scenery.
- Labels "PS_<folder>_<name>" (while an object stands on them) and
  "OPS_<folder>_<name>" (an only-sound object's sounds at a tap) name
  "CommonSounds/<folder name>/<name>.mp3", the folder by its number in
  FOLDERS.

The song list: for each song pack an element named by the pack key in upper
case, holding SWF and LYRICS elements in pairs. SWF NAME is the song clip;
its SONG, TIMES and TYPE attributes are the song name, the play count and
the rhyme type a caller hands to the song player. LYRICS NAME is the lyric
text: start$end$text$... with times in seconds of song time.

The preview song is "fennowlPreviewSong.mp3" in the install directory. Every
other song is a download: the player looks for it in
"com.quorvane.download/<song name>.mp3" under the app's storage folder, never
in the install directory; the package carries the sample download under
"songs/" for whoever fills that folder.
"""
import random
from xml.sax.saxutils import quoteattr

import art
import sounds as snd
from art import BLUE, BROWN, GREEN, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from clip_writer import INK, WHITE, Lib, P, key, linear, place, radial, round_star_d, shade, stroke
from pen import Pen

LW, LH = 1920, 1280   # scene layers

# The tap-sound folders by number.
FOLDERS = ["actions", "animals", "birds", "boing", "eating", "emotions", "house", "instruments", "laugh",
           "other sounds", "Sfx", "springs&strings", "switch", "vehicle", "vocals", "water", "whistle", "xtra"]
PREVIEW_SONG = "fennowlPreviewSong"
DOWNLOADS = "songs/"


def ps(folder, name, prefix="PS"):
    """A tap-sound label for the folder (by name) and the file name."""
    return "%s_%d_%s" % (prefix, FOLDERS.index(folder) + 1, name)


def ops(folder, name):
    return ps(folder, name, "OPS")


def tap_sound_path(label):
    parts = label.split("_")
    if len(parts) < 3 or not parts[1].isdigit() or not 1 <= int(parts[1]) <= 18 or not parts[2]:
        return None
    return "CommonSounds/%s/%s.mp3" % (FOLDERS[int(parts[1]) - 1], parts[2])


# ------------------------------------------------------------------ drawing

def pad(lib, name, w, h, x=0, y=0):
    """An invisible rectangle a finger can hit."""
    return lib.once(name, lambda: lib.shape(name, [P(Pen(x, y, 1).rect(-w / 2, -h / 2, w, h).d(),
                                                     "#ffffff00")]))


def frame(lib, w=LW, h=LH):
    """The unseen outline of a whole layer: it gives a corner layer the size
    of a scene, so that it is scaled like one. Not filled, so a finger hits
    only the layer's objects (corner layers take no touches themselves)."""
    name = "frame%dx%d" % (w, h)
    return lib.once(name, lambda: lib.shape(name, [P(Pen(0, 0, 1).rect(-w / 2, -h / 2, w, h).d(), None,
                                                     stroke(1, WHITE, alpha=0))]))


def sky(top, bottom):
    return P(Pen(0, 0, 1).rect(-LW / 2, -LH / 2, LW, LH).d(), linear(0, -LH / 2, 0, LH / 2, (0, top), (1, bottom)))


def hill(y, color, amp, seed, n=5):
    rnd = random.Random(seed)
    pts = [(-LW / 2 + LW * i / n, y - rnd.uniform(0, amp)) for i in range(n + 1)]
    p = Pen(0, 0, 1).M(-LW / 2, LH / 2).L(*pts[0])
    for a, b in zip(pts, pts[1:]):
        mx = (a[0] + b[0]) / 2
        p.C(mx, a[1], mx, b[1], b[0], b[1])
    p.L(LW / 2, LH / 2).Z()
    return P(p.d(), color, stroke(6, shade(color, 0.8)))


def bee(cx, cy, s):
    out = []
    for x in (-0.25, 0.2):
        out.append(P(Pen(cx, cy, s).ellipse(x, -0.55, 0.32, 0.42).d(), WHITE + "dd", art.ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).ellipse(0, 0, 0.85, 0.55).d(), YELLOW, art.ink(s)))
    for x in (-0.3, 0.1):
        out.append(P(Pen(cx, cy, s).rrect(x, -0.5, 0.18, 1.0, 0.08).d(), INK))
    out += art.face(cx + 0.45 * s, cy, s * 0.5, smile=True)
    return out


def duck(cx, cy, s):
    out = [P(Pen(cx, cy, s).ellipse(-0.1, 0.3, 0.85, 0.5).d(), YELLOW, art.ink(s)),
           P(Pen(cx, cy, s).circle(0.45, -0.35, 0.42).d(), YELLOW, art.ink(s)),
           P(Pen(cx, cy, s).poly([(0.8, -0.35), (1.15, -0.25), (0.8, -0.15)]).d(), ORANGE, art.ink(s, 0.05)),
           P(Pen(cx, cy, s).circle(0.55, -0.45, 0.08).d(), INK)]
    wing = Pen(cx, cy, s).M(-0.5, 0.15).Q(-0.1, -0.1, 0.2, 0.3).Q(-0.2, 0.55, -0.5, 0.15).Z()
    out.append(P(wing.d(), shade(YELLOW, 0.85), art.ink(s, 0.05)))
    return out


def hen(cx, cy, s, color=WHITE):
    out = [P(Pen(cx, cy, s).ellipse(0, 0.2, 0.75, 0.6).d(), color, art.ink(s)),
           P(Pen(cx, cy, s).circle(0.45, -0.45, 0.35).d(), color, art.ink(s)),
           P(Pen(cx, cy, s).poly([(0.35, -0.85), (0.5, -0.7), (0.65, -0.88), (0.7, -0.7)]).d(), RED,
             art.ink(s, 0.04)),
           P(Pen(cx, cy, s).poly([(0.78, -0.5), (1.02, -0.4), (0.78, -0.32)]).d(), ORANGE, art.ink(s, 0.04)),
           P(Pen(cx, cy, s).circle(0.55, -0.5, 0.07).d(), INK)]
    return out


def barn(cx, cy, s):
    body = Pen(cx, cy, s).poly([(-0.9, 1.0), (-0.9, -0.2), (0, -0.9), (0.9, -0.2), (0.9, 1.0)])
    door = Pen(cx, cy, s).rect(-0.4, 0.2, 0.8, 0.8)
    x = Pen(cx, cy, s).M(-0.4, 0.2).L(0.4, 1.0).M(0.4, 0.2).L(-0.4, 1.0)
    win = Pen(cx, cy, s).circle(0, -0.3, 0.16)
    return [P(body.d(), RED, art.ink(s, 0.05)), P(door.d(), "#5a2f1c", art.ink(s, 0.04)),
            P(x.d(), None, stroke(art.lw(s, 0.04), WHITE)), P(win.d(), YELLOW, art.ink(s, 0.04))]


def door(cx, cy, s):
    """The barn's door, hinged on its left edge at (cx, cy)."""
    return [P(Pen(cx, cy, s).rect(0, 0.2, 0.8, 0.8).d(), shade(RED, 0.8), art.ink(s, 0.04))]


def arrow(cx, cy, s, left):
    d = -1 if left else 1
    return [P(Pen(cx, cy, s).poly([(-0.6 * d, -0.25), (0.1 * d, -0.25), (0.1 * d, -0.6), (0.7 * d, 0),
                                   (0.1 * d, 0.6), (0.1 * d, 0.25), (-0.6 * d, 0.25)]).d(), YELLOW,
              art.ink(s, 0.08))]


def fence(cx, cy, s, n=6):
    out = []
    for i in range(n):
        x = -1 + 2 * i / (n - 1)
        out.append(P(Pen(cx, cy, s).poly([(x - 0.07, 0.5), (x - 0.07, -0.3), (x, -0.42), (x + 0.07, -0.3),
                                           (x + 0.07, 0.5)]).d(), "#f1d9b0", art.ink(s, 0.02)))
    for y in (-0.15, 0.25):
        out.append(P(Pen(cx, cy, s).rect(-1.05, y, 2.1, 0.1).d(), "#e2c08e", art.ink(s, 0.02)))
    return out


def bell(cx, cy, s):
    body = Pen(cx, cy, s).M(-0.7, 0.55).C(-0.6, 0.3, -0.55, -0.6, 0, -0.7).C(0.55, -0.6, 0.6, 0.3, 0.7, 0.55).Z()
    return [P(body.d(), YELLOW, art.ink(s)), P(Pen(cx, cy, s).circle(0, 0.7, 0.16).d(), ORANGE, art.ink(s, 0.05)),
            P(Pen(cx, cy, s).circle(0, -0.78, 0.1).d(), ORANGE, art.ink(s, 0.05))]


def drum(cx, cy, s):
    return [P(Pen(cx, cy, s).rect(-0.7, -0.3, 1.4, 0.8).d(), RED, art.ink(s)),
            P(Pen(cx, cy, s).ellipse(0, -0.3, 0.7, 0.22).d(), WHITE, art.ink(s)),
            P(Pen(cx, cy, s).M(-0.7, -0.1).L(-0.35, 0.5).L(0, -0.1).L(0.35, 0.5).L(0.7, -0.1).d(), None,
              stroke(art.lw(s, 0.05), YELLOW))]


def moon(cx, cy, s):
    body = Pen(cx, cy, s).M(0.2, -0.9).C(-0.7, -0.8, -0.75, 0.75, 0.2, 0.9).C(-0.25, 0.5, -0.25, -0.5, 0.2, -0.9).Z()
    return [P(body.d(), "#fff2a8", art.ink(s, 0.05)), P(Pen(cx, cy, s).circle(-0.3, -0.1, 0.06).d(), INK)]


def owl(cx, cy, s):
    out = [P(Pen(cx, cy, s).ellipse(0, 0.1, 0.7, 0.85).d(), BROWN, art.ink(s)),
           P(Pen(cx, cy, s).ellipse(0, 0.35, 0.45, 0.5).d(), shade(BROWN, 1.5))]
    for x in (-0.28, 0.28):
        out.append(P(Pen(cx, cy, s).circle(x, -0.3, 0.25).d(), WHITE, art.ink(s, 0.05)))
        out.append(P(Pen(cx, cy, s).circle(x, -0.3, 0.11).d(), INK))
    out.append(P(Pen(cx, cy, s).poly([(-0.1, -0.1), (0.1, -0.1), (0, 0.08)]).d(), ORANGE))
    return out


def butterfly(cx, cy, s):
    out = []
    for sx in (-1, 1):
        out.append(P(Pen(cx, cy, s).ellipse(sx * 0.45, -0.25, 0.45, 0.4).d(), PINK, art.ink(s, 0.05)))
        out.append(P(Pen(cx, cy, s).ellipse(sx * 0.35, 0.35, 0.3, 0.28).d(), PURPLE, art.ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).rrect(-0.08, -0.55, 0.16, 1.1, 0.08).d(), INK))
    return out


def lily(cx, cy, s):
    pad_ = Pen(cx, cy, s).M(0, 0).L(0.9, -0.2).C(0.9, 0.6, -0.9, 0.6, -0.9, 0).C(-0.9, -0.55, 0.5, -0.6, 0, 0).Z()
    return [P(pad_.d(), LEAF, art.ink(s, 0.04))]


def comet(cx, cy, s):
    tail = Pen(cx, cy, s).poly([(-1.6, -0.2), (0, -0.35), (0, 0.35), (-1.6, 0.2)])
    return [P(tail.d(), "#ffffff66"), P(round_star_d(cx, cy, s * 0.5), YELLOW, art.ink(s, 0.05))]


# ------------------------------------------------------------------ song objects

def shape_of(lib, name, paths):
    return lib.once(name, lambda: lib.shape(name, paths))


def tap_thing(lib, name, art_name, frames, keys, labels, stops=(1,)):
    """A tap object resting on "stop" (frame 1) whose tap plays its animation
    (the art's keyframes) round to rest again."""
    labels = dict({"stop": 1}, **labels)
    return lib.clip(name, frames=frames, labels=labels, stops=list(stops),
                    children=[place(art_name, tween=True, keys=keys)])


def loop_thing(lib, name, art_name, idle, tap, labels):
    """A loop object: an idle loop from "idleStart" to "idleStop", and a tap
    animation from "tapStart" to its last frame."""
    frames = idle + tap
    lab = dict({"idleStart": 1, "idleStop": idle, "tapStart": idle + 1}, **labels)
    keys = [key(idle // 2, sy=0.93, sx=1.04, ease="quadInOut"), key(idle, sy=1, sx=1, tween=False),
            key(idle + 1, y=0), key(idle + tap // 2, y=-170, rot=-8, ease="quadOut"),
            key(frames, y=0, rot=0, tween=False)]
    return lib.clip(name, frames=frames, labels=lab, children=[place(art_name, tween=True, keys=keys)])


def preview_song_clip():
    lib = Lib()
    fly = [key(2, x=-900), key(40, x=900, tween=False)]

    # -- scene 1: morning meadow, left at tick 30 (15 s)
    shape_of(lib, "meadowArt", [sky("#6cc8ff", "#e2f6ff"), hill(200, "#8ddc6c", 90, 3), hill(330, "#5cc95c", 70, 5)]
             + sum((art.flower(x, 470 - (i % 3) * 20, 30, [PINK, YELLOW, RED, PURPLE][i % 4])
                    for i, x in enumerate(range(-900, 901, 150))), []))
    shape_of(lib, "sunArt", art.sun(0, 0, 150))
    shape_of(lib, "frogArt", art.frog(0, 0, 90))
    shape_of(lib, "birdArt", art.bird(0, 0, 60, color=BLUE))
    shape_of(lib, "cloudArt", art.cloud(0, 0, 130))
    shape_of(lib, "beeArt", bee(0, 0, 60))
    sun = tap_thing(lib, "SunSpin", "sunArt", 24, [key(12, rot=180, scale=1.25, ease="quadOut"),
                                                    key(24, rot=360, scale=1, tween=False)],
                    {ps("emotions", "Giggle"): 2})
    frog = loop_thing(lib, "FrogHop", "frogArt", 16, 16, {ps("animals", "Ribbit"): 18})
    bird = lib.clip("BirdFly", frames=40, labels={"stop": 1, "6": 2, "18": 2}, stops=[1, 40],
                    children=[place("birdArt", x=-900, tween=True, keys=fly)])
    cloud = tap_thing(lib, "CloudPuff", "cloudArt", 12, [key(6, scale=1.2, ease="quadOut"),
                                                         key(12, scale=1, tween=False)],
                      {ps("springs&strings", "Twang"): 2})
    beeC = tap_thing(lib, "BeeBuzz", "beeArt", 24, [key(6, y=-60, rot=15), key(12, y=0, rot=-15),
                                                    key(18, y=-40, rot=10), key(24, y=0, rot=0, tween=False)],
                     {ps("xtra", "Buzz"): 2})
    meadow = lib.clip("Meadow", children=[
        place("meadowArt"), place(frog, name="frog_LOOP", x=-350, y=250),
        place(bird, name="bird_ONLYR", y=-250), place(cloud, name="cloud_TAP_RUNN", x=300, y=-320)])
    sunLayer = lib.clip("SunCorner", children=[place(frame(lib)), place(sun, name="sun_TAP", x=720, y=-420)])
    beeLayer = lib.clip("BeeCorner", children=[place(frame(lib)), place(beeC, name="bee_TAP", x=700, y=330)])

    # -- scene 2: the farm, left at tick 60 (30 s); drawn a little larger ("_PROB")
    shape_of(lib, "farmArt", [sky("#8fd3ff", "#fff1d6"), hill(250, "#9ddc6c", 60, 8), hill(380, "#74c95c", 40, 9)])
    shape_of(lib, "barnArt", barn(0, 0, 200))
    shape_of(lib, "doorArt", door(0, 0, 200))
    shape_of(lib, "henArt", hen(0, 0, 55))
    shape_of(lib, "henArt2", hen(0, 0, 55, "#f3c98b"))
    shape_of(lib, "cowArt", art.cow(0, 0, 110))
    shape_of(lib, "duckArt", duck(0, 0, 60))
    shape_of(lib, "carArt", art.car(0, 0, 120, BLUE))
    shape_of(lib, "arrowLeft", arrow(0, 0, 40, True))
    shape_of(lib, "arrowRight", arrow(0, 0, 40, False))
    shape_of(lib, "fenceArt", fence(0, 0, 200))
    hens = []
    for i, (x, a) in enumerate([(-90, "henArt"), (90, "henArt2")]):
        h = lib.clip("Hen%d" % i, frames=12, labels={"stop": 1, ps("birds", "Cluck"): 2}, stops=[1],
                     children=[place(a, tween=True, keys=[key(4, y=-30, ease="quadOut"), key(8, y=0),
                                                         key(12, y=0, tween=False)])])
        hens.append(place(h, name="hen%d_TAP_M" % (i + 1), x=x, y=120))
    henGroup = lib.clip("Hens", children=hens)
    barnC = lib.clip("Barn", frames=24, labels={"stop": 1, ps("house", "Knock"): 2}, stops=[1], children=[
        place("barnArt"),
        place("doorArt", x=-80, tween=True, keys=[key(10, sx=0.1, ease="quadOut"), key(16, sx=0.1),
                                                   key(24, sx=1, tween=False)]),
        place(henGroup, name="hens_MULTI")])
    cow = tap_thing(lib, "Cow", "cowArt", 24, [key(8, rot=-10, ease="quadOut"), key(16, rot=10),
                                               key(24, rot=0, tween=False)],
                    {ps("animals", "Moo"): 2, "PLAYANOTHER": 10})
    duckC = tap_thing(lib, "Duck", "duckArt", 20, [key(5, rot=-12), key(10, rot=12), key(15, rot=-12),
                                                   key(20, rot=0, tween=False)],
                      {"cow_TAP_ASYNC": 2, ps("birds", "Quack"): 3})
    # The inner animation: an arrow that points left, then right; a tap on a
    # side of the car starts its run when the arrow points that way.
    pointer = lib.clip("Pointer", frames=12, labels={"ONLEFT": 1, "ONRIGHT": 7},
                       children=[place("arrowLeft", to=6), place("arrowRight", frm=7)])
    # Resting frame and the left run share frame 1, so both runs end on a direction label.
    carC = lib.clip("Car", frames=40, labels={"stop": 1, "ONLEFT": 1, "ONRIGHT": 21, ps("vehicle", "Beep"): 2},
                    children=[
                        place("carArt", tween=True, keys=[key(10, x=-380, ease="quadInOut"), key(20, x=0),
                                                          key(21, x=0), key(30, x=380, ease="quadInOut"),
                                                          key(40, x=0, tween=False)]),
                        place(pointer, name="arrow_SYNCINNER", y=-110),
                        place(lib.clip("RightArea", children=[place(pad(lib, "halfPad", 130, 200, 65, 0))]),
                              name="ONRIGHT"),
                        place(lib.clip("LeftArea", children=[place(pad(lib, "halfPadL", 130, 200, -65, 0))]),
                              name="ONLEFT")])
    farm = lib.clip("Farm", children=[
        place("farmArt"), place(barnC, name="barn_INNER", x=-420, y=20),
        place(lib.clip("Fence", children=[place("fenceArt")]), name="fence_DISABLE", x=420, y=330),
        place(cow, name="cow_TAP_ASYNC", x=60, y=160), place(duckC, name="duck_TAP", x=360, y=260),
        place(carC, name="car_SYNC_D", x=480, y=-120)])
    shape_of(lib, "hayArt", [P(Pen(0, 0, 1).ellipse(0, 20, 170, 110).d(), "#f6d365", stroke(6, shade("#f6d365", 0.7)))])
    shape_of(lib, "chickArt", [P(Pen(0, 0, 1).circle(0, 0, 40).d(), YELLOW, stroke(5, INK)),
                               P(Pen(0, 0, 1).poly([(36, -6), (56, 2), (36, 10)]).d(), ORANGE)])
    chick = tap_thing(lib, "Chick", "chickArt", 16, [key(6, y=-120, ease="quadOut"), key(12, y=0),
                                                     key(16, y=0, tween=False)], {ps("birds", "Tweet"): 3})
    hayLayer = lib.clip("HayCorner", children=[place(frame(lib)), place("hayArt", x=-650, y=360),
                                               place(chick, name="chick_TAP", x=-590, y=290)])

    # -- scene 3: the pond, left at tick 90 (45 s)
    shape_of(lib, "pondArt", [sky("#7fd4ff", "#e8fbff"), hill(120, "#8ddc6c", 60, 11),
                              P(Pen(0, 0, 1).ellipse(0, 330, 760, 200).d(), "#4fb3ff", stroke(8, "#2f8fd8"))])
    shape_of(lib, "fishArt", art.fish(0, 0, 70))
    shape_of(lib, "bellArt", bell(0, 0, 80))
    shape_of(lib, "drumArt", drum(0, 0, 90))
    shape_of(lib, "treeArt", art.tree(0, 0, 260))
    shape_of(lib, "appleArt", art.apple(0, 0, 45))
    shape_of(lib, "butterflyArt", butterfly(0, 0, 60))
    fish = tap_thing(lib, "Fish", "fishArt", 24, [key(8, y=-160, x=-80, rot=-30, ease="quadOut"),
                                                  key(16, y=0, x=-160, rot=20), key(24, x=0, rot=0, tween=False)],
                     {ps("water", "Splash"): 2})
    bellC = lib.clip("Bell", frames=1, labels={ops("instruments", "Bell"): 1, ops("vocals", "Ooh"): 1},
                     children=[place("bellArt")])
    drumC = lib.clip("Drum", frames=1, labels={ops("instruments", "Drum"): 1, ops("actions", "Clap"): 1},
                     children=[place("drumArt")])
    apple = tap_thing(lib, "Apple", "appleArt", 30, [key(12, y=330, ease="quadIn"), key(15, y=300),
                                                     key(18, y=330), key(30, y=0, tween=False)],
                      {ps("boing", "Boing"): 15})
    tree = lib.clip("Tree", frames=40, labels={"tapstop": 1}, children=[
        place("treeArt", tween=True, keys=[key(20, rot=3, ease="quadInOut"), key(40, rot=0, tween=False)]),
        place(apple, name="apple_TAP", x=90, y=-80)])
    butter = lib.clip("Butterfly", frames=40, labels={"stop": 1, ps("Sfx", "Twinkle"): 2, "66": 10},
                      stops=[1, 40], children=[
                          place("butterflyArt", tween=True, keys=[key(6, scale=1.3), key(9, scale=1),
                                                                  key(10, x=-500), key(25, x=0, y=-150),
                                                                  key(40, x=500, y=0, tween=False)])])
    pond = lib.clip("Pond", children=[
        place("pondArt"), place(fish, name="fish_SYNC", x=-150, y=330), place(bellC, name="bell_OS", x=350, y=80),
        place(drumC, name="drum_OS", x=560, y=180), place(tree, name="tree_INNER", x=-560, y=-60),
        place(butter, name="butterfly_TAP_ONLYR", y=-250)])
    shape_of(lib, "lilyArt", lily(0, 0, 110))
    shape_of(lib, "flowerArt", art.flower(0, -40, 60, PINK))
    flower = tap_thing(lib, "Flower", "flowerArt", 20, [key(10, rot=180), key(20, rot=360, tween=False)],
                       {ps("laugh", "HaHa"): 2})
    lilyLayer = lib.clip("LilyCorner", children=[place(frame(lib)), place("lilyArt", x=250, y=420),
                                                 place(flower, name="flower_TAP", x=250, y=400)])

    # -- scene 4: night, the last scene (white lyrics on a black highlight)
    shape_of(lib, "nightArt", [sky("#12104a", "#3b2d8f"), hill(260, "#24406b", 60, 13), hill(380, "#1b3354", 40, 14)]
             + [P(round_star_d(x, y, 12), "#fff6b0") for x, y in
                [(-800, -450), (-520, -380), (-200, -470), (150, -420), (520, -480), (780, -360), (-700, -150)]])
    shape_of(lib, "moonArt", moon(0, 0, 130))
    shape_of(lib, "owlArt", owl(0, 0, 90))
    shape_of(lib, "starArt", [P(round_star_d(0, 0, 45), YELLOW, stroke(5, ORANGE))])
    shape_of(lib, "cometArt", comet(0, 0, 60))
    moonC = tap_thing(lib, "Moon", "moonArt", 24, [key(12, scale=1.2, rot=-10), key(24, scale=1, rot=0,
                                                                                    tween=False)],
                      {ps("switch", "Click"): 2, ps("whistle", "Whistle"): 8})
    owlC = loop_thing(lib, "Owl", "owlArt", 20, 14, {ps("vocals", "Ooh"): 22})
    stars = []
    for i, t in enumerate(["92", "100", "108"]):
        s = lib.clip("Star%d" % i, frames=16, labels={"stop": 1, t: 2}, stops=[1, 16], children=[
            place("starArt", scale=0.3, tween=True, keys=[key(8, scale=1.3, rot=72, ease="quadOut"),
                                                         key(16, scale=1, rot=144, tween=False)])])
        stars.append(place(s, name="star%d_ONLYR" % (i + 1), x=-400 + i * 400, y=-200 + (i % 2) * 80))
    night = lib.clip("Night", children=[place("nightArt"), place(moonC, name="moon_TAP", x=520, y=-260),
                                        place(owlC, name="owl_LOOP", x=-520, y=180)] + stars)
    cometC = tap_thing(lib, "Comet", "cometArt", 16, [key(8, scale=1.3), key(16, scale=1, tween=False)],
                       {ps("eating", "Munch"): 2})
    cometLayer = lib.clip("CometStrip", children=[place(frame(lib, 1800, 160)),
                                                  place(cometC, name="comet_TAP_RUNP", x=-800)])

    # Each scene: its layer with the scene's tick, and a corner layer (corner
    # layers take no touches themselves, so taps reach the layer below). The
    # last layer of a frame decides the lyric colours, so both night layers
    # carry "_WB".
    scenes = [(meadow, "meadow_scene_30", sunLayer, "sunny_BR"), (farm, "farm_PROB_scene_60", hayLayer, "hay_TL"),
              (pond, "pond_scene_90", lilyLayer, "lily_BC"), (night, "night_WB", cometLayer, "comets_TC_WIDE_WB")]
    kids = []
    for f, (layer, name, corner, cname) in enumerate(scenes, start=1):
        kids.append(place(layer, name=name, frm=f, to=f))
        kids.append(place(corner, name=cname, mouse=False, frm=f, to=f))
    kids.append(place(beeLayer, name="bees_TR", mouse=False, frm=1, to=1))
    song = lib.clip("PreviewSong", frames=4, stops="all", children=kids)
    return lib.document(song)


def animal_song_clip():
    lib = Lib()
    shape_of(lib, "zooArt", [sky("#ffd6a5", "#fff6e0"), hill(230, "#9ddc6c", 70, 21), hill(360, "#6cc95c", 50, 22)])
    shape_of(lib, "lionArt", art.lion(0, 0, 120))
    shape_of(lib, "bearArt", art.bear(0, 0, 110))
    shape_of(lib, "drumArt", drum(0, 0, 90))
    shape_of(lib, "paradeArt", art.frog(0, 0, 50) + art.fish(130, 0, 40, TEAL) + art.bird(250, 0, 40, color=PINK))
    lion = tap_thing(lib, "Lion", "lionArt", 24, [key(8, scale=1.25, ease="quadOut"), key(24, scale=1, tween=False)],
                     {ps("animals", "Roar"): 2})
    bear = loop_thing(lib, "Bear", "bearArt", 24, 16, {ps("eating", "Munch"): 27})
    drumC = lib.clip("ZooDrum", frames=1, labels={ops("instruments", "Drum"): 1}, children=[place("drumArt")])
    parade = lib.clip("Parade", frames=48, labels={"stop": 1, "10": 2, "50": 2}, stops=[1, 48], children=[
        place("paradeArt", x=-900, tween=True, keys=[key(2, x=-900), key(48, x=600, tween=False)])])
    zoo = lib.clip("Zoo", children=[place("zooArt"), place(lion, name="lion_TAP", x=-420, y=80),
                                    place(bear, name="bear_LOOP", x=420, y=100),
                                    place(drumC, name="drum_OS", x=0, y=260),
                                    place(parade, name="parade_ONLYR", y=-300)])
    song = lib.clip("AnimalSong", children=[place(zoo, name="zoo")])
    return lib.document(song)


# ------------------------------------------------------------------ songs and lyrics

PREVIEW_LINES = [
    (1.0, 4.5, "Good morning, sun, so big and bright"),
    (5.0, 8.5, "The little frog jumps up and down"),
    (9.0, 13.0, "The birds fly high across the sky"),
    (16.0, 19.5, "Down on the farm the animals play"),
    (20.0, 23.5, "The cow says moo, the duck says quack"),
    (24.0, 28.5, "Drive the little car left and right"),
    (31.0, 34.5, "Splash in the pond, the fish swim by"),
    (35.0, 38.5, "Ring the bell and beat the drum"),
    (39.0, 43.5, "The butterfly dances in the sun"),
    (46.0, 49.5, "Now the stars come out at night"),
    (50.0, 53.5, "The moon is smiling, shining bright"),
    (54.0, 58.0, "Good night, good night, sleep tight"),
]
ANIMAL_LINES = [
    (1.0, 4.5, "Come along to the animal parade"),
    (5.0, 8.5, "The lion roars a great big roar"),
    (9.0, 12.5, "The bear sits down and munches his lunch"),
    (13.0, 16.5, "Tap the drum, boom boom boom"),
    (18.0, 21.5, "Here comes the frog, the fish and the bird"),
    (22.0, 25.5, "Marching along, one two three"),
    (27.0, 30.5, "Everybody sing and clap your hands"),
    (31.0, 34.5, "The lion, the bear, and you and me"),
    (36.0, 39.5, "Come along to the animal parade"),
    (40.0, 44.0, "Let's do it all again"),
]


def lyric_text(lines):
    return "$".join("%g$%g$%s" % (a, b, t) for a, b, t in lines)


def melody(seconds, seed, chords):
    """An easy tune at 120 beats a minute: a melody on the chord tones, a
    bass and a soft beat, `seconds` long."""
    rnd = random.Random(seed)
    beat = 0.5
    bars = int(seconds / (4 * beat))
    mel, bass, tick = [], [], []
    last = 2
    for bar in range(bars):
        root, tones = chords[bar % len(chords)]
        for b in range(4):
            if rnd.random() < 0.2:
                mel.append((None, beat))
                continue
            last = max(0, min(len(tones) - 1, last + rnd.choice([-1, 0, 1, 1])))
            if rnd.random() < 0.3:
                mel += [(tones[last], beat / 2), (tones[max(0, last - 1)], beat / 2)]
            else:
                mel.append((tones[last], beat))
        bass += [(root, beat), (None, beat), (root, beat), (None, beat)]
        tick += [("C8", 0.03), (None, beat - 0.03)] * 4
    return snd.tune([snd.voice(mel, "pluck", 0.35, 0.9), snd.voice(mel, "sine", 0.12, 0.6),
                     snd.voice(bass, "triangle", 0.45, 0.7), snd.voice(tick, "sine", 0.04, 1.0)],
                    post=["lowpass", "5000"])


C_MAJOR = [("C3", ["C5", "E5", "G5", "C6"]), ("F2", ["C5", "F5", "A5", "C6"]),
           ("G2", ["B4", "D5", "G5", "B5"]), ("C3", ["E5", "G5", "C6", "E6"])]
G_MAJOR = [("G2", ["G4", "B4", "D5", "G5"]), ("C3", ["G4", "C5", "E5", "G5"]),
           ("D3", ["F#4", "A4", "D5", "F#5"]), ("G2", ["B4", "D5", "G5", "B5"])]


def song_sound(lines, seconds, seed, chords):
    return snd.song(melody(seconds, seed, chords), [(a, snd.speak(t, "en", 150, 60)) for a, b, t in lines],
                    seconds, post=["norm", "-1"])


# What a caller hands the song player for each song.
SONGS = {
    "songs/previewSong": {"song": PREVIEW_SONG, "times": 2, "type": "CONTINUE", "lines": PREVIEW_LINES,
                          "seconds": 60, "seed": 3, "chords": C_MAJOR},
    "songs/animalSong": {"song": "animalSong", "times": 1, "type": "BUTTON", "lines": ANIMAL_LINES,
                         "seconds": 46, "seed": 7, "chords": G_MAJOR},
}

PACKS = [("wildanimals", ["songs/animalSong"]), ("farmanimals", ["songs/previewSong", "songs/animalSong"]),
         ("insects", ["songs/previewSong"]), ("birds", ["songs/previewSong"]),
         ("preview", ["songs/previewSong", "songs/animalSong"])]


def song_file(clip):
    """Where the song of a clip is in the package."""
    name = SONGS[clip]["song"]
    return name + ".mp3" if name == PREVIEW_SONG else DOWNLOADS + name + ".mp3"


def tap_sounds():
    s = snd.speak
    T = snd.tune
    V = snd.voice
    return {
        "actions/Clap": snd.sweep([["0.03", "whitenoise"], ["0.12", "sine", "0", "vol", "0"], ["0.03", "whitenoise"]],
                                  post=["highpass", "900", "norm", "-3"]),
        "animals/Moo": s("Moooo!", "en", 90, 20),
        "animals/Ribbit": s("Ribbit!", "en", 160, 40),
        "animals/Roar": s("Roaaar!", "en", 110, 10),
        "birds/Tweet": T([V([("E7", .08), ("G7", .08), ("E7", .08), ("B7", .12)], "sine", .6, .8)], post=["norm", "-3"]),
        "birds/Quack": s("Quack quack!", "en", 170, 80),
        "birds/Cluck": s("Cluck cluck!", "en", 170, 70),
        "boing/Boing": snd.sweep([["0.45", "sine", "180-520"]], post=["tremolo", "14", "60", "fade", "0", "0.45", "0.2",
                                                                      "norm", "-3"]),
        "eating/Munch": snd.sweep([["0.06", "brownnoise"], ["0.07", "sine", "0", "vol", "0"], ["0.06", "brownnoise"],
                                   ["0.07", "sine", "0", "vol", "0"], ["0.06", "brownnoise"]], post=["norm", "-4"]),
        "emotions/Giggle": s("Hee hee hee!", "en", 190, 90),
        "house/Knock": T([V([("C3", .08), (None, .12), ("C3", .08)], "sine", .9, .4)], post=["norm", "-2"]),
        "instruments/Bell": T([V([("A5", .8)], "sine", .6, .98), V([("A6", .8)], "sine", .2, .95)],
                              post=["reverb", "40", "norm", "-2"]),
        "instruments/Drum": T([V([("C2", .25), ("C2", .25)], "sine", .9, .5)], post=["norm", "-2"]),
        "laugh/HaHa": s("Ha ha ha!", "en", 170, 60),
        "Sfx/Twinkle": T([V([(n, .06) for n in ["C7", "E7", "G7", "C8", "G7", "C8"]], "sine", .5, .8)],
                         post=["reverb", "30", "norm", "-3"]),
        "springs&strings/Twang": snd.sweep([["0.5", "pluck", "110"]], post=["bend", "0.05,-200,0.3", "fade", "0", "0.5",
                                                                             "0.3", "norm", "-2"]),
        "switch/Click": snd.sweep([["0.02", "square", "2000"]], post=["vol", "0.5", "norm", "-6"]),
        "vehicle/Beep": T([V([("A4", .12), (None, .06), ("A4", .18)], "square", .3, .9)], post=["norm", "-4"]),
        "vocals/Ooh": s("Oooh!", "en", 100, 70),
        "water/Splash": snd.sweep([["0.4", "pinknoise"]], post=["lowpass", "2500", "fade", "0", "0.4", "0.3",
                                                                  "norm", "-3"]),
        "whistle/Whistle": snd.sweep([["0.5", "sine", "1200-2400"]], post=["fade", "0.02", "0.5", "0.1", "norm", "-4"]),
        "xtra/Buzz": snd.sweep([["0.5", "sawtooth", "180"]], post=["tremolo", "30", "70", "lowpass", "1500",
                                                                     "fade", "0.03", "0.5", "0.1", "norm", "-6"]),
    }


# ------------------------------------------------------------------ the package

def rhyme_data():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<RHYMEDATA>"]
    for key_, clips_ in PACKS:
        lines.append("  <%s>" % key_.upper())
        for c in clips_:
            s = SONGS[c]
            lines.append("    <SWF NAME=%s SONG=%s TIMES=\"%d\" TYPE=%s/>" % (quoteattr(c), quoteattr(s["song"]),
                                                                            s["times"], quoteattr(s["type"])))
            lines.append("    <LYRICS NAME=%s/>" % quoteattr(lyric_text(s["lines"])))
        lines.append("  </%s>" % key_.upper())
    lines.append("</RHYMEDATA>")
    return "\n".join(lines) + "\n"


def clips():
    return {"songs/previewSong": preview_song_clip(), "songs/animalSong": animal_song_clip()}


def sounds():
    out = {}
    for clip, s in SONGS.items():
        out[song_file(clip)] = song_sound(s["lines"], s["seconds"], s["seed"], s["chords"])
    for rel, desc in tap_sounds().items():
        out["CommonSounds/%s.mp3" % rel] = desc
    return out


def files():
    return {"RhymeData.xml": rhyme_data().encode("utf-8")}


def check(clips_, sound_paths):
    """Every song clip of the list exists, every tap-sound label names a sound
    of the package, every song has its file."""
    errors = []
    for clip, s in SONGS.items():
        doc = clips_.get(clip)
        if not doc:
            errors.append("song list: no clip %s" % clip)
            continue
        if song_file(clip) not in sound_paths:
            errors.append("%s: no song file %s" % (clip, song_file(clip)))
        for name, sym in doc["symbols"].items():
            for label in (sym.get("labels") or {}):
                if "PS_" not in label:
                    continue
                path = tap_sound_path(label)
                if path is None or path not in sound_paths:
                    errors.append("%s: %s label %s names no sound of the package" % (clip, name, label))
    return errors
