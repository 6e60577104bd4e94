#!/usr/bin/env python3
"""Where the browser edition's weight lies: matka.wasm's size raw and
gzipped at level 9 (by node's zlib, as bench/web_bench.js weighs the page,
where node is found), its sections, and its heaviest functions by code size,
named from the symbol map the web build writes beside it (matka.js.symbols)
or from the module's own name section, and grouped by where they come from.

    bench/wasm_size.py [WASM [SYMBOL_MAP]] [--top N] [--compare OTHER.wasm [OTHER_MAP]]

WASM defaults to build-web/wasm/matka.wasm (tools/web-build.sh), its map to
the .js.symbols beside it.

With --compare the two modules are listed side by side by function name
(which functions grew, shrank, came or went), so that what a change costs
can be read off one table.
"""
import argparse
import collections
import gzip
import os
import re
import subprocess
import sys

SECTION_NAMES = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory",
                 6: "global", 7: "export", 8: "start", 9: "element", 10: "code", 11: "data",
                 12: "datacount"}


def leb(data, pos):
    result = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return result, pos


def read_name(data, pos):
    length, pos = leb(data, pos)
    return data[pos:pos + length].decode("utf-8", "replace"), pos + length


class Module:
    def __init__(self, path, symbol_map=None):
        self.data = open(path, "rb").read()
        if self.data[:4] != b"\0asm":
            sys.exit(f"{path}: not a WebAssembly module")
        self.sections = []  # (name, size)
        self.imported_functions = 0
        self.bodies = []  # sizes of the defined functions' bodies, in index order
        self.names = {}
        pos = 8
        while pos < len(self.data):
            kind = self.data[pos]
            size, body = leb(self.data, pos + 1)
            end = body + size
            name = SECTION_NAMES.get(kind, str(kind))
            if kind == 0:
                custom, inner = read_name(self.data, body)
                name = f"custom:{custom}"
                if custom == "name":
                    self._read_names(inner, end)
            elif kind == 2:
                self._count_imports(body)
            elif kind == 10:
                self._read_code(body)
            self.sections.append((name, end - pos))
            pos = end
        if symbol_map:
            for line in open(symbol_map, encoding="utf-8", errors="replace"):
                index, _, symbol = line.rstrip("\n").partition(":")
                if index.isdigit():
                    self.names[int(index)] = unescape(symbol)

    def _count_imports(self, pos):
        count, pos = leb(self.data, pos)
        for _ in range(count):
            _, pos = read_name(self.data, pos)
            _, pos = read_name(self.data, pos)
            kind = self.data[pos]
            pos += 1
            if kind == 0:
                self.imported_functions += 1
                _, pos = leb(self.data, pos)
            elif kind == 1:
                pos += 1
                flags, pos = leb(self.data, pos)
                _, pos = leb(self.data, pos)
                if flags & 1:
                    _, pos = leb(self.data, pos)
            elif kind == 2:
                flags, pos = leb(self.data, pos)
                _, pos = leb(self.data, pos)
                if flags & 1:
                    _, pos = leb(self.data, pos)
            elif kind == 3:
                pos += 2

    def _read_code(self, pos):
        count, pos = leb(self.data, pos)
        for _ in range(count):
            size, body = leb(self.data, pos)
            self.bodies.append(body + size - pos)
            pos = body + size

    def _read_names(self, pos, end):
        while pos < end:
            kind = self.data[pos]
            size, body = leb(self.data, pos + 1)
            if kind == 1:
                count, inner = leb(self.data, body)
                for _ in range(count):
                    index, inner = leb(self.data, inner)
                    name, inner = read_name(self.data, inner)
                    self.names[index] = unescape(name)
            pos = body + size

    def functions(self):
        """(name, size) of every defined function."""
        result = []
        for i, size in enumerate(self.bodies):
            index = self.imported_functions + i
            result.append((self.names.get(index, f"${index}"), size))
        return result


def gzipped_size(data):
    """Level 9 as node's zlib packs it (the page's weight in bench/web_bench.js);
    Python's zlib packs the same bytes about 2 % smaller."""
    try:
        out = subprocess.run(["node", "-e", "let b=[];process.stdin.on('data',d=>b.push(d)).on('end',()=>"
                              "console.log(require('zlib').gzipSync(Buffer.concat(b),{level:9}).length))"],
                             input=data, capture_output=True, check=True).stdout
        return int(out), "node"
    except (OSError, subprocess.CalledProcessError, ValueError):
        return len(gzip.compress(data, 9)), "python"


def unescape(name):
    """Emscripten writes the characters a wasm name may not hold as \\XX."""
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)


def demangle(names):
    try:
        import subprocess
        out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True,
                             check=True).stdout.split("\n")
        return dict(zip(names, out))
    except (OSError, subprocess.CalledProcessError):
        return {name: name for name in names}


def group(name):
    """The part of the program or the library a (demangled) function comes from."""
    owner = re.match(r"^(?:[\w:]+ )?(matka|std|__cxxabiv1|__cxa\w*)\b", name)
    if owner and owner.group(1) == "matka":
        return "the game's own code (matka::)"
    if owner and owner.group(1) == "std":
        return "libc++ (std::)"
    if owner:
        return "libc++abi"
    if name.startswith("$") or name.startswith("byn$") or name.startswith("dynCall") or name.startswith("asyncify"):
        return "made by the linker (unnamed, asyncify, dynCall)"
    return "libc, compiler-rt and the rest"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("wasm", nargs="?", default="build-web/wasm/matka.wasm")
    parser.add_argument("symbol_map", nargs="?")
    parser.add_argument("--top", type=int, default=40)
    parser.add_argument("--compare", nargs="+", metavar=("OTHER", "OTHER_MAP"))
    args = parser.parse_args()

    symbol_map = args.symbol_map
    if symbol_map is None and os.path.exists(os.path.splitext(args.wasm)[0] + ".js.symbols"):
        symbol_map = os.path.splitext(args.wasm)[0] + ".js.symbols"
    module = Module(args.wasm, symbol_map)
    packed, packer = gzipped_size(module.data)
    print(f"{args.wasm}: {len(module.data)} bytes, {packed} gzipped ({packed / 1000:.1f} KB, {packer}'s zlib)")
    print("\nsections:")
    for name, size in module.sections:
        print(f"  {size:8d}  {name}")

    functions = module.functions()
    names = demangle([name for name, _ in functions])
    groups = collections.Counter()
    for name, size in functions:
        groups[group(names[name])] += size
    print(f"\ncode by part ({len(functions)} functions):")
    for name, size in groups.most_common():
        print(f"  {size:8d}  {name}")
    print(f"\nthe {args.top} largest functions:")
    for name, size in sorted(functions, key=lambda f: -f[1])[:args.top]:
        print(f"  {size:8d}  {names[name][:150]}")

    if args.compare:
        other = Module(args.compare[0], args.compare[1] if len(args.compare) > 1 else None)
        other_packed, _ = gzipped_size(other.data)
        print(f"\n{args.compare[0]}: {len(other.data)} bytes, {other_packed} gzipped "
              f"({other_packed / 1000:.1f} KB)")
        mine = collections.Counter()
        for name, size in functions:
            mine[names[name]] += size
        other_functions = other.functions()
        other_names = demangle([name for name, _ in other_functions])
        theirs = collections.Counter()
        for name, size in other_functions:
            theirs[other_names[name]] += size
        changes = [(mine[n] - theirs[n], n) for n in set(mine) | set(theirs) if mine[n] != theirs[n]]
        print(f"\nthe {args.top} largest differences (this module minus the other's, bytes):")
        for delta, name in sorted(changes, key=lambda c: -abs(c[0]))[:args.top]:
            print(f"  {delta:+8d}  {mine[name]:7d} {theirs[name]:7d}  {name[:130]}")


if __name__ == "__main__":
    main()
