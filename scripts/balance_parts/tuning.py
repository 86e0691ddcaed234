"""The campaign's tuning targets as the expert and the novice measured them, and every battle's figures."""

from balance import MISSIONS, SCENES, SKILLS, Target, fmt, name

ORDER = 50
TITLE = "Every battle"
TOOLS_ALONE_FROM = 10


def plan(ctx):
    battles = [b for skill in SKILLS for scene in SCENES for b in ctx.sweep(scene, skill)]
    for scene in range(TOOLS_ALONE_FROM, 33):
        battles += ctx.sweep(scene, "expert", "troops") + ctx.sweep(scene, "expert", "shots")
    return battles


def targets(ctx):
    n = len(ctx.seeds)
    ex = {s: ctx.summary(s, "expert") for s in SCENES}
    no = {s: ctx.summary(s, "novice") for s in SCENES}
    checks = []
    bad = [s for s in SCENES if ex[s]["wins"] < 0.9 * n]
    checks.append(Target("expert wins at least 9 of 10 in every battle", not bad,
                         "short: " + ", ".join(map(str, bad)) if bad else "all"))
    end = ctx.campaigns["expert"].summary
    checks.append(Target("the expert's campaign wins all 32 missions",
                         end.get("missionsInStore") == 32 and end.get("campaign") == "complete",
                         "%s, %s missions won" % (end.get("campaign"), end.get("missionsInStore"))))
    bad = [s for s in range(1, 6) if no[s]["wins"] < 0.8 * n]
    checks.append(Target("novice wins missions 1-5 at least 8 of 10", not bad,
                         "short: " + ", ".join(map(str, bad)) if bad else "all"))
    late = sum(no[s]["wins"] for s in range(25, 33))
    checks.append(Target("novice loses most of missions 25-32", late < 0.5 * n * 8, "novice wins %d of %d" % (late, n * 8)))
    early = [ex[s]["fence"] for s in range(1, 5)]
    checks.append(Target("expert's fence left above 80 % in missions 1-4", all(f is not None and f > 80 for f in early),
                         ", ".join(fmt(f) for f in early)))
    spikes = [s for s in range(2, 33) if ex[s]["median"] and ex[s - 1]["median"]
              and ex[s]["median"] > 1.6 * ex[s - 1]["median"]]
    checks.append(Target("no mission's median win time above 1.6 times the one before", not spikes,
                         "spikes at " + ", ".join(map(str, spikes)) if spikes else "none"))
    alone = [s for s in range(TOOLS_ALONE_FROM, 33)
             if ctx.summary(s, "expert", "troops")["wins"] > 3 or ctx.summary(s, "expert", "shots")["wins"] > 3]
    checks.append(Target("from mission %d, the expert's troops alone or shots alone win at most 3 of 10" % TOOLS_ALONE_FROM,
                         not alone, "too many wins at " + ", ".join(map(str, alone)) if alone else "all"))
    war = [ex[s]["median"] for s in (33, 34, 35)]
    longer = all(w is not None and ex[32]["median"] is not None and w > ex[32]["median"] for w in war)
    checks.append(Target("each war mode lasts longer than mission 32", longer,
                         "mission 32 %s s; war modes %s s" % (fmt(ex[32]["median"]), ", ".join(fmt(w) for w in war))))
    fence = [ex[s]["fence"] for s in (33, 34, 35)]
    harder = all(f is not None for f in fence) and fence[0] >= fence[1] >= fence[2]
    checks.append(Target("the war modes rise in difficulty (the expert's fence left falls)", harder,
                         "wins %s, fence left %s" % ([ex[s]["wins"] for s in (33, 34, 35)], ", ".join(fmt(f) for f in fence))))
    return checks


# Targets of the earlier tuning that the campaign's own targets replaced, each with the reason,
# so the report says what is no longer measured and why.
RETIRED = [
    ("expert's fence left 20-70 % in missions 25-32",
     "the expert, the upper bound with no limits, must win 9 of 10 everywhere and keep more fence than the casual "
     "player, whose fence is the one held to 30-80 % there"),
    ("mission 1 median between 60 and 150 s",
     "mission 1 is a lesson whose army waits until the player has aimed, fired, sent a troop and bought a belt; "
     "the built-in player does all that at once, so its win time says nothing of a newcomer's"),
]


def armoury_text(keys, weapon):
    short = {"FenceHealth": "fence", "ArmouredLock": "arm", "CannoneerLock": "can", "BoomerLock": "boo",
             "GatlingLock": "gat", "UnlockCannoneer": "rifle", "UnlockGatling": "gatling", "UnlockCannon": "cannon"}
    parts = ["%s+%d" % (short[k], v) if k == "FenceHealth" else short[k] for k, v in sorted(keys.items()) if v]
    return " ".join(parts + ["w%d" % weapon])


def report(ctx):
    out = ["Each battle at each skill, with that skill's campaign armoury (shown for the casual player: fence "
           "tier, troop kinds and weapons bought, w = weapon in hand). Wins of %d, median win time in seconds (range), "
           "fence left at a win; from mission %d also the expert held to troops alone and to shots alone."
           % (len(ctx.seeds), TOOLS_ALONE_FROM), "",
           "| Battle | Casual's armoury | " + " | ".join("%s wins | %s median (range) s | %s fence %%" % (s.capitalize(), s, s)
                                                         for s in SKILLS) + " | Troops alone | Shots alone |",
           "|---|---|" + "---|---|---|" * len(SKILLS) + "---|---|"]
    retired = ["Targets of the earlier tuning no longer measured:", ""] + ['- "%s": retired, since %s.' % r for r in RETIRED] + [""]
    out = retired + out
    for s in SCENES:
        cells = []
        for skill in SKILLS:
            r = ctx.summary(s, skill)
            cells += ["%d/%d" % (r["wins"], r["runs"]), "%s (%s–%s)" % (fmt(r["median"]), fmt(r["min"]), fmt(r["max"])),
                      fmt(r["fence"])]
        alone = []
        for tools in ("troops", "shots"):
            alone.append("%d/%d" % (lambda r: (r["wins"], r["runs"]))(ctx.summary(s, "expert", tools))
                         if TOOLS_ALONE_FROM <= s <= 32 else "–")
        out.append("| %s | %s | %s | %s |" % (name(s), armoury_text(*ctx.armoury(s, "casual")), " | ".join(cells),
                                               " | ".join(alone)))
    return out, targets(ctx)
