#!/usr/bin/env python3
"""Checks the include structure of the program's sources.

Layers, bottom to top: rtl, calc, platform/system, platform/forms, platform/{controls, grid,
chart}, platform/application, ui, app. A unit (a header with its source) includes only units
of its own layer or of layers below; no units include each other, directly or around a
circle; rtl and calc include no Qt header. Prints every breach and exits 1 if there is one.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYERS = {
    "rtl": 0,
    "calc": 1,
    "platform/system": 2,
    "platform/forms": 3,
    "platform/controls": 4,
    "platform/grid": 4,
    "platform/chart": 4,
    "platform/application": 5,
    "ui": 6,
    "app": 7,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def layer_of(path):
    folder = os.path.dirname(path)
    while folder:
        if folder in LAYERS:
            return folder
        folder = os.path.dirname(folder)
    return None


def main():
    units = {}  # unit -> set of included units
    problems = []
    for top in ("rtl", "calc", "platform", "ui", "app"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), ROOT)
                unit = os.path.splitext(path)[0]
                layer = layer_of(path)
                if layer is None:
                    problems.append(f"{path}: in no known layer")
                    continue
                with open(os.path.join(ROOT, path), encoding="utf-8") as source:
                    text = source.read()
                deps = units.setdefault(unit, set())
                for kind, included in INCLUDE.findall(text):
                    if kind == "<":
                        if LAYERS[layer] <= LAYERS["calc"] and re.match(r"Q[A-Za-z]", included):
                            problems.append(f"{path}: {layer} includes the Qt header <{included}>")
                        continue
                    other = os.path.splitext(included)[0]
                    other_layer = layer_of(included)
                    if other_layer is None:
                        continue  # generated files such as the moc's
                    if LAYERS[other_layer] > LAYERS[layer]:
                        problems.append(f"{path}: {layer} includes {included} from {other_layer} above it")
                    if other != unit:
                        deps.add(other)

    # Circles among units: depth-first search with colours.
    state = {}
    stack = []

    def visit(unit):
        state[unit] = "open"
        stack.append(unit)
        for other in sorted(units.get(unit, ())):
            if state.get(other) == "open":
                circle = stack[stack.index(other):] + [other]
                problems.append("include circle: " + " -> ".join(circle))
            elif other not in state:
                visit(other)
        stack.pop()
        state[unit] = "done"

    for unit in sorted(units):
        if unit not in state:
            visit(unit)

    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"layers: {len(units)} units, no include circle, no include upwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
