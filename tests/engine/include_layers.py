#!/usr/bin/env python3
"""Checks that the engine's includes run only downward through its layers.

Layers, lowest first: base, numbers, functions, units, language. A file may
include headers of its own layer and of the layers below; functions/mpfr and
functions/arb, the bridges to binary numbers, may be included from functions/
and from each other alone; and no chain of includes comes back to the
file it started from. The build's include paths already keep a lower layer
from reaching a higher one; this also catches a path written with a folder in
it ("mpfr/...", "../language/...") and cycles inside one layer.
"""
import pathlib
import re
import sys

LAYERS = ["base", "numbers", "functions", "units", "language"]
BRIDGES = ["arb", "mpfr"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path, engine):
    parts = path.relative_to(engine).parts
    if len(parts) == 1:
        return len(LAYERS)  # the umbrella header above every layer
    return LAYERS.index(parts[0])


def resolve(name, including, engine):
    """Finds an include the way the build does: beside the file, then on the
    include path of the file's own layer and the layers below it."""
    candidates = [including.parent / name]
    top = layer_of(including, engine)
    candidates += [engine / LAYERS[i] / name for i in range(min(top + 1, len(LAYERS)))]
    if including.parent.name in BRIDGES + ["functions"]:
        candidates += [engine / "functions" / bridge / name for bridge in BRIDGES]
    for candidate in candidates:
        if candidate.is_file():
            return candidate.resolve()
    return None


def main(engine):
    engine = pathlib.Path(engine).resolve()
    files = sorted(p for p in engine.rglob("*") if p.suffix in (".h", ".cpp"))
    edges = {}
    faults = []
    for source in files:
        edges[source] = []
        for name in INCLUDE.findall(source.read_text(encoding="utf-8")):
            target = resolve(name, source, engine)
            where = f"{source.relative_to(engine)}: \"{name}\""
            if target is None:
                faults.append(f"{where} is not an engine header on this layer's path")
                continue
            edges[source].append(target)
            if layer_of(target, engine) > layer_of(source, engine):
                faults.append(f"{where} includes a higher layer")
            in_bridge = set(BRIDGES) & set(target.relative_to(engine).parts)
            if in_bridge and source.relative_to(engine).parts[0] != "functions":
                faults.append(f"{where} reaches the function layer's private binary folders")
    faults += cycles(edges, engine)
    for fault in faults:
        print(fault)
    print(f"{len(files)} files, {sum(map(len, edges.values()))} includes, {len(faults)} faults")
    return 1 if faults else 0


def cycles(edges, engine):
    state = {}
    found = []

    def visit(node, chain):
        state[node] = "open"
        for target in edges.get(node, []):
            if state.get(target) == "open":
                loop = chain[chain.index(target):] + [target]
                found.append("include cycle: " + " -> ".join(str(p.relative_to(engine)) for p in loop))
            elif target not in state:
                visit(target, chain + [target])
        state[node] = "done"

    for node in edges:
        if node not in state:
            visit(node, [node])
    return found


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
