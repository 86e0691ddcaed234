"""The weapon table: each armoury weapon against the musket, held by the reference player with
the whole armoury, in the battles where the choice of weapon matters most."""

import statistics

from balance import LIMIT, Target, fmt, name

ORDER = 20
TITLE = "Weapons"
SKILL = "casual"
WEAPON_SCENES = [20, 28, 32, 33, 34, 35]
WEAPON_NAMES = ["Musket", "Long rifle", "Gatling gun", "Cannon"]
TOOLS = ("shots", "both")


def plan(ctx):
    return [b for s in WEAPON_SCENES for w in range(4) for tools in TOOLS
            for b in ctx.sweep(s, SKILL, tools, "whole", w)]


def weapon_summary(lines):
    """Battles won, held (not lost), median time to win, kills per AP of rounds bought."""
    wins = [l for l in lines if l["outcome"] == "victory"]
    held = [l for l in lines if l["outcome"] != "defeat"]
    fallen = [l["endTime"] for l in lines if l["outcome"] == "defeat"]
    kills = sum(l["kills"] for l in lines)
    ap = sum(l.get("ammoAP", 0) for l in lines)
    return {
        "wins": len(wins), "held": len(held), "runs": len(lines),
        "median": statistics.median(l["endTime"] for l in wins) if wins else None,
        "fallen": statistics.median(fallen) if fallen else None,
        "kills": kills / len(lines), "perAP": kills / ap if ap else None, "ap": ap / len(lines),
    }


def weapon_totals(rows, w):
    """One weapon over every battle of the table: battles won, the sum of its median times to
    win over the battles both it and the musket won, and all its kills with shots alone over
    all the AP those runs spent on rounds (with troops beside them, AP goes mostly on men)."""
    runs = [rows[(s, tools, w)] for s in WEAPON_SCENES for tools in TOOLS]
    alone = [rows[(s, "shots", w)] for s in WEAPON_SCENES]
    both = [s for s in WEAPON_SCENES if rows[(s, "both", w)]["median"] is not None
            and rows[(s, "both", 0)]["median"] is not None]
    kills = sum(r["kills"] * r["runs"] for r in alone)
    ap = sum(r["ap"] * r["runs"] for r in alone)
    return {"wins": sum(r["wins"] for r in runs), "time": sum(rows[(s, "both", w)]["median"] for s in both),
            "perAP": kills / ap if ap else float("inf"), "battles": len(both)}


def weapon_edges(rows, w):
    """The three measures on which weapon `w` beats the musket."""
    a, m = weapon_totals(rows, w), weapon_totals(rows, 0)
    edges = []
    if a["wins"] > m["wins"]:
        edges.append("battles won")
    if a["time"] < m["time"]:
        edges.append("time to win")
    if a["perAP"] > m["perAP"]:
        edges.append("kills per AP")
    return edges


def weapon_checks(rows):
    """Each weapon beats the musket on wins, time to win or kills per AP, and none on all three."""
    checks = []
    for w in (1, 2, 3):
        edges = weapon_edges(rows, w)
        name_ = WEAPON_NAMES[w].lower()
        checks.append(Target("the %s beats the musket on battles won, time to win or kills per AP" % name_, bool(edges),
                             ", ".join(edges) if edges else "on none"))
        checks.append(Target("the %s does not beat the musket on all three" % name_, len(edges) < 3,
                             "it does" if len(edges) == 3 else "it does not"))
    return checks


def report(ctx):
    rows = {(s, tools, w): weapon_summary(ctx.lines(s, SKILL, tools, "whole", w))
            for s in WEAPON_SCENES for tools in TOOLS for w in range(4)}
    seeds = len(ctx.seeds)
    out = ["Each weapon in the hands of the built-in player (`--bot-skill %s`, `--weapon N`), with the full armoury "
           "(fence tier 3, every troop kind and weapon), %d seeds per battle, at most %d s each. With "
           "`--bot-uses shots` no battle can be won, since shots do not "
           "reach the enemy fence: that half shows how long the fence holds and what the rounds kill; "
           "`--bot-uses both` adds the troops and shows wins and time to win. Kills per AP are all kills over "
           "all AP spent on rounds (∞ where the first belt was enough); time to win is the median of the battles "
           "won, the fall the median time at which a lost fence fell. The numbers were tuned on seeds 101-110."
           % (SKILL, seeds, LIMIT), ""]
    out += ["Over all %d battles of each weapon:" % (2 * len(WEAPON_SCENES) * seeds), "",
            "| Weapon | Battles won | Time to win s (sum of medians) | Kills per AP, shots alone | Beats the musket on |",
            "|---|---|---|---|---|"]
    for w in range(4):
        t = weapon_totals(rows, w)
        out.append("| %s | %d | %s | %s | %s |" % (
            WEAPON_NAMES[w], t["wins"], fmt(t["time"]), "∞" if t["perAP"] == float("inf") else fmt(t["perAP"], 2),
            "–" if w == 0 else (", ".join(weapon_edges(rows, w)) or "nothing")))
    out.append("")
    for tools, heading in (("shots", "Shots alone"), ("both", "Shots and troops")):
        out += ["### %s" % heading, "",
                "| Battle | Weapon | Won | Held | Time to win s | Fell at s | Kills | AP on rounds | Kills per AP |",
                "|---|---|---|---|---|---|---|---|---|"]
        for s in WEAPON_SCENES:
            for w in range(4):
                r = rows[(s, tools, w)]
                per = "∞" if r["perAP"] is None and r["kills"] > 0 else fmt(r["perAP"], 2)
                out.append("| %s | %s | %d/%d | %d/%d | %s | %s | %s | %s | %s |" % (
                    name(s), WEAPON_NAMES[w], r["wins"], r["runs"], r["held"], r["runs"], fmt(r["median"]),
                    fmt(r["fallen"]), fmt(r["kills"], 1), fmt(r["ap"]), per))
        out.append("")
    return out, weapon_checks(rows)
