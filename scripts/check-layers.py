#!/usr/bin/env python3
"""Fails when a runtime layer includes a header of a layer above it.

Reads every #include "x/..." in runtime/<layer>/** and sdk/**, takes x as the
included layer and reports each include of a higher one as
  file:line: <layer> includes <higher layer> ("x/...")
The order, lowest first: sdk (its headers are included as "quillon/...") <
platform < core < startup < files < ui < controls < menus. What sits above
the layers (runtime/program, the umbrella's runtime/*.cpp, app) may include
anything; tests are not checked. An include whose first component names no
layer (a header beside the file, a system header) is not a layer's.

scripts/layer-exceptions.txt (under root) lists the upward includes still
being taken out, one "file included-layer" a line; each is accepted, and a
listed one that no longer occurs fails too, so the list only shrinks.

Usage: check-layers.py [root]   (root: the source tree, default: this one's)
"""
import os
import re
import sys

LAYERS = ["sdk", "platform", "core", "startup", "files", "ui", "controls", "menus"]
RANK = {name: rank for rank, name in enumerate(LAYERS)}
# The SDK's headers are included by their own folder's name.
INCLUDED_AS = {"quillon": "sdk"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z0-9_]+)/')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def included_layer(first_component):
    name = INCLUDED_AS.get(first_component, first_component)
    return name if name in RANK else None


def checked_files(root):
    """(layer, path) of every source file that belongs to a layer."""
    folders = [("sdk", os.path.join(root, "sdk"))]
    folders += [(layer, os.path.join(root, "runtime", layer)) for layer in LAYERS if layer != "sdk"]
    for layer, folder in folders:
        for directory, subdirectories, names in os.walk(folder):
            subdirectories.sort()
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield layer, os.path.join(directory, name)


def exceptions(root):
    path = os.path.join(root, "scripts", "layer-exceptions.txt")
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as listing:
        lines = (line.split("#", 1)[0].split() for line in listing)
        return {(fields[0], fields[1]) for fields in lines if len(fields) == 2}


def violations(root):
    for layer, path in checked_files(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = included_layer(match.group(1))
                if target and RANK[target] > RANK[layer]:
                    header = line.split('"')[1]
                    yield os.path.relpath(path, root).replace(os.sep, "/"), number, layer, target, header


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if not os.path.isdir(os.path.join(root, "runtime")):
        print(f"check-layers: no runtime/ under {root}", file=sys.stderr)
        return 2
    accepted = exceptions(root)
    found = []
    seen = set()
    for path, number, layer, target, header in violations(root):
        seen.add((path, target))
        if (path, target) not in accepted:
            found.append(f'{path}:{number}: {layer} includes {target} ("{header}")')
    for path, target in sorted(accepted - seen):
        found.append(f"scripts/layer-exceptions.txt: {path} no longer includes {target}: remove the line")
    for message in found:
        print(message)
    if found:
        print(f"check-layers: {len(found)} include(s) of a higher layer "
              f"(order: {' < '.join(LAYERS)})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
