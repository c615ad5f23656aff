#!/usr/bin/env python3
"""Games a second of `nebrix sim` on one core, as best and median of several runs.

  bench/sim_rate.py [--binary build/release/nebrix ...] [--level 1 --level 80] [--games 2000]
                    [--runs 5] [--cpu 3]

Each run is `taskset -c CPU nebrix sim --level L --games G --seed 1`; with several binaries the
runs interleave, so a busy machine slows each alike. The machine's load average is printed too:
on a shared machine only figures taken at the same load compare.
"""
import argparse
import os
import statistics
import subprocess


def rate(binary, cpu, level, games):
    out = subprocess.run(["taskset", "-c", str(cpu), binary, "sim", "--level", str(level),
                          "--games", str(games), "--seed", "1"],
                         capture_output=True, text=True, check=True).stdout
    return float(out.strip().splitlines()[-1].split()[-1])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--binary", action="append")
    ap.add_argument("--level", action="append", type=int)
    ap.add_argument("--games", type=int, default=2000)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--cpu", type=int, default=3)
    args = ap.parse_args()
    binaries = [os.path.abspath(b) for b in (args.binary or ["build/release/nebrix"])]
    for level in args.level or [1, 80]:
        rates = {b: [] for b in binaries}
        loads = []
        for _ in range(args.runs):
            loads.append(os.getloadavg()[0])
            for b in binaries:
                rates[b].append(rate(b, args.cpu, level, args.games))
        for b in binaries:
            v = rates[b]
            print(f"level {level:3d}  {b}: best {max(v):6.0f}  median {statistics.median(v):6.0f} "
                  f"games/s  (runs {', '.join(f'{x:.0f}' for x in v)})")
        print(f"          load average while measuring: {min(loads):.1f} to {max(loads):.1f}")


if __name__ == "__main__":
    main()
