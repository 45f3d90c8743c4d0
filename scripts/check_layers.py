#!/usr/bin/env python3
"""Holds every include of src/ and server/ to the layers.

Usage: check_layers.py [CHECKOUT STAMP LAYER...]

LAYER lists the layers of src/ lowest first, as CMakeLists.txt links them: each may include itself
and those before it. The contracts (net/protocol/, config/schema/, made from .proto files) stand
just above engine, so every game layer and the local server may include them. The server may
include only base, the contracts and itself, and only app, which starts it, includes the server.

An upward include fails the build, naming the file, the include and the rule; there are no
exceptions. STAMP is touched when all is well. Without arguments it checks the checkout it stands
in, with the layers that CMakeLists.txt lists, and touches no stamp.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
CONTRACTS = ("net/protocol/", "config/schema/")


def layers_of(checkout):
    """base, engine and the game's layers, as CMakeLists.txt sets them."""
    with open(os.path.join(checkout, "CMakeLists.txt"), encoding="utf-8") as lists:
        game = re.search(r"set\(game_layers ([^)]*)\)", lists.read()).group(1).split()
    return ["base", "engine", *game]


def main():
    if len(sys.argv) > 1:
        checkout, stamp, *layers = sys.argv[1:]
    else:
        checkout = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        stamp, layers = None, layers_of(checkout)
    below = {}  # what each layer may include, itself aside
    for index, layer in enumerate(layers):
        below[layer] = set(layers[:index]) | ({"contracts"} if index > 1 else set())
    below["server"] = {"base", "contracts"}
    below["app"].add("server")

    def rule(layer):
        allowed = [name for name in layers + ["contracts"] if name in below[layer]]
        return f"{layer} may include only {', '.join(allowed) or 'nothing else of ours'}"

    failures = []
    for top in ("src", "server"):
        for folder, _, names in os.walk(os.path.join(checkout, top)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp", ".inc")):
                    continue
                path = os.path.join(folder, name)
                source = os.path.relpath(path, checkout)
                parts = source.split("/")
                layer = "server" if top == "server" else parts[1]
                if layer not in below:
                    continue
                with open(path, encoding="utf-8", errors="replace") as lines:
                    for number, line in enumerate(lines, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        # The compiler looks beside the including file first.
                        if os.path.exists(os.path.join(folder, included)):
                            continue
                        if included.startswith(CONTRACTS):
                            target = "contracts"
                        else:
                            target = included.split("/", 1)[0]
                            if target not in below and target != "server":
                                continue  # a system or library header
                        if target == layer or target in below[layer]:
                            continue
                        failures.append(f'{source}:{number}: includes "{included}", but {rule(layer)}.')

    if failures:
        print("\n".join(failures), file=sys.stderr)
        print(
            "A lower layer that needs a higher one declares a narrow interface of its own, which the "
            "higher layer fills at boot (docs/architecture.md, \"Layers\").",
            file=sys.stderr,
        )
        return 1
    if stamp:
        with open(stamp, "w", encoding="utf-8"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
