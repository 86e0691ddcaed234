"""The three skills side by side, and the troop kinds each one fields."""

from balance import SCENES, SKILLS, TROOP_KINDS, TROOP_LOCKS, Target, fmt, name

ORDER = 10
TITLE = "Three skills"
TABLE = (1, 8, 16, 24, 32, 33, 34, 35)


def plan(ctx):
    return [b for skill in SKILLS for scene in SCENES for b in ctx.sweep(scene, skill)]


def owned_kinds(ctx, skill):
    """The troop kinds bought in the armoury at any point of that skill's campaign."""
    kinds = set()
    for scene in SCENES:
        keys, _ = ctx.armoury(scene, skill)
        kinds |= {k for k, lock in TROOP_LOCKS.items() if keys.get(lock, 0) >= 1}
    return kinds


def report(ctx):
    out = ["Wins of %d and the fence left at a win (median, per cent), for each skill with the armoury its own "
           "campaign held. The expert has no limits (the upper bound); the casual player has a person's (0.4 to "
           "0.8 s to react to a new target, one finger that crosses the screen at up to 2,400 pixels a second and "
           "strays by 5 pixels plus 3 %% of the way it travelled, taps at least 0.3 s apart, a guessed lead) and is "
           "the reference for balance; the novice is slower and wider still." % len(ctx.seeds), "",
           "| Battle | " + " | ".join("%s wins | %s fence %%" % (s.capitalize(), s) for s in SKILLS) + " |",
           "|---|" + "---|---|" * len(SKILLS)]
    for scene in TABLE:
        cells = []
        for skill in SKILLS:
            r = ctx.summary(scene, skill)
            cells += ["%d/%d" % (r["wins"], r["runs"]), fmt(r["fence"])]
        out.append("| %s | %s |" % (name(scene), " | ".join(cells)))

    out += ["", "Troop kinds fielded: the battles (of %d) in which each skill sent at least one of each kind, "
            "and how many it sent in all; a dash marks a kind its campaign never bought." % (len(SCENES) * len(ctx.seeds)),
            "", "| Skill | " + " | ".join(TROOP_KINDS) + " |", "|---|" + "---|" * len(TROOP_KINDS)]
    targets, unfielded = [], []
    for skill in SKILLS:
        owned = owned_kinds(ctx, skill) | {"RedCoat"}
        cells = []
        for kind in TROOP_KINDS:
            sent = [l["bot"]["fielded"].get(kind, 0) for scene in SCENES for l in ctx.lines(scene, skill)]
            battles = sum(1 for n in sent if n > 0)
            cells.append("%d battles, %d sent" % (battles, sum(sent)) if kind in owned else "–")
            if kind in owned and battles == 0:
                unfielded.append("%s %s" % (skill, kind))
        out.append("| %s | %s |" % (skill, " | ".join(cells)))
    targets.append(Target("every troop kind a skill's campaign bought is fielded in at least one battle by that skill",
                          not unfielded, "never fielded: " + ", ".join(unfielded) if unfielded else "all"))

    # Where battles are easy every skill wins them all, so the order shows in the fence left.
    total = {skill: sum(ctx.summary(scene, skill)["wins"] for scene in SCENES) for skill in SKILLS}
    kept = {}
    for skill in SKILLS:
        fences = [ctx.summary(scene, skill)["fence"] for scene in SCENES]
        kept[skill] = sum(f for f in fences if f is not None) / max(1, sum(f is not None for f in fences))
    ordered = total["casual"] >= total["novice"] and kept["expert"] >= kept["casual"]
    targets.append(Target("the casual player stands between the novice (who wins less) and the expert (who keeps "
                          "more fence)", ordered, "; ".join("%s %d wins, %.0f %% fence left" % (s, total[s], kept[s])
                                                            for s in SKILLS)))
    return out, targets
