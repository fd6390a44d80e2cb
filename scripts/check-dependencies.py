#!/usr/bin/env python3
"""Checks that every library of engine/, sdk/ and game/ declares exactly the
libraries its files include: an include from an undeclared library, or a
declared library that no file includes, is an error naming where.
--used also prints the libraries each one includes."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LISTS = ["engine/CMakeLists.txt", "sdk/CMakeLists.txt", "game/CMakeLists.txt"]
# Above the engine, the engine's folders are one library.
ENGINE_LAYER = "brimble_engine"
MODULE = re.compile(r"brimble_module\((\w+)(.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def modules():
    found = {}
    for lists in LISTS:
        text = open(os.path.join(ROOT, lists)).read()
        for match in MODULE.finditer(text):
            words = match.group(2).split()
            name, folder, deps, key = match.group(1), None, [], None
            for word in words:
                if word in ("DIR", "DEPS", "EXCLUDE"):
                    key = word
                elif key == "DIR":
                    folder = word
                elif key == "DEPS":
                    deps.append(word)
            line = text[: match.start()].count("\n") + 1
            found[name] = {"dir": folder.rstrip("/") + "/", "deps": deps, "where": f"{lists}:{line}"}
    return found


def owner(path, mods, own):
    """The library an include path belongs to, as its includer declares it."""
    if path.startswith("engine/") and not own["dir"].startswith("engine/"):
        return ENGINE_LAYER
    for name, mod in mods.items():
        if path.startswith(mod["dir"]):
            return name
    return None


def main():
    mods = modules()
    ours = set(mods) | {ENGINE_LAYER}
    show_used = "--used" in sys.argv[1:]
    errors = []
    for name, mod in sorted(mods.items()):
        used = set()
        folder = os.path.join(ROOT, mod["dir"])
        for base, dirs, files in os.walk(folder):
            dirs[:] = sorted(d for d in dirs if d != "fuzz")
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, file)
                rel = os.path.relpath(path, ROOT)
                for number, text in enumerate(open(path, encoding="utf-8"), 1):
                    match = INCLUDE.match(text)
                    if not match:
                        continue
                    target = owner(match.group(1), mods, mod)
                    if target is None or target == name:
                        continue
                    used.add(target)
                    if target not in mod["deps"]:
                        errors.append(f"{rel}:{number}: includes {match.group(1)} of {target}, "
                                      f"which {name} does not declare ({mod['where']})")
        if show_used:
            print(f"{name}: {' '.join(sorted(used))}")
        for dep in mod["deps"]:
            if dep in ours and dep not in used:
                errors.append(f"{mod['where']}: {name} declares {dep}, which none of its files includes")
    for error in errors:
        print(error)
    print(f"dependencies: {len(mods)} libraries, {len(errors)} errors")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
