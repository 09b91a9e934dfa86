#!/usr/bin/env python3
"""Peer comparison for the version reader: Python's pefile (Debian python3-pefile) over the
same corpus as bench_version, in files per second, and a check that `vexlor-cli version`
reports the same fixed versions, translations, item names and values.

usage: bench/peer_version.py [--cli build/bin/vexlor-cli] [--compare] [FOLDER ...]
Default folders: Wine's PE libraries and tests/data.
"""
import argparse
import os
import subprocess
import sys
import time

try:
    import pefile
except ImportError:
    sys.exit("pefile is not installed (apt-get install python3-pefile)")

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT = ["/usr/lib/x86_64-linux-gnu/wine/x86_64-windows", "/usr/lib/x86_64-linux-gnu/wine/i386-windows",
           os.path.join(HERE, "..", "tests", "data")]


def corpus(folders):
    files = []
    for folder in folders:
        if os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                path = os.path.join(folder, name)
                if name.lower().endswith((".exe", ".dll")) and os.path.isfile(path):
                    files.append(path)
    return files


def pefile_info(path):
    """What pefile reads: fixed versions, translations, the first string table."""
    try:
        pe = pefile.PE(path, fast_load=True)
        pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    except pefile.PEFormatError:
        return None
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        return None
    # Files with one version resource per language: pefile reads them all, in directory order;
    # compare with the one the Windows loader picks (neutral, then US English, then the first).
    index = 0
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == 16 and entry.directory.entries:
            names = entry.directory.entries
            name = next((n for n in names if n.id == 1), names[0])
            languages = [l.id for l in name.directory.entries]
            for wanted in (0, 0x409):
                if wanted in languages:
                    index = languages.index(wanted)
                    break
    if index >= len(pe.VS_FIXEDFILEINFO):
        index = 0
    f = pe.VS_FIXEDFILEINFO[index]
    part = lambda ms, ls: "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    info = {"file": part(f.FileVersionMS, f.FileVersionLS), "product": part(f.ProductVersionMS, f.ProductVersionLS),
            "translations": [], "tables": []}
    file_info = getattr(pe, "FileInfo", [])
    for entry in file_info[index:index + 1]:
        for item in entry:
            for var in getattr(item, "Var", []):
                words = var.entry.get(b"Translation")
                if words:
                    info["translations"] += [tuple(int(w, 16) for w in words.split())]
            for table in getattr(item, "StringTable", []):
                info["tables"].append((table.LangID.decode().upper(),
                                       [(k.decode("utf-8", "replace"), v.decode("utf-8", "replace"))
                                        for k, v in table.entries.items()]))
    return info


def cli_items(cli, path):
    out = subprocess.run([cli, "version", path], capture_output=True, text=True)
    if out.returncode != 0:
        return None
    unescape = lambda s: s.replace("\\t", "\t").replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\")
    rows = [line.split("\t", 2) for line in out.stdout.splitlines()]
    return [(unescape(r[1]), unescape(r[2])) for r in rows]


def expected_values(info):
    """The reader looks values up under the first translation's table, else 040904E4."""
    tables = dict(info["tables"])
    wanted = "%04X%04X" % info["translations"][0] if info["translations"] else ""
    for key in (wanted, "040904E4"):
        if key in tables:
            return dict(tables[key])
    return {}


def compare(cli, files):
    checked = mismatches = 0
    for path in files:
        info = pefile_info(path)
        items = cli_items(cli, path)
        if info is None or items is None:
            if (info is None) != (items is None):
                mismatches += 1
                print("presence differs:", path, "pefile" if info else "vexlor")
            continue
        checked += 1
        problems = []
        if items[1][1] != info["file"] or items[2][1] != info["product"]:
            problems.append("fixed %s/%s vs %s/%s" % (items[1][1], items[2][1], info["file"], info["product"]))
        if len(info["translations"]) > 1 and not items[5][0].endswith("s"):
            problems.append("translation count")
        names = [n for n, _ in items[7:]]
        first = [k for k, _ in info["tables"][0][1]] if info["tables"] else []
        if names[:len(first)] != first:
            problems.append("names %s vs %s" % (names[:5], first[:5]))
        values = expected_values(info)
        for name, value in items[7:]:
            if name in values and values[name].split("\0")[0] != value:
                problems.append("value of %s: %r vs %r" % (name, value, values[name]))
        if problems:
            mismatches += 1
            print(path, "; ".join(problems[:3]))
    print("compared %d files with version information, %d mismatches" % (checked, mismatches))
    return mismatches == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "bin", "vexlor-cli"))
    parser.add_argument("--compare", action="store_true")
    parser.add_argument("folders", nargs="*", default=DEFAULT)
    args = parser.parse_args()
    files = corpus(args.folders)
    if not files:
        sys.exit("no corpus")
    rounds = 3
    start = time.perf_counter()
    with_info = 0
    for _ in range(rounds):
        with_info = sum(pefile_info(f) is not None for f in files)
    elapsed = time.perf_counter() - start
    print("pefile %s: %d files, %d with version information, %.0f files/s"
          % (pefile.__version__, len(files), with_info, rounds * len(files) / elapsed))
    if args.compare:
        return 0 if compare(args.cli, files) else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
