#!/usr/bin/env python3
"""What a window costs from the outside, measured the way a player's machine would see it.

Each figure is a real `nebrix play` process in an X server of its own (Xvfb 1280 x 800, no GPU),
read from /proc: CPU time over a window of seconds, resident memory, threads, and the time from
spawn to the first drawn Home frame.

  bench/window_rest.py [--binary build/release/nebrix] [--runs 3] [--seconds 10] [--only NAME]

Figures (medians of the runs):
  idle_home_cpu    % of a core on the start screen, nothing touched, after it settled
  idle_level_cpu   % of a core in a dealt level, nothing touched
  first_home_warm  ms from spawn to the first drawn Home frame, art cache filled before
  first_home_cold  the same with an empty art cache
  rss_3s_mib       resident memory 3 s after start (warm cache), its anonymous and file-backed
                   parts (RssAnon, RssFile: the shared libraries' pages), and threads then
  rss_level38_mib  peak resident memory over a 38-card level with sound on (dealt, then played),
                   with its parts at that moment
  rss_automate_mib peak resident memory of headless `automate` through a level
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class Xvfb:
    def __enter__(self):
        for n in range(140, 200):
            if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                break
        self.display = f":{n}"
        self.proc = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                break
            time.sleep(0.05)
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(timeout=10)


class Game:
    """One `nebrix play` under the test X server, with its own data dir and art cache."""

    def __init__(self, args, display, data_dir, cache_dir, extra=(), sound=True):
        env = dict(os.environ, DISPLAY=display, NEBRIX_CACHE_DIR=cache_dir,
                   SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        cmd = [args.binary, "play", "--data-dir", data_dir, "--window", "1280x720", *extra]
        if not sound:
            cmd.append("--mute")
        self.spawned = time.monotonic_ns()
        self.proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def idle_cpu(args, x, data, cache, extra, settle):
    g = Game(args, x.display, data, cache, extra)
    try:
        time.sleep(settle)
        c0, t0 = cpu_seconds(g.proc.pid), time.monotonic()
        time.sleep(args.seconds)
        c1, t1 = cpu_seconds(g.proc.pid), time.monotonic()
        return 100.0 * (c1 - c0) / (t1 - t0)
    finally:
        g.stop()


def first_home(args, x, data, cache):
    g = Game(args, x.display, data, cache, ["--time-to-home"])
    out, _ = g.proc.communicate(timeout=30)
    for line in out.splitlines():
        if "firstHomeFrame" in line:
            rec = json.loads(line)["firstHomeFrame"]
            return (rec["monotonicNs"] - g.spawned) / 1e6
    raise RuntimeError("no first Home frame reported")


def rss_parts(pid):
    """VmRSS and its anonymous and file-backed parts (MiB): the libraries' pages are the latter."""
    return tuple(status(pid, k) / 1024 for k in ("VmRSS", "RssAnon", "RssFile"))


def rss_after(args, x, data, cache, seconds):
    g = Game(args, x.display, data, cache)
    try:
        time.sleep(seconds)
        return rss_parts(g.proc.pid), status(g.proc.pid, "Threads")
    finally:
        g.stop()


def peak_rss(proc, seconds):
    """The highest VmRSS seen, with its parts at that moment."""
    peak, end = (0, 0, 0), time.monotonic() + seconds
    while time.monotonic() < end and proc.poll() is None:
        try:
            now = rss_parts(proc.pid)
        except FileNotFoundError:
            break
        peak = max(peak, now)
        time.sleep(0.02)
    return peak


def automate_lines(binary, data, lines):
    p = subprocess.run([binary, "automate", "--data-dir", data], input="\n".join(lines) + "\n",
                       capture_output=True, text=True, timeout=120)
    return [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]


def set_level(binary, data, level):
    """Puts the player on `level` in the data dir's store, as if they had got there."""
    record = automate_lines(binary, data, ['{"cmd":"state"}', '{"cmd":"quit"}'])[0]["player"]
    record["level"] = level
    automate_lines(binary, data, [json.dumps({"cmd": "prefs_set", "key": "PlayerData",
                                              "text": json.dumps(record)}), '{"cmd":"quit"}'])


def rss_level38(args, x, data, cache):
    set_level(args.binary, data, 80)
    g = Game(args, x.display, data, cache, ["--scene", "Game"])
    try:
        return peak_rss(g.proc, 8)
    finally:
        g.stop()


def rss_automate(args, data):
    lines = ['{"cmd":"advance","seconds":6}', '{"cmd":"load_scene","name":"Game"}',
             '{"cmd":"advance","seconds":8}']
    for k in range(20):
        lines.append(json.dumps({"cmd": "click", "card": f"s{k}"}))
        lines.append('{"cmd":"advance","seconds":1}')
    lines.append('{"cmd":"quit"}')
    p = subprocess.Popen(["/usr/bin/time", "-f", "%M", args.binary, "automate", "--data-dir", data],
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True)
    _, err = p.communicate("\n".join(lines) + "\n", timeout=120)
    return int(err.strip().splitlines()[-1]) / 1024


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--binary", default="build/release/nebrix")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--only", action="append")
    args = ap.parse_args()
    args.binary = os.path.abspath(args.binary)

    root = tempfile.mkdtemp(prefix="nebrix-window-rest-")
    results = {}

    def want(name):
        return not args.only or name in args.only

    def record(name, values, unit):
        results[name] = values
        med = statistics.median(values)
        print(f"{name:18s} {med:9.1f} {unit:6s} (runs: {', '.join(f'{v:.1f}' for v in values)})",
              flush=True)

    try:
        with Xvfb() as x:
            warm = os.path.join(root, "cache-warm")
            # Fill the art cache once.
            first_home(args, x, os.path.join(root, "fill"), warm)
            for name, extra, settle in (("idle_home_cpu", [], 6), ("idle_level_cpu",
                                                                  ["--scene", "Game"], 6)):
                if want(name):
                    record(name, [idle_cpu(args, x, tempfile.mkdtemp(dir=root), warm, extra, settle)
                                  for _ in range(args.runs)], "%")
            if want("first_home_warm"):
                record("first_home_warm", [first_home(args, x, tempfile.mkdtemp(dir=root), warm)
                                           for _ in range(args.runs)], "ms")
            if want("first_home_cold"):
                vals = []
                for _ in range(args.runs):
                    cold = tempfile.mkdtemp(dir=root)
                    vals.append(first_home(args, x, tempfile.mkdtemp(dir=root), cold))
                record("first_home_cold", vals, "ms")
            if want("rss_3s_mib"):
                rs = [rss_after(args, x, tempfile.mkdtemp(dir=root), warm, 3)
                      for _ in range(args.runs)]
                record("rss_3s_mib", [r[0] for r, _ in rs], "MiB")
                record(" rss_3s_anon", [r[1] for r, _ in rs], "MiB")
                record(" rss_3s_file", [r[2] for r, _ in rs], "MiB")
                record("threads_3s", [t for _, t in rs], "")
            if want("rss_level38_mib"):
                ps = [rss_level38(args, x, tempfile.mkdtemp(dir=root), warm)
                      for _ in range(args.runs)]
                record("rss_level38_mib", [p[0] for p in ps], "MiB")
                record(" rss_level38_anon", [p[1] for p in ps], "MiB")
                record(" rss_level38_file", [p[2] for p in ps], "MiB")
        if want("rss_automate_mib"):
            record("rss_automate_mib", [rss_automate(args, tempfile.mkdtemp(dir=root))
                                        for _ in range(args.runs)], "MiB")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
