#!/usr/bin/env python3
"""CPU cores that the game uses on each screen where nothing moves, in its real window.

Starts a private Xvfb (Mesa's software renderer draws the frames on the CPU, as on every machine here),
plays the game in its window through the automation driver (every frame stepped, drawn when its picture
changed, shown and paced to real time, as in play), walks to each still screen as a returning player
(tutorial done) and measures the game process's CPU time (all its threads, from /proc/PID/stat) and the
X server's over a timed stretch on it. Reports cores = CPU seconds / wall seconds.

Usage: bench/idle/idle_cores.py [--binary build/ci/velvetine] [--seconds 10]
Target: at most 0.05 cores on every still screen.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# A returning player: the tutorial is done.
PRELUDE = [
    "network off",
    "pref set-text MainTutorail true",
    "pref set-text HomeTutorial true",
    "pref set-text LevelTutorial true",
    "pref set-text PlayTutorial true",
    "wait 1.6",
    "call APIManager.PlayOffline",
    "wait 0.1",
]

# (name, driver lines that lead there from the previous screen, seconds to let it settle, seconds measured
# (None: --seconds)). The home screen's doll sways after a touch and comes to rest a few seconds after the
# last one: "home, doll awake" measures the stretch just after a touch (a real pointer, as a finger; the
# driver's `tap` presses a button without one), "home" the screen once she is left alone.
SCREENS = [
    ("home, doll awake", ["drag APIManager.HomeScreen/TitleBack 0 0 0"], 0, 5.0),
    ("home", [], 10.0, None),
    ("doll choice", ["tap APIManager.HomeScreen/PlayButton"], 1.0, None),
    ("level map", ["tap DollSelection.DollSelectPenal/GoOnButton"], 1.0, None),
    ("play panel", ["tap /Canvas/Screens/LevelPanel/LevelCarousel/Pages/Category0"], 12.0, None),
]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime (fields 14 and 15; the split above starts at field 3) cover every thread.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    return xvfb, ":" + number.decode().strip()


class Game:
    def __init__(self, binary, display, data_dir):
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(
            [binary, "--data-dir", data_dir, "--fresh", "--scene", "DressUpScene", "--config-url", "https://127.0.0.1:9/appLumora/android",
             "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True,
            bufsize=1)

    def run(self, lines):
        """Sends the lines and returns once the game has carried them all out."""
        for line in lines + ["get PlayerData.Selected_Doll"]:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        for answer in self.proc.stdout:
            if answer.startswith("PlayerData.Selected_Doll = "):
                return
            if answer.startswith("line "):
                raise SystemExit("the driver stopped: " + answer.strip())
        raise SystemExit("the game ended early")

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/ci/velvetine")
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    if not shutil.which("Xvfb"):
        raise SystemExit("needs Xvfb (scripts/packages.sh test)")

    xvfb, display = start_xvfb()
    data_dir = tempfile.mkdtemp(prefix="velvetine-idle-")
    rows = []
    try:
        game = Game(os.path.abspath(args.binary), display, data_dir)
        game.run(PRELUDE)
        for name, lead, settle, seconds in SCREENS:
            game.run(lead + ([f"wait {settle}"] if settle else []))
            wall0, game0, x0 = time.monotonic(), cpu_seconds(game.proc.pid), cpu_seconds(xvfb.pid)
            game.run([f"wait {seconds or args.seconds}"])
            wall = time.monotonic() - wall0
            rows.append((name, (cpu_seconds(game.proc.pid) - game0) / wall,
                         (cpu_seconds(xvfb.pid) - x0) / wall, wall))
        game.close()
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data_dir, ignore_errors=True)

    print(f"Still screens, {args.seconds:g} s each (the awake doll 5 s), in the window under Xvfb (Mesa software renderer)")
    print(f"{'screen':<20} {'game cores':>10} {'X server':>9} {'wall s':>7}")
    for name, cores, xcores, wall in rows:
        print(f"{name:<20} {cores:>10.3f} {xcores:>9.3f} {wall:>7.2f}")
    still = [r for r in rows if r[0] != "home, doll awake"]
    worst = max(r[1] for r in still)
    print(f"target: at most 0.05 cores on every still screen; worst {worst:.3f}"
          f" ({'met' if worst <= 0.05 else 'NOT met'})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
