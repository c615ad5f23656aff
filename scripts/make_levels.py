#!/usr/bin/env python3
"""Writes the hundred level layouts assets/Level/Level1.json .. Level100.json.

Each level is a recipe (recipe_table below): a shape drawn as text, the special kinds it holds,
and how its ranks come. Covers come from the geometry: of two overlapping cards one lies on the
other, and the cards that nothing lies on are the ones dealt face up. Everything random is drawn
from generators seeded with the level number, so running this again writes the same files.

Ranks are authored (isRandomCard false) except in the link levels: a seeded order in which a
player could clear the board is ranked as runs of +1 / -1 steps, and the chance that a run goes
on is the knob that sets a level's difficulty. Link levels carry an authored stack that ends in
a Nebrix black hole, so their board is dealt from the deck to keep each game different.

    scripts/make_levels.py            write the layouts
    scripts/make_levels.py --check    fail if the files on disk differ from what this writes
    scripts/make_levels.py --measure NEBRIX [--games N] [--seed S] [--jobs J] [LEVEL...]
                                      play the recipes with `NEBRIX sim` (in a scratch assets
                                      dir) and print each win rate next to its target
    scripts/make_levels.py --tune NEBRIX [--games N] [--seed S] [--variants V] [LEVEL...]
                                      for each level, play a grid of run chances and rank
                                      draws (or Wild counts) and keep the one nearest the
                                      target in the TUNING block of this file

The committed TUNING block came from --tune with --games 800 (1500 for the last touches) and
seeds 7 and 3; docs/levels.md is measured with seed 1, which the tuning never saw.
"""
import argparse
import json
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVEL_DIR = ROOT / "assets" / "Level"

NORMAL, LOCK, BOM, UP, DOWN, TWIN1, TWIN2, UPDEATH, DOWNDEATH, GOLD, LINK = range(1, 12)
NEBRIX_FUNC, WILD_FUNC = 2, 10

CARD_W, CARD_H = 130, 180
COL, ROW = 67.5, 45  # a text cell; same-layer cards stand two columns or four rows apart
TOP_Y = 280          # row 0 of a nine-row shape

# --- Shapes --------------------------------------------------------------------------------
# An "x" is a card centred on that cell; rows are 45 units apart, columns 67.5, and a card spans
# two columns and four rows. Of two overlapping cards, the one with the higher digit ("x" is 0)
# lies on the other; between equal digits the shape's rule decides: "down" the lower card on
# screen lies on the upper, "up" the reverse, "out" the one farther from the centre, "in" the
# nearer one.
SHAPES = {
    # Level 1: two low hills with a long open front row.
    "tutorial": ("down", [
        ".....x.......x.....",
        "...................",
        "....x.x.....x.x....",
        "...................",
        "..x.x.x.x.x.x.x.x..",
    ]),
    "three_small": ("down", [
        "....x.....x.....x....",
        ".....................",
        "...x.x...x.x...x.x...",
        ".....................",
        "..x.x.x.x.x.x.x.x.x..",
    ]),
    "three_peaks": ("down", [
        "....x.....x.....x....",
        ".....................",
        "...x.x...x.x...x.x...",
        ".....................",
        "..x.x.x.x.x.x.x.x.x..",
        ".....................",
        ".x.x.x.x.x.x.x.x.x.x.",
    ]),
    "two_peaks": ("down", [
        ".....x.......x.....",
        "...................",
        "....x.x.....x.x....",
        "...................",
        "...x.x.x...x.x.x...",
        "...................",
        "..x.x.x.x.x.x.x.x..",
    ]),
    "four_peaks": ("down", [
        "...x....x....x....x...",
        "......................",
        "..x.x..x.x..x.x..x.x..",
        "......................",
        ".x.x.x.x.x.x.x.x.x.x.x",
    ]),
    "pyramid_wide": ("down", [
        ".......x.x.......",
        ".................",
        "......x.x.x......",
        ".................",
        ".....x.x.x.x.....",
        ".................",
        "....x.x.x.x.x....",
        ".................",
        "...x.x.x.x.x.x...",
    ]),
    "diamond": ("down", [
        "..........x..........",
        ".........x.x.........",
        "........x.x.x........",
        ".......x.x.x.x.......",
        "......x.x.x.x.x......",
        ".......x.x.x.x.......",
        "........x.x.x........",
        ".........x.x.........",
        "..........x..........",
    ]),
    "twin_diamonds": ("down", [
        "....x.........x....",
        "...x.x.......x.x...",
        "..x.x.x.....x.x.x..",
        ".x.x.x.x...x.x.x.x.",
        "..x.x.x.....x.x.x..",
        "...x.x.......x.x...",
        "....x.........x....",
    ]),
    # A planet: a hidden core under two rings of cards.
    "planet": ("out", [
        "......x.x.x......",
        ".................",
        "....x.x.x.x.x....",
        ".................",
        "..x.x.x.x.x.x.x..",
        ".................",
        "....x.x.x.x.x....",
        ".................",
        "......x.x.x......",
    ]),
    "ringed_planet": ("down", [
        "......0.0.0......",
        ".................",
        ".....1.1.1.1.....",
        ".................",
        "2.2.2.2.2.2.2.2.2",
        ".................",
        ".....1.1.1.1.....",
        ".................",
        "......0.0.0......",
    ]),
    "ring": ("out", [
        ".....x.x.x.x.....",
        ".................",
        "...x.x.x.x.x.x...",
        ".................",
        "..x.x.......x.x..",
        ".................",
        "...x.x.x.x.x.x...",
        ".................",
        ".....x.x.x.x.....",
    ]),
    "two_rockets": ("down", [
        "....x.........x....",
        "...x.x.......x.x...",
        "....x.........x....",
        "...x.x.......x.x...",
        "....x.........x....",
        ".x.x.x.x...x.x.x.x.",
        "x...x...x.x...x...x",
        "...x.x.......x.x...",
        "....x.........x....",
    ]),
    # Clockwise from the top left corner, inwards.
    "spiral": ("down", [
        "x.x.x.x.x.x.x.x.x.x",
        "...................",
        "..................x",
        "...................",
        "..x.x.x.x.x.x.x...x",
        "...................",
        "..x...............x",
        "...................",
        "..x.x.x.x.x.x.x.x.x",
    ]),
    "bridge": ("up", [
        "x.x.x.x.x.x.x.x.x.x",
        ".....................",
        "x.x.x.........x.x.x",
        "...................",
        "x.x.............x.x",
        "...................",
        "x.x.............x.x",
    ]),
    "staircase": ("down", [
        "..............x.x.x",
        "...................",
        "..........x.x.x.x.x",
        "...................",
        "......x.x.x.x.x.x.x",
        "...................",
        "..x.x.x.x.x.x.x.x.x",
    ]),
    "crown": ("down", [
        "x.......x.......x",
        ".................",
        "x.x...x.x.x...x.x",
        ".................",
        "x.x.x.x.x.x.x.x.x",
        ".................",
        ".x.x.x.x.x.x.x.x.",
    ]),
    "hourglass": ("down", [
        "....2.2.2.2.2....",
        ".................",
        ".....1.1.1.1.....",
        ".................",
        "........0........",
        ".................",
        ".....1.1.1.1.....",
        ".................",
        "....2.2.2.2.2....",
    ]),
    "butterfly": ("in", [
        ".x.x.x.......x.x.x.",
        ".........x.........",
        "x.x.x.x.....x.x.x.x",
        ".........x.........",
        "..x.x.x.....x.x.x..",
        ".........x.........",
        "x.x.x.x.....x.x.x.x",
        ".........x.........",
        ".x.x.x.......x.x.x.",
    ]),
    "star": ("out", [
        "........x........",
        ".................",
        "......x.x.x......",
        ".................",
        "x.x.x.x.x.x.x.x.x",
        ".................",
        "......x.x.x......",
        ".................",
        "........x........",
    ]),
    "twin_planets": ("down", [
        "...x.x.x.....x.x.x...",
        ".....................",
        "..x.x.x.x...x.x.x.x..",
        ".....................",
        "...x.x.x.....x.x.x...",
        ".....................",
        "......x.x.x.x.x......",
    ]),
    "zigzag": ("down", [
        "x.......x.......x",
        ".x.....x.x.....x.",
        "..x...x...x...x..",
        "...x.x.....x.x...",
        "x...x...x...x...x",
        ".x.....x.x.....x.",
        "..x...x...x...x..",
        "...x.x.....x.x...",
        "....x.......x....",
    ]),
    "towers": ("down", [
        "..0.....0.....0..",
        ".................",
        "..1.....1.....1..",
        ".................",
        ".2.2...2.2...2.2.",
        ".................",
        ".3.3.3.3.3.3.3.3.",
        ".................",
        "4.4.4.4.4.4.4.4.4",
    ]),
    # A black hole: the centre lies on top, the outer rim deepest.
    "galaxy": ("in", [
        "......x.x.x.x......",
        ".....................",
        "...x.x.x.x.x.x.x...",
        "...................",
        "x.x.x.x.x.x.x.x.x.x",
        "...................",
        "...x.x.x.x.x.x.x...",
        "...................",
        "......x.x.x.x......",
    ]),
    "ufo": ("down", [
        ".......x.x.x.......",
        "...................",
        "......x.x.x.x......",
        "...................",
        "..x.x.x.x.x.x.x.x..",
        "...................",
        ".x.x.x.x.x.x.x.x.x.",
        "...................",
        "....x.x.x.x.x.x....",
    ]),
    "comet": ("down", [
        "...............x.x.",
        "..............x.x.x",
        "............x.x.x..",
        "..........x.x.x....",
        "........x.x.x......",
        "......x.x.x........",
        "....x.x.x..........",
        "..x.x..............",
        "x.x................",
    ]),
    "castle": ("down", [
        "x...x...x...x...x",
        ".................",
        "x.x.x.x.x.x.x.x.x",
        ".................",
        "x.x.x.x.x.x.x.x.x",
        ".................",
        "x.x.x.x.x.x.x.x.x",
    ]),
    "grand_peaks": ("down", [
        "...x.x...x.x...x.x...",
        ".....................",
        "..x.x.x.x.x.x.x.x.x..",
        ".....................",
        ".x.x.x.x.x.x.x.x.x.x.",
        ".....................",
        "x.x.x.x.x.x.x.x.x.x.x",
    ]),
    "mothership": ("down", [
        "......x.x.x.x......",
        "...................",
        ".....x.x.x.x.x.....",
        "...................",
        "..x.x.x.x.x.x.x.x..",
        "...................",
        ".x.x.x.x.x.x.x.x.x.",
        "...................",
        "x.x.x.x.x.x.x.x.x.x",
    ]),
    "saturn": ("down", [
        "......0.0.0.0......",
        "...................",
        ".....1.1.1.1.1.....",
        "...................",
        "2.2.2.2.2.2.2.2.2.2",
        "...................",
        ".....1.1.1.1.1.....",
        "...................",
        "......0.0.0.0......",
    ]),
    "valley": ("down", [
        "x.x.............x.x",
        "...................",
        "x.x.x.........x.x.x",
        "...................",
        "x.x.x.x.....x.x.x.x",
        "...................",
        "x.x.x.x.x.x.x.x.x.x",
    ]),
    # A space station: four solar panels round a hub.
    "station": ("out", [
        "x.x.x.......x.x.x",
        ".................",
        "x.x.x...x...x.x.x",
        "......x.x.x......",
        "x.x.x...x...x.x.x",
        ".................",
        "x.x.x.......x.x.x",
    ]),
    "asteroid": ("out", [
        ".....x.x.x.x.....",
        ".................",
        "...x.x.x.x.x.x...",
        ".................",
        "..x.x.x.x.x.x.x..",
        ".................",
        "...x.x.x.x.x.x...",
        ".................",
        ".....x.x.x.x.....",
    ]),
}


def parse_shape(name, mirror=False):
    rule, rows = SHAPES[name]
    cells = []
    width = max(len(r) for r in rows)
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == "x" or ch.isdigit():
                col = (width - 1 - c) if mirror else c
                cells.append((int(ch) if ch.isdigit() else 0, r, col))
    rows_used = [r for _, r, _ in cells]
    cols_used = [c for _, _, c in cells]
    mid_r = (min(rows_used) + max(rows_used)) / 2
    mid_c = (min(cols_used) + max(cols_used)) / 2
    cards = []
    for prio, r, c in cells:
        x = (c - mid_c) * COL
        y = TOP_Y - 4 * ROW - (r - mid_r) * ROW
        d2 = x * x + y * y
        # Which of two overlapping cards lies on the other: the digit first, then the rule.
        rank = {"down": r, "up": -r, "out": d2, "in": -d2}[rule]
        cards.append({"key": (prio, rank, r, c), "r": r, "c": c, "x": x, "y": y})
    return cards


def overlaps(a, b):
    return abs(a["x"] - b["x"]) < CARD_W - 0.5 and abs(a["y"] - b["y"]) < CARD_H - 0.5


def build_board(name, mirror=False):
    cards = parse_shape(name, mirror)
    for a in cards:
        if abs(a["x"]) > 700 or a["y"] > 300 or a["y"] < -80:
            raise SystemExit(f"shape {name}: a card leaves the board")
    n = len(cards)
    under = [[j for j in range(n) if j != i and overlaps(cards[i], cards[j])
              and cards[j]["key"] < cards[i]["key"]] for i in range(n)]
    layer = [None] * n

    def depth(i):
        if layer[i] is None:
            layer[i] = 1 + max((depth(j) for j in under[i]), default=-1)
        return layer[i]

    for i in range(n):
        cards[i]["layer"] = depth(i)
    # Deepest first: the deal order is the drawing order, so a cover is drawn on what it covers.
    order = sorted(range(n), key=lambda i: (cards[i]["layer"], cards[i]["r"], cards[i]["c"]))
    pos = {old: new for new, old in enumerate(order)}
    out = []
    for old in order:
        c = cards[old]
        out.append({"layer": c["layer"], "x": c["x"], "y": c["y"],
                    "bot": sorted(pos[j] for j in under[old])})
    covered = {j for a in out for j in a["bot"]}
    for i, a in enumerate(out):
        a["isFlip"] = i not in covered
    return out


# --- Difficulty target and recipes ---------------------------------------------------------

def target(level):
    """Win rate of the bot that buys nothing: gentle at first, a slow decline, a harder level
    every ten and an easier one after it, the hardest at the end."""
    if level <= 10:
        t = 0.99 - 0.005 * (level - 1)
    else:
        t = 0.90 - (level - 11) * (0.90 - 0.47) / (99 - 11)
    if level % 10 == 0:
        t -= 0.005 if level == 10 else 0.08  # level 10 stays above nine in ten
    elif level % 10 == 1 and level > 1:
        t += 0.04
    if level == 100:
        t = 0.40
    return round(t, 3)


def R(shape, kinds=None, mirror=False, random_ranks=False, nebrix_stack=False):
    return {"shape": shape, "kinds": kinds or {}, "mirror": mirror, "random": random_ranks,
            "nebrix_stack": nebrix_stack}


K = {"lock": LOCK, "bom": BOM, "up": UP, "down": DOWN, "twins": TWIN1, "updeath": UPDEATH,
     "downdeath": DOWNDEATH, "gold": GOLD, "link": LINK}


def kinds(**counts):
    return {K[k]: v for k, v in counts.items() if v}


# Levels 1 to 30, one by one: each special kind arrives alone and stays for a few levels before
# the next one joins (gold 2, locks 4, bombs 8, rising and falling 12, twins 16, death 25).
EARLY = {
    1: ("tutorial", {}),
    2: ("three_small", kinds(gold=1)),
    3: ("star", kinds(gold=1)),
    4: ("ring", kinds(lock=1)),
    5: ("hourglass", kinds(lock=1, gold=1)),
    6: ("planet", kinds(lock=1, gold=1)),
    7: ("staircase", kinds(lock=1, gold=1)),
    8: ("ringed_planet", kinds(bom=1)),
    9: ("four_peaks", kinds(bom=1, lock=1)),
    10: ("two_peaks", kinds(bom=1, lock=1, gold=1)),
    11: ("bridge", kinds(lock=1, gold=1)),
    12: ("crown", kinds(up=1, down=1)),
    13: ("valley", kinds(up=1, lock=1)),
    14: ("comet", kinds(down=1, bom=1, gold=1)),
    15: ("ringed_planet", kinds(up=1, down=1, lock=1)),
    16: ("twin_planets", kinds(twins=1)),
    17: ("three_peaks", kinds(twins=1, lock=1)),
    18: ("spiral", kinds(twins=1, up=1)),
    19: ("towers", kinds(twins=1, bom=1, gold=1)),
    20: ("pyramid_wide", kinds(lock=1, bom=1)),
    21: ("ufo", kinds(twins=1, gold=1)),
    22: ("castle", kinds(lock=1, up=1, twins=1)),
    23: ("saturn", kinds(bom=1, down=1)),
    24: ("staircase*", kinds(twins=2, lock=1, gold=1)),
    25: ("four_peaks", kinds(updeath=1)),
    26: ("planet", kinds(downdeath=1)),
    27: ("comet*", kinds(updeath=1, lock=1)),
    28: ("twin_diamonds", kinds(downdeath=1, twins=1)),
    29: ("crown", kinds(updeath=1, bom=1, gold=1)),
    30: ("two_rockets", kinds(downdeath=1, lock=1)),
}

# From level 31 the shapes come round in this order ("*" mirrors an asymmetric one), each
# level with a seeded mix of every kind met so far.
LATER_SHAPES = [
    "ring", "bridge", "spiral*", "ufo", "saturn", "grand_peaks", "twin_planets", "castle",
    "comet", "station", "towers", "staircase", "valley", "ringed_planet", "mothership",
    "asteroid", "crown", "spiral", "planet", "staircase*", "four_peaks", "grand_peaks",
    "comet*", "castle", "three_peaks", "saturn", "ufo", "valley", "twin_planets", "station",
    "towers", "asteroid", "three_peaks", "mothership", "crown",
]

# The harder level of every ten takes one of the dense shapes, whose cards lie deep.
DIP_SHAPES = {40: "diamond", 50: "galaxy", 60: "zigzag", 70: "twin_diamonds", 80: "butterfly",
              90: "galaxy", 100: "mothership"}
# Where the round would bring a shape back too soon.
SWAP_SHAPES = {48: "staircase", 49: "comet*", 53: "towers", 57: "spiral", 87: "asteroid",
               89: "twin_planets", 99: "grand_peaks",
               # from level 75 on, boards of 28 cards and more
               77: "grand_peaks", 79: "mothership", 82: "ufo", 83: "saturn", 84: "three_peaks",
               86: "station", 87: "asteroid", 88: "spiral", 89: "towers", 93: "saturn",
               96: "castle", 97: "mothership", 99: "grand_peaks"}
# The easier level after a harder one.
BUMP_SHAPES = {41: "ring", 51: "comet", 61: "planet", 71: "crown", 81: "spiral*", 91: "valley"}

# Link cards (only the black hole takes them): these levels carry an authored stack whose last
# card is a Nebrix black hole.
LINK_LEVELS = {42: 1, 47: 1, 56: 2, 64: 1, 73: 2, 85: 1, 94: 2}


# Link levels are dealt from the deck (their stack is authored), so they take open shapes.
LINK_SHAPES = {42: "planet", 47: "crown", 56: "staircase*", 64: "castle", 73: "bridge",
               85: "castle", 94: "staircase"}


def later_kinds(level):
    rng = random.Random(level * 104729)
    pool = ["lock", "bom", "up", "down", "twins", "updeath", "downdeath", "gold"]
    count = min(2 + (level - 31) // 20, 5)
    deaths = 1 if level < 60 else 2
    picked = {}
    while sum(picked.values()) < count:
        k = rng.choice(pool)
        limit = {"bom": 2, "twins": 1, "gold": 2}.get(k, 3)
        if k in ("updeath", "downdeath"):
            if picked.get("updeath", 0) + picked.get("downdeath", 0) >= deaths:
                continue
        if picked.get(k, 0) < limit:
            picked[k] = picked.get(k, 0) + 1
    if level in LINK_LEVELS:
        picked["link"] = LINK_LEVELS[level]
    return kinds(**picked)


def recipe_table():
    table = {}
    for level in range(1, 101):
        if level in EARLY:
            shape, ks = EARLY[level]
        else:
            shape, ks = LATER_SHAPES[(level - 31) % len(LATER_SHAPES)], later_kinds(level)
            for special in (SWAP_SHAPES, BUMP_SHAPES, DIP_SHAPES, LINK_SHAPES):
                shape = special.get(level, shape)
        link = LINK in ks
        table[level] = R(shape.rstrip("*"), ks, mirror=shape.endswith("*"), random_ranks=link,
                         nebrix_stack=link)
    return table


# --- Placing the kinds ---------------------------------------------------------------------

def descendants(cards, i, memo):
    """Cards that card i lies on, directly or through others."""
    if i in memo:
        return memo[i]
    out = set()
    for b in cards[i]["bot"]:
        out.add(b)
        out |= descendants(cards, b, memo)
    memo[i] = out
    return out


def place_kinds(cards, kinds_wanted, rng, level):
    n = len(cards)
    kind = [NORMAL] * n
    memo = {}
    free_at_start = [i for i in range(n) if cards[i]["isFlip"]]
    hidden = [i for i in range(n) if not cards[i]["isFlip"]]
    top_layer = max(c["layer"] for c in cards)

    def take(pool):
        pool = [i for i in pool if kind[i] == NORMAL]
        if not pool:
            raise SystemExit(f"level {level}: no room for the kinds {kinds_wanted}")
        return rng.choice(sorted(pool))

    order = [LINK, TWIN1, UPDEATH, DOWNDEATH, BOM, LOCK, UP, DOWN, GOLD]
    for k in order:
        for _ in range(kinds_wanted.get(k, 0)):
            if k == LINK:
                # On the bottom layer, first in the deal: once uncovered they lead the black
                # hole's list, and no link ever lies on another.
                i = take([i for i in range(n) if cards[i]["layer"] == 0])
                kind[i] = LINK
            elif k == TWIN1:
                # A pair near the top whose cards do not lie on each other, so both are face up
                # together early; anywhere if the top has no room.
                near_top = [i for i in range(n) if cards[i]["layer"] >= top_layer - 1]
                for pool in (near_top, list(range(n))):
                    firsts = [i for i in pool if kind[i] == NORMAL]
                    rng.shuffle(firsts)
                    pair = None
                    for a in firsts:
                        partners = [j for j in pool if j != a and kind[j] == NORMAL
                                    and j not in descendants(cards, a, memo)
                                    and a not in descendants(cards, j, memo)]
                        if partners:
                            pair = (a, rng.choice(partners))
                            break
                    if pair:
                        kind[pair[0]], kind[pair[1]] = TWIN1, TWIN2
                        break
                else:
                    raise SystemExit(f"level {level}: no room for a pair of twins")
            elif k in (UPDEATH, DOWNDEATH, BOM):
                # Hidden at the deal, so their count starts once the player has reached them.
                i = take([i for i in hidden if cards[i]["layer"] >= top_layer - 2] or hidden)
                kind[i] = k
            elif k == GOLD:
                i = take(hidden or range(n))
                kind[i] = k
            else:
                i = take(range(n))
                kind[i] = k
    return kind


def tutorial_ranks(cards):
    """Level 1: two long runs for a first-time player. The first stack card is a 5 and the
    first open card on the left a 6, so the hint marks a playable board card as soon as the
    stack card lands; the second run starts next to the second stack card, a 6."""
    n = len(cards)
    top = [0] * n
    for c in cards:
        for b in c["bot"]:
            top[b] += 1
    free = [i for i in range(n) if top[i] == 0]
    order = []
    while free:
        i = min(free, key=lambda j: (cards[j]["x"], -cards[j]["y"]))
        free.remove(i)
        order.append(i)
        for b in cards[i]["bot"]:
            top[b] -= 1
            if top[b] == 0:
                free.append(b)
    runs = [6, 7, 8, 9, 10, 11, 12, 5, 4, 3, 2, 1, 13, 12]
    return dict(zip(order, runs))


TUTORIAL_STACK = [  # bottom first; the last is turned first
    (12, 1), (11, 2), (4, 3), (9, 4), (13, 1), (2, 2), (8, 3), (6, 4), (10, 1), (3, 2),
    (7, 3), (1, 4), (12, 2), (5, 1), (9, 3), (11, 4), (4, 1), (2, 3), (6, 2), (5, 4),
]


def chain_ranks(cards, kind, run, rng):
    """Authored ranks: a seeded order in which a player could clear the board, ranked as a walk
    of +1 / -1 steps; each step goes on with chance `run` and otherwise jumps to a fresh rank,
    where the player needs the stack. The draws do not depend on `run`, so a longer run only
    joins steps that were broken before: the tuning knob moves the win rate one way."""
    n = len(cards)
    top = [0] * n
    for c in cards:
        for b in c["bot"]:
            top[b] += 1
    free = sorted(i for i in range(n) if top[i] == 0)
    order = []
    while free:
        # A player clears first what opens the most cards; ties go either way.
        opens = [sum(1 for b in cards[j]["bot"] if top[b] == 1) for j in free]
        best = [j for j, o in zip(free, opens) if o == max(opens)]
        i = best[rng.randrange(len(best))]
        free.remove(i)
        order.append(i)
        for b in cards[i]["bot"]:
            top[b] -= 1
            if top[b] == 0:
                free.append(b)
        free.sort()
    ranks = {}
    prev, step = None, 1
    for i in order:
        u, turn, fresh = rng.random(), rng.random() < 0.3, rng.randrange(1, 14)
        if kind[i] in (TWIN1, TWIN2, LINK):
            ranks[i] = fresh  # never matched against the waste
            continue
        if turn:
            step = -step
        rank = fresh if prev is None or u >= run else (prev - 1 + step) % 13 + 1
        # Death cards start as far as they can from their last rank, as in a dealt level.
        rank = {UPDEATH: 1, DOWNDEATH: 13}.get(kind[i], rank)
        ranks[i] = rank
        prev = rank
    return ranks


# TUNING-BEGIN (written by --tune: the run chance and the rank draw of each authored level,
# and the Wild cards in the stack of each link level)
RUN = {
    2: (0.8, 7), 3: (0.8, 4), 4: (0.9, 6), 5: (1.0, 1), 6: (0.9, 6), 7: (0.8, 2), 8: (1.0, 4),
    9: (1.0, 3), 10: (1.0, 1), 11: (0.9, 2), 12: (0.9, 4), 13: (0.9, 0), 14: (1.0, 0),
    15: (0.6, 6), 16: (0.6, 7), 17: (1.0, 0), 18: (0.3, 5), 19: (1.0, 2), 20: (0.8, 5),
    21: (0.9, 3), 22: (1.0, 4), 23: (1.0, 1), 24: (1.0, 7), 25: (0.9, 1), 26: (0.6, 3),
    27: (1.0, 7), 28: (1.0, 0), 29: (1.0, 1), 30: (1.0, 3), 31: (1.0, 4), 32: (1.0, 1),
    33: (1.0, 4), 34: (0.9, 0), 35: (0.9, 4), 36: (0.8, 6), 37: (0.9, 1), 38: (0.8, 6),
    39: (0.8, 2), 40: (0.9, 0), 41: (0.9, 6), 43: (1.0, 0), 44: (1.0, 2), 45: (1.0, 1),
    46: (0.9, 3), 48: (0.6, 1), 49: (0.8, 3), 50: (0.9, 3), 51: (0.6, 0), 52: (1.0, 0),
    53: (1.0, 3), 54: (1.0, 6), 55: (0.6, 3), 57: (0.8, 6), 58: (0.3, 2), 59: (0.8, 0),
    60: (1.0, 3), 61: (0.9, 5), 62: (1.0, 6), 63: (1.0, 5), 65: (0.6, 4), 66: (0.8, 2),
    67: (0.9, 5), 68: (0.8, 4), 69: (1.0, 6), 70: (0.9, 7), 71: (1.0, 2), 72: (0.9, 0),
    74: (0.6, 2), 75: (1.0, 6), 76: (0.9, 2), 77: (0.6, 2), 78: (0.6, 7), 79: (0.8, 1),
    80: (1.0, 4), 81: (0.9, 7), 82: (0.6, 1), 83: (0.9, 6), 84: (0.9, 4), 86: (0.9, 3),
    87: (1.0, 2), 88: (0.6, 4), 89: (1.0, 5), 90: (1.0, 2), 91: (0.9, 5), 92: (0.8, 6),
    93: (0.3, 6), 95: (0.3, 6), 96: (0.9, 7), 97: (0.8, 3), 98: (0.3, 1), 99: (1.0, 6),
    100: (1.0, 3),
}
WILDS = {
    42: (4, 3), 47: (3, 1), 56: (4, 0), 64: (4, 1), 73: (1, 3), 85: (1, 2), 94: (0, 0),
}
# TUNING-END


def make_level(level, recipe):
    run, variant = recipe.get("run") or RUN.get(level, (0.5, 0))
    wilds, stack_variant = recipe.get("wilds") or WILDS.get(level, (1, 0))
    if recipe["nebrix_stack"]:
        variant = stack_variant
    # The variant redraws where the kinds lie and the ranks: the tuning picks one of a few.
    rng = random.Random(level * 7919 + 17 + 7907 * variant)
    cards = build_board(recipe["shape"], recipe["mirror"])
    kind = place_kinds(cards, recipe["kinds"], rng, level)
    if recipe["shape"] == "tutorial":
        ranks = tutorial_ranks(cards)
    else:
        ranks = chain_ranks(cards, kind, run, random.Random(level * 31337 + variant))
    out_cards = []
    # A real deck holds each card once: a suit already taken for a rank goes to the next.
    used = {(n, su) for n, su in TUTORIAL_STACK} if recipe["shape"] == "tutorial" else set()
    for i, c in enumerate(cards):
        number, suit = ranks[i], rng.randrange(1, 5)
        for k in range(4):
            if (number, 1 + (suit - 1 + k) % 4) not in used:
                suit = 1 + (suit - 1 + k) % 4
                break
        used.add((number, suit))
        if recipe["random"]:
            number, suit = 1, 1 + i % 4  # replaced by the deal
        if kind[i] == UPDEATH:
            number = 1
        if kind[i] == DOWNDEATH:
            number = 13
        out_cards.append({"x": c["x"], "y": c["y"], "solvingType": kind[i], "number": number,
                          "suit": suit, "isFlip": c["isFlip"], "bot": c["bot"]})
    layout = {"isRandomCard": recipe["random"], "cards": out_cards}
    if recipe["shape"] == "tutorial":
        layout["stack"] = [{"number": n, "suit": s, "funcType": 1} for n, s in TUTORIAL_STACK]
    if recipe["nebrix_stack"]:
        stack = [{"number": rng.randrange(1, 14), "suit": rng.randrange(1, 5), "funcType": 1}
                 for _ in range(20)]
        wild_at = rng.sample(range(3, 19), 4)
        for k in wild_at[:wilds]:
            stack[k]["funcType"] = WILD_FUNC
        stack[0]["funcType"] = NEBRIX_FUNC  # turned last: it takes the uncovered link cards
        layout["stack"] = stack
    return layout


def dump(layout):
    def num(v):
        return int(v) if float(v).is_integer() else v
    cards = []
    for c in layout["cards"]:
        c = dict(c, x=num(c["x"]), y=num(c["y"]))
        cards.append(json.dumps(c, separators=(",", ":")))
    text = '{"isRandomCard":' + json.dumps(layout["isRandomCard"]) + ',\n"cards":[\n'
    text += ",\n".join(cards) + "\n]"
    if "stack" in layout:
        text += ',\n"stack":[\n' + ",\n".join(
            json.dumps(s, separators=(",", ":")) for s in layout["stack"]) + "\n]"
    return text + "}\n"


def all_layouts(table):
    return {lvl: dump(make_level(lvl, rec)) for lvl, rec in sorted(table.items())}


def write(dir_, layouts):
    (dir_).mkdir(parents=True, exist_ok=True)
    for lvl, text in layouts.items():
        (dir_ / f"Level{lvl}.json").write_text(text)


def sim_win_rate(nebrix, level, layout_text, games, seed):
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="nebrix-levels-"))
    try:
        (scratch / "config").symlink_to(ROOT / "assets" / "config")
        (scratch / "Level").mkdir()
        (scratch / "Level" / f"Level{level}.json").write_text(layout_text)
        out = subprocess.run([nebrix, "sim", "--assets", str(scratch), "--level", str(level),
                              "--games", str(games), "--seed", str(seed), "--json"],
                             capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit(f"level {level}: {out.stderr.strip()}")
        return json.loads(out.stdout.strip().splitlines()[-1])["winRate"]
    finally:
        shutil.rmtree(scratch)


def measure(args, table):
    levels = args.levels or sorted(table)

    def one(level):
        return level, sim_win_rate(args.measure, level, dump(make_level(level, table[level])),
                                   args.games, args.seed)

    with ThreadPoolExecutor(args.jobs) as pool:
        for level, win in pool.map(one, levels):
            rec = table[level]
            n = len(build_board(rec["shape"], rec["mirror"]))
            print(f"{level:4d} {rec['shape']:16s} n={n:2d} win={win:.3f} "
                  f"target={target(level):.3f} gap={win - target(level):+.3f}", flush=True)


def tune_level(args, table, level):
    """Picks the run chance and rank draw (or the Wild count of a link level) whose win rate
    comes nearest the target."""
    rec = dict(table[level])
    goal = target(level)
    if rec["shape"] == "tutorial":
        return level, None, None
    if rec["nebrix_stack"]:
        best = None
        for wilds in range(0, 5):
            for variant in range(args.variants // 2):
                rec["wilds"] = (wilds, variant)
                win = sim_win_rate(args.tune, level, dump(make_level(level, rec)), args.games,
                                   args.seed)
                if best is None or abs(win - goal) < abs(best[1] - goal):
                    best = ((wilds, variant), win)
        return level, ("wilds", best[0]), best[1]
    best = None
    for run in (0.3, 0.6, 0.8, 0.9, 1.0):
        for variant in range(args.variants):
            rec["run"] = (run, variant)
            win = sim_win_rate(args.tune, level, dump(make_level(level, rec)), args.games,
                               args.seed)
            if best is None or abs(win - goal) < abs(best[1] - goal):
                best = ((run, variant), win)
    return level, ("run", best[0]), best[1]


def tune(args, table):
    global RUN, WILDS
    levels = args.levels or sorted(table)
    run, wilds = dict(RUN), dict(WILDS)
    with ThreadPoolExecutor(args.jobs) as pool:
        for level, knob, win in pool.map(lambda l: tune_level(args, table, l), levels):
            if knob is None:
                continue
            (run if knob[0] == "run" else wilds)[level] = knob[1]
            print(f"{level:4d} {knob[0]}={knob[1]} win={win:.3f} target={target(level):.3f}",
                  flush=True)
    script = pathlib.Path(__file__)
    text = script.read_text()
    begin = text.index("# TUNING-BEGIN")
    begin = text.index("\nRUN = ", begin) + 1
    end = text.index("# TUNING-END")

    def table_text(name, d):
        items = [f"{k}: {v}," for k, v in sorted(d.items())]
        lines, line = [], "   "
        for it in items:
            if len(line) + len(it) + 1 > 96:
                lines.append(line)
                line = "   "
            line += " " + it
        lines.append(line)
        return f"{name} = {{\n" + "\n".join(lines) + "\n}\n"

    script.write_text(text[:begin] + table_text("RUN", run) + table_text("WILDS", wilds) +
                      text[end:])


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--check", action="store_true")
    p.add_argument("--measure", metavar="NEBRIX")
    p.add_argument("--tune", metavar="NEBRIX")
    p.add_argument("--variants", type=int, default=8)
    p.add_argument("--games", type=int, default=1000)
    p.add_argument("--seed", type=int, default=7)  # not 1: the table is measured with 1
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 2))
    p.add_argument("levels", nargs="*", type=int)
    args = p.parse_args()
    table = recipe_table()
    if args.measure:
        measure(args, table)
        return
    if args.tune:
        tune(args, table)
        return
    layouts = all_layouts(table)
    if args.check:
        bad = [l for l, t in layouts.items()
               if not (LEVEL_DIR / f"Level{l}.json").exists()
               or (LEVEL_DIR / f"Level{l}.json").read_text() != t]
        if bad:
            sys.exit(f"make_levels: layouts differ from the generator: {bad}")
        return
    write(LEVEL_DIR, layouts)


if __name__ == "__main__":
    main()
