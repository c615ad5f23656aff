#!/usr/bin/env python3
"""Writes the interim layouts Level11..Level100: the classic three peaks of Level3, dealt from
the deck, with special board cards mixed in as the levels rise. Deterministic; run it again after
changing it. Hand-made layouts replace these level by level."""
import json
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Level"
LOCK, BOM, UP, DOWN, TWIN1, TWIN2, UPDEATH, DOWNDEATH, GOLD = 2, 3, 4, 5, 6, 7, 8, 9, 10

def kinds_for(level, rng):
    """Special kinds unlock one by one; their number grows slowly with the level."""
    pool = [LOCK, GOLD]
    if level >= 14: pool.append(UP)
    if level >= 17: pool.append(DOWN)
    if level >= 20: pool.append(BOM)
    if level >= 24: pool.append("twins")
    if level >= 30: pool.append(UPDEATH)
    if level >= 36: pool.append(DOWNDEATH)
    count = min(2 + (level - 11) // 12, 8)
    picked = []
    while len(picked) < count:
        k = rng.choice(pool)
        if k == "twins":
            if len(picked) + 2 <= count and picked.count(TWIN1) < 2:
                picked += [TWIN1, TWIN2]
            continue
        if k in (BOM, UPDEATH, DOWNDEATH) and picked.count(k) >= 1:
            continue  # one of each dangerous kind at most
        picked.append(k)
    return picked

def main():
    base = json.loads((ROOT / "Level3.json").read_text())
    cards = base["cards"]
    for level in range(11, 101):
        rng = random.Random(level * 7919)
        layout = {"isRandomCard": True, "cards": []}
        for c in cards:
            layout["cards"].append(dict(c, solvingType=1, number=1, suit=1))
        kinds = kinds_for(level, rng)
        # Twins lie open on the bottom row, never on each other, so a pair can always meet;
        # bombs and death cards sit on the two lower rows so they are reached in time.
        bottom = list(range(18, 28))
        lower = list(range(9, 28))
        anywhere = list(range(0, 28))
        used = set()
        for k in kinds:
            spots = bottom if k in (TWIN1, TWIN2) else lower if k in (BOM, UPDEATH, DOWNDEATH) else anywhere
            free = [i for i in spots if i not in used]
            i = rng.choice(free)
            used.add(i)
            layout["cards"][i]["solvingType"] = k
        (ROOT / f"Level{level}.json").write_text(json.dumps(layout, separators=(",", ":")) + "\n")

if __name__ == "__main__":
    main()
