"""The campaign's rise as a person meets it: the casual player as the reference, the novice
below it and the expert above it; the armoury's worth; the rising kegs' drill; and how soon
the rewards come."""

from balance import Battle, Target, fmt

ORDER = 30
TITLE = "Campaign"
CAMPAIGNS = ("expert", "casual", "novice")
MISSIONS = range(1, 33)
TOOLS_ALONE_FROM = 4
ARMOURY_FROM = 8
DRILL = 36  # the keg drill: only the kegs rise at our fence
DRILL_SKILLS = ("expert", "casual", "novice")


def plan(ctx):
    battles = [b for skill in CAMPAIGNS for s in MISSIONS for b in ctx.sweep(s, skill)]
    for s in range(TOOLS_ALONE_FROM, 33):
        battles += ctx.sweep(s, "casual", "troops") + ctx.sweep(s, "casual", "shots")
    for s in range(ARMOURY_FROM, 33):
        battles += ctx.sweep(s, "casual", armoury="none")
    for skill in DRILL_SKILLS:
        battles += ctx.sweep(DRILL, skill, "shots", "none")
    return battles


def wins(ctx, s, skill, tools="both", armoury="campaign"):
    return ctx.summary(s, skill, tools, armoury)["wins"]


def drill(ctx, skill):
    """Kegs risen and kegs that reached the fence, over every seed."""
    lines = ctx.lines(DRILL, skill, "shots", "none")
    return sum(l.get("risenLate", 0) for l in lines), sum(l.get("blastsAtFence", 0) for l in lines)


def purchases(ctx, skill):
    """The battles (1, 2, ...) after which the skill's campaign bought something."""
    return [i for i, line in enumerate(ctx.campaigns[skill].lines, 1) if line.get("bought")]


def steps(ctx, skill, worst):
    out = []
    for s in range(2, 33):
        a, b = wins(ctx, s - 1, skill), wins(ctx, s, skill)
        if a - b > worst:
            out.append("%d→%d: %d→%d" % (s - 1, s, a, b))
    return out


def targets(ctx):
    n = len(ctx.seeds)
    out = []
    for skill, worst in (("casual", 3), ("novice", 4)):
        falls = steps(ctx, skill, worst * n // 10)
        out.append(Target("the %s's wins never fall by more than %d of 10 between neighbouring missions" % (skill, worst),
                          not falls, "; ".join(falls) if falls else "none"))
    short = [s for s in range(1, 6) if wins(ctx, s, "casual") < 0.9 * n]
    out.append(Target("the casual wins at least 9 of 10 in missions 1-5", not short,
                      "short: %s" % short if short else "all"))
    short = [s for s in MISSIONS if wins(ctx, s, "casual") < 0.3 * n]
    out.append(Target("the casual wins at least 3 of 10 in every mission", not short,
                      "short: %s" % short if short else "all"))
    fence = {s: ctx.summary(s, "casual")["fence"] for s in MISSIONS}
    early = [s for s in range(1, 10) if fence[s] is not None and fence[s] < 95]
    out.append(Target("the casual's fence left at a win is below 95 % in some mission before 10", bool(early),
                      ", ".join("%d: %s" % (s, fmt(fence[s])) for s in range(1, 10))))
    late = [fence[s] for s in range(25, 33)]
    out.append(Target("the casual's fence left at a win is 30-80 % in missions 25-32",
                      all(f is not None and 30 <= f <= 80 for f in late), ", ".join(fmt(f) for f in late)))
    alone = [s for s in range(TOOLS_ALONE_FROM, 33)
             if wins(ctx, s, "casual", "troops") > 0.3 * n or wins(ctx, s, "casual", "shots") > 0.3 * n]
    out.append(Target("from mission %d, the casual's troops alone or shots alone win at most 3 of 10" % TOOLS_ALONE_FROM,
                      not alone, "too many wins at %s" % alone if alone else "all"))
    short = [s for s in MISSIONS if wins(ctx, s, "expert") < 0.9 * n]
    out.append(Target("the expert wins at least 9 of 10 in every mission", not short,
                      "short: %s" % short if short else "all"))
    reached = {skill: ctx.campaigns[skill].summary.get("missionsInStore", 0) for skill in CAMPAIGNS}
    out.append(Target("the novice's campaign from a fresh store reaches at least mission 16", reached["novice"] >= 15,
                      "%d missions won" % reached["novice"]))
    out.append(Target("the casual's campaign completes all 32 missions", reached["casual"] >= 32,
                      "%d missions won" % reached["casual"]))
    bought = sum(wins(ctx, s, "casual") for s in range(ARMOURY_FROM, 33))
    bare = sum(wins(ctx, s, "casual", armoury="none") for s in range(ARMOURY_FROM, 33))
    fb = [ctx.summary(s, "casual")["fence"] for s in range(ARMOURY_FROM, 33)]
    fn = [ctx.summary(s, "casual", armoury="none")["fence"] for s in range(ARMOURY_FROM, 33)]
    kept = sum(f for f in fb if f is not None) / max(1, len([f for f in fb if f is not None]))
    bare_kept = sum(f for f in fn if f is not None) / max(1, len([f for f in fn if f is not None]))
    runs = n * len(range(ARMOURY_FROM, 33))
    out.append(Target("from mission %d the casual wins measurably more with its armoury, or keeps measurably more "
                      "fence (5 %% more wins or 10 points of fence)" % ARMOURY_FROM,
                      bought - bare >= 0.05 * runs or kept - bare_kept >= 10,
                      "wins %d vs %d with nothing bought; fence kept %.0f %% vs %.0f %%" % (bought, bare, kept, bare_kept)))
    for skill in DRILL_SKILLS:
        risen, through = drill(ctx, skill)
        stopped = risen - through
        need = {"expert": 0.9, "casual": 0.5, "novice": 0.0}[skill]
        ok = risen > 0 and through < risen and stopped >= need * risen
        out.append(Target("keg drill: the %s stops %s of the kegs" % (
            skill, "nearly all (90 %)" if skill == "expert" else "at least half" if skill == "casual" else "some"),
            ok, "%d of %d stopped" % (stopped, risen)))
    buys = purchases(ctx, "casual")
    gaps = [b - a for a, b in zip(buys, buys[1:])]
    out.append(Target("the casual's first armoury item comes within 3 to 5 battles", bool(buys) and 3 <= buys[0] <= 5,
                      "after battle %s" % (buys[0] if buys else "none")))
    out.append(Target("and something every few battles after (at most 6 apart)", bool(gaps) and max(gaps) <= 6,
                      "bought after battles %s" % buys))
    return out


def report(ctx):
    n = len(ctx.seeds)
    out = ["Each mission at the three skills with the armoury its own campaign held (wins of %d and fence left at a "
           "win, median per cent); the casual player also with troops alone, shots alone and with nothing bought."
           % n, "",
           "| Mission | Expert | Casual | Casual fence % | Novice | Casual, troops alone | Casual, shots alone | "
           "Casual, nothing bought |", "|---|---|---|---|---|---|---|---|"]
    for s in MISSIONS:
        cells = ["%d/%d" % (wins(ctx, s, "expert"), n), "%d/%d" % (wins(ctx, s, "casual"), n),
                 fmt(ctx.summary(s, "casual")["fence"]), "%d/%d" % (wins(ctx, s, "novice"), n)]
        cells += ["%d/%d" % (wins(ctx, s, "casual", t), n) if s >= TOOLS_ALONE_FROM else "–" for t in ("troops", "shots")]
        cells.append("%d/%d" % (wins(ctx, s, "casual", armoury="none"), n) if s >= ARMOURY_FROM else "–")
        out.append("| %d | %s |" % (s, " | ".join(cells)))
    out += ["", "The keg drill (scene %d): only the kegs rise in front of our fence, one every 8 s; each skill with "
            "shots alone, over every seed." % DRILL, "", "| Skill | Kegs risen | Reached the fence | Stopped |",
            "|---|---|---|---|"]
    for skill in DRILL_SKILLS:
        risen, through = drill(ctx, skill)
        out.append("| %s | %d | %d | %s |" % (skill, risen, through,
                                             "%.0f %%" % (100.0 * (risen - through) / risen) if risen else "–"))
    out += ["", "Armoury purchases in each skill's campaign (the battles after which it bought something): " +
            "; ".join("%s %s" % (skill, purchases(ctx, skill)) for skill in CAMPAIGNS) + "."]
    return out, targets(ctx)
