#!/usr/bin/env python3
"""Prints the skill x level table: how many of its seeds the autopilot wins each level in, at each skill.

    python3 scripts/skill_table.py [--seeds 20] [--skills 0,0.25,0.5,0.75,1] [--content DIR]

The runs are `velmora balance`'s: each level at each skill and seed played once, from a game of its
own that boots straight into it, on every core. This prints the wins of its table as a grid, a row a
skill and a column a level, and then how long the won runs steer on average, from the hand-over at
the end of the intro to the result. The autopilot's skill scale is described in app/Autopilot.h. It builds
the release program first if needed (scripts/velmora.sh).
"""

import argparse
import csv
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The intro before the runner is the player's to steer, which a run's seconds include.
INTRO_SECONDS = 3.0


def balance(options):
    """The rows of `velmora balance --csv` for the options."""
    with tempfile.TemporaryDirectory() as folder:
        table = os.path.join(folder, "balance.csv")
        command = ["bash", os.path.join(ROOT, "scripts", "velmora.sh"), "balance", "--content", options.content,
                   "--seeds", str(options.seeds), "--skills", options.skills, "--csv", table]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
        if run.returncode != 0:
            sys.exit(f"{' '.join(command)} failed ({run.returncode}):\n{run.stderr}")
        with open(table, newline="") as file:
            return list(csv.DictReader(file))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--skills", default="0,0.25,0.5,0.75,1")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    options = parser.parse_args()
    rows = balance(options)
    names = list(dict.fromkeys(row["scene"] for row in rows))
    skills = list(dict.fromkeys(row["skill"] for row in rows))
    wins = {(row["skill"], row["scene"]): int(row["wins"]) for row in rows}
    seconds = {(row["skill"], row["scene"]): float(row["mean_win_seconds"]) for row in rows}

    print(f"Levels won out of {options.seeds} seeds")
    print("skill  " + "".join(f"{name:>8}" for name in names) + "   total")
    for skill in skills:
        row = [wins[skill, name] for name in names]
        share = 100 * sum(row) / (options.seeds * len(names))
        print(f"{skill:<5}  " + "".join(f"{count:>8}" for count in row) + f"   {share:4.0f}%")

    print("\nMean seconds of steering in the won runs")
    print("skill  " + "".join(f"{name:>8}" for name in names))
    for skill in skills:
        print(f"{skill:<5}  " + "".join(f"{seconds[skill, name] - INTRO_SECONDS:>8.1f}" if wins[skill, name]
                                        else f"{'-':>8}" for name in names))


if __name__ == "__main__":
    main()
