#!/usr/bin/env python3
"""Runs every scene generator of this folder in a copy of the data they read
and write, and names each committed file that a run writes otherwise: no
committed scene or prefab may drift from the generator that writes it.
Exits 1 when one does (or a generator fails), 0 when all match.

    python3 tools/scenes/check_generated.py
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
# What the generators read or write, below the repository root.
COPIED = ["tools", "scenes", "prefabs", "assets", os.path.join("tests", "data")]


def generators():
    for name in sorted(os.listdir(HERE)):
        if not name.endswith(".py") or name == os.path.basename(__file__):
            continue
        with open(os.path.join(HERE, name)) as f:
            if 'if __name__ == "__main__":' in f.read():
                yield name


def main():
    faults = []
    with tempfile.TemporaryDirectory() as copy:
        for folder in COPIED:
            shutil.copytree(os.path.join(ROOT, folder), os.path.join(copy, folder))
        for name in generators():
            run = subprocess.run([sys.executable, os.path.join(copy, "tools", "scenes", name)], cwd=copy,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                faults.append("%s failed:\n%s" % (name, run.stderr))
                continue
            written = [line[len("wrote "):].strip() for line in run.stdout.splitlines() if line.startswith("wrote ")]
            if not written:
                faults.append("%s wrote nothing" % name)
            for relative in map(os.path.normpath, written):
                committed = os.path.join(ROOT, relative)
                if not os.path.exists(committed):
                    faults.append("%s writes %s, which is not committed" % (name, relative))
                elif not filecmp.cmp(os.path.join(copy, relative), committed, shallow=False):
                    faults.append("%s writes %s otherwise than it is committed" % (name, relative))
    for fault in faults:
        print(fault)
    if not faults:
        print("every generated file is as committed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
