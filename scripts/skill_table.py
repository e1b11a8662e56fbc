#!/usr/bin/env python3
"""Prints the skill x level table: how many of its seeds the autopilot wins each level in, at each skill.

    python3 scripts/skill_table.py [--seeds 20] [--skills 0,0.25,0.5,0.75,1] [--content DIR]

Each skill and seed is one headless run from a fresh data directory, through the levels in play
order as a player meets them (a lost level is retried once, then skipped); a level counts as won when
its first attempt is. The autopilot's skill scale is described in app/Autopilot.h. It builds the
release program first if needed (scripts/velmora.sh).
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = os.path.join(ROOT, "build", "release", "app", "velmora")


def level_names(content):
    with open(os.path.join(content, "Resources", "ScriptableObjects", "LevelList.json")) as file:
        return [level["levelName"] for level in json.load(file)["fields"]["levels"]]


def first_attempts(content, skill, seed, level_count):
    """{level number: won} for each level's first attempt in one run."""
    with tempfile.TemporaryDirectory() as data:
        command = [PROGRAM, "play", "--headless", "--json", "--content", content, "--data-dir", data,
                   "--skill", str(skill), "--seed", str(seed), "--levels", str(2 * level_count)]
        run = subprocess.run(command, capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({run.returncode}):\n{run.stderr}")
    won = {}
    for line in run.stdout.splitlines():
        event = json.loads(line)
        if event["event"] == "level_end" and event["attempt"] == 1:
            won.setdefault(event["level"], event["rank"] > 0)
    return won


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--skills", default="0,0.25,0.5,0.75,1")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    options = parser.parse_args()
    skills = [float(skill) for skill in options.skills.split(",")]
    names = level_names(options.content)
    subprocess.run(["bash", os.path.join(ROOT, "scripts", "velmora.sh"), "--version"], check=True,
                   stdout=subprocess.DEVNULL)

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        runs = {(skill, seed): pool.submit(first_attempts, options.content, skill, seed, len(names))
                for skill in skills for seed in range(1, options.seeds + 1)}
    wins = {(skill, level): sum(runs[skill, seed].result().get(level, False)
                                for seed in range(1, options.seeds + 1))
            for skill in skills for level in range(1, len(names) + 1)}

    print(f"Levels won out of {options.seeds} seeds (first attempts)")
    print("skill  " + "".join(f"{name:>8}" for name in names) + "   total")
    for skill in skills:
        row = [wins[skill, level] for level in range(1, len(names) + 1)]
        share = 100 * sum(row) / (options.seeds * len(names))
        print(f"{skill:<5}  " + "".join(f"{count:>8}" for count in row) + f"   {share:4.0f}%")


if __name__ == "__main__":
    main()
