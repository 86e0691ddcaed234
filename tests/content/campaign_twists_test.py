#!/usr/bin/env python3
"""Reads the campaign table of scripts/make-missions and checks that each mission's named twist
is in the scene it writes, measured against the missions around it: a stone wall is a much
stronger fence than its neighbours', a night march has faster columns, and so on. Also that
each kind of enemy is taught by the one mission that brings it in, and that every battle is
fought on the field the table names, and that the field looks as its briefing says (mist,
smoke, rain, night, a stone wall).

    tests/content/campaign_twists_test.py [SCENES]   (content/scenes when none is given)

Exits 1 and names each mission whose scene does not do what its twist says."""

import json
import os
import re
import runpy
import statistics
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = runpy.run_path(os.path.join(ROOT, "scripts", "make-missions"))
FIELD_MARK = {"ford": "River", "village": "Church", "ridge": "Crag"}  # an object only that field has
CONTENT = os.path.join(ROOT, "content")


class Scene:
    def __init__(self, path):
        with open(path) as f:
            self.doc = json.load(f)
        self.fields = {}
        for o in self.doc["overrides"]:
            if "component" in o:
                self.fields.setdefault(o["component"], {}).update(o.get("fields", {}))
        self.objects = self.doc.get("objects", [])
        self.pieces = {}  # what the scene changes in how each piece of the shared layout is drawn
        for o in self.doc["overrides"]:
            if o.get("component") == "SpriteRenderer":
                self.pieces.setdefault(o["object"], {}).update(o["fields"])

    def director(self, key, default=None):
        return self.fields["EnemySmartpool"].get(key, default)

    def level(self, key):
        return self.fields["GameplayController"][key]

    def fence(self):
        return self.fields["EnemyFenceHealth"]["health"]

    def has(self, kind):
        return self.director(TABLE["KINDS"][kind][0], kind == "blue")

    def interval(self, kind):
        return self.director(TABLE["KINDS"][kind][3])

    def first(self, kind):
        return self.director(TABLE["KINDS"][kind][1])

    def named(self, prefix):
        return [o for o in self.objects if o["name"].startswith(prefix)]

    def component(self, type_name):
        return [c for o in self.objects for c in o.get("components", []) if c["type"] == type_name]


def colour(scene, piece):
    return scene.pieces.get("/Background/" + piece, {}).get("color", [1.0, 1.0, 1.0, 1.0])


def luminance(c):
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]


def spread(c):
    return max(c[:3]) - min(c[:3])


def grey_art(sprite):
    """Whether a sprite's main tone (its palette's W) is a grey, as stone is, not a brown."""
    with open(os.path.join(CONTENT, "sprites", "fences.json")) as f:
        palette = json.load(f)[sprite]["palette"]
    with open(os.path.join(CONTENT, "palettes", "materials.json")) as f:
        tone = json.load(f)[palette]["W"]
    return spread([int(tone[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]) < 0.1


def stone_fence(scene):
    # Every state of their fence, with the art the shared layout gives it unless the scene changes it.
    stages = (("FullHealth", "full"), ("Damaged", "damaged"), ("VeryDamaged", "very_damaged"))
    return all(grey_art(scene.pieces.get("/EnemyFence/" + stage, {}).get("sprite", "enemy_fence_" + art))
               for stage, art in stages)


# What a briefing may promise the eye, the words that promise it (or the twist that does), and
# how the scene's drawing shows it. The colours multiply into the art, so each light is told by
# what it does to the day's sky and hills.
DRAWN = [
    ("night", r"\bnight\b|\bdark\b", "night march",
     lambda s: luminance(colour(s, "Sky")) < 0.45 and colour(s, "Sky")[2] > colour(s, "Sky")[0] + 0.1),
    ("rain", r"\brain\b|\bstorm\b|grey skies", None,
     lambda s: 0.45 <= luminance(colour(s, "Sky")) <= 0.8 and spread(colour(s, "Sky")) < 0.1
     and luminance(colour(s, "Clouds1")) < 0.8),
    ("smoke", r"\bsmoke\b", None,
     lambda s: colour(s, "Sky")[0] >= colour(s, "Sky")[2] + 0.1 and luminance(colour(s, "Clouds1")) < 0.8),
    ("mist", r"\bmist\b", None,
     lambda s: colour(s, "HillsFar")[3] <= 0.5 and colour(s, "HillsNear")[3] <= 0.6),
    ("stone", r"\bstone\b", "stone wall", stone_fence),
]


def drawn_faults(campaign, missions):
    """Each mission shows what its name and briefing promise the eye, and shows nothing else."""
    faults = []
    for n, (name, line, _, twist) in enumerate(campaign, 1):
        text = (name + " " + line).lower()
        for look, words, by_twist, shown in DRAWN:
            promised = bool(re.search(words, text)) or twist == by_twist
            if promised != bool(shown(missions[n])):
                faults.append("mission %d (%s): its briefing %s %s, but the field %s" % (
                    n, name, "promises" if promised else "does not speak of", look,
                    "does not show it" if promised else "is drawn so"))
    return faults


def check(scenes):
    faults = []
    campaign = TABLE["CAMPAIGN"]
    missions = {n: Scene(os.path.join(scenes, "mission_%02d.json" % n)) for n in range(1, len(campaign) + 1)}

    def neighbours(n, value):
        around = [value(missions[m]) for m in (n - 2, n - 1, n + 1, n + 2) if m in missions
                  and campaign[m - 1][3] != campaign[n - 1][3]]
        return statistics.median(around)

    def wavy(s):
        return s.director("waveLength", 0) > 0 and s.director("lullLength", 0) > 0

    for n, (name, line, ground, twist) in enumerate(campaign, 1):
        s = missions[n]
        fault = lambda why: faults.append("mission %d (%s, twist \"%s\"): %s" % (n, name, twist, why))
        briefing = s.fields["Briefing"]
        if briefing["missionName"] != "Mission %d: %s" % (n, name) or briefing["line"] != line:
            fault("its briefing is not the table's")
        for other, mark in FIELD_MARK.items():
            if bool(s.named(mark)) != (ground == other):
                fault("is not drawn as the %s field the table names" % ground)
        if twist == "lesson":
            lessons = s.component("BattleTutorial")
            waits = lessons[0]["fields"]["waits"] if lessons else []
            if not all(w in waits for w in ("aim", "fire", "troop", "ammo")):
                fault("its lessons do not wait for aim, fire, troop and ammunition")
        elif twist.startswith("new:"):
            kind = twist[4:]
            if not s.has(kind) or missions[n - 1].has(kind):
                fault("%s is not new here" % kind)
            elif s.first(kind) > 10 or s.interval(kind) >= max(missions[n + 1].interval(kind), missions[n + 2].interval(kind)):
                fault("%s does not march early and often" % kind)
        elif twist == "waves":
            if not wavy(s) or any(wavy(missions[m]) and campaign[m - 1][3] == twist for m in (n - 1, n + 1)):
                fault("no waves and lulls, or its neighbours have them too")
        elif twist == "bomber waves":
            if not wavy(s) or not s.has("bomber"):
                fault("no waves of bombers")
            elif s.interval("bomber") > 0.6 * neighbours(n, lambda m: m.interval("bomber") or 99):
                fault("bombers no more often than in the missions around it")
        elif twist in ("wading", "night march"):
            pace = s.director("marchPace", 1.0)
            if (twist == "wading" and pace > 0.8) or (twist == "night march" and pace < 1.25):
                fault("their columns walk at %.2f of the usual pace" % pace)
        elif twist == "column":
            if s.level("EnemyApScore") < 1.12 * neighbours(n, lambda m: m.level("EnemyApScore")):
                fault("their AP is not much more than the missions around it")
        elif twist == "risen":
            if len(s.named("RisingSpawner")) + len(s.named("LateRiser")) < 2:
                fault("fewer than two soldiers rise")
        elif twist == "stone wall":
            if s.fence() < 1.5 * neighbours(n, Scene.fence):
                fault("their fence (%d) is not much stronger than the missions around it" % s.fence())
        elif twist == "massed guns":
            if not s.has("cannoneer") or s.interval("cannoneer") > 0.65 * neighbours(
                    n, lambda m: m.interval("cannoneer") or 99):
                fault("their cannoneers come no more often than around it")
        elif twist == "early guns":
            if not s.has("cannoneer") or s.first("cannoneer") > 5:
                fault("their cannoneers do not march from the start")
        elif twist == "kegs":
            kegs = lambda m: [o for o in m.named("LateRiser") if "BlueBomber" in json.dumps(o)]
            if not kegs(s) or n - 1 in missions and kegs(missions[n - 1]):
                fault("no kegs rise here, or they already did before")
        else:
            fault("is not a twist the checker knows")
    faults += drawn_faults(campaign, missions)
    # Every kind is taught once, in the mission that brings it in.
    for kind in TABLE["KINDS"]:
        if kind == "blue":
            continue
        taught = [n for n, row in enumerate(campaign, 1) if row[3] == "new:" + kind]
        if len(taught) != 1:
            faults.append("%s is taught by %d missions, not one" % (kind, len(taught)))
    return faults


def main(argv):
    scenes = argv[1] if len(argv) > 1 else os.path.join(ROOT, "content", "scenes")
    faults = check(scenes)
    for f in faults:
        print(f, file=sys.stderr)
    print("%d twists checked, %d faults" % (len(TABLE["CAMPAIGN"]), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
