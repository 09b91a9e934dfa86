#!/usr/bin/env bash
# Peer comparison: each speed and memory goal of the engine measured side by side in one run, on
# the same data, cache warm, the minimum of several runs: the formatted and the raw listing of one
# folder of 101,000 entries against the syscall floor, a folder of 1,000 entries (process start),
# the CPU time of the raw listing (and its wall time on two CPUs), peak memory at 1,000,000 rows,
# the window until its first paint, and the tree opening a folder of 10,000 subfolders against
# find; then the recursive folder report (`vexlor-cli report --recurse`) of the 500,000-entry
# tree beside the recursive floor and `tree -a -s -D`. Then the version reader's peer script,
# when it is there.
#
# usage: bench/peer.sh [-q] [-s SHARED] [-c VEXLOR_CLI] [-r RUNS] [DATASET_DIR]
#   -q           quick: 3 runs per command; no million-row folder (memory row), folder report or
#                version reader
#   SHARED       folder holding floor.c and make-dataset.sh (default: ../shared/bench beside the repo)
#   VEXLOR_CLI   the command-line build to measure (default: build/bin/vexlor-cli, built by ./test.sh);
#                the window, vexlorv3, is taken from the same folder
#   RUNS         hyperfine runs per command (default 10; 3 warm-up runs come first; ten times as
#                many for the commands of the 1,000-entry folder, which take a few milliseconds)
#   DATASET_DIR  where the dataset lives (default /tmp/perfdata); generated when flat/ is missing
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/.." && pwd)"
shared="$repo/../shared/bench"
# A worktree sits apart from the main checkout: the shared folder is beside the main one.
if [ ! -d "$shared" ] && common="$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir 2>/dev/null)"; then
    shared="$(dirname "$(dirname "$common")")/shared/bench"
fi
cli="$repo/build/bin/vexlor-cli"
runs=10
quick=0

while getopts "qs:c:r:h" opt; do
    case "$opt" in
    q) quick=1; runs=3 ;;
    s) shared="$OPTARG" ;;
    c) cli="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    *) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
data="${1:-/tmp/perfdata}"

die() { echo "peer.sh: $*" >&2; exit 1; }

[ -f "$shared/floor.c" ] || die "no floor.c in $shared (pass -s SHARED)"
[ -x "$cli" ] || die "no $cli (run ./test.sh first, or pass -c VEXLOR_CLI)"
cli="$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")"
window="$(dirname "$cli")/vexlorv3"

# Debian packages the comparison needs; installed with apt-get when missing, and said so.
install_package() {
    echo "peer.sh: $1 is missing; installing it with apt-get" >&2
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y "$1" >/dev/null || die "could not install $1"
}
command -v hyperfine >/dev/null 2>&1 || install_package hyperfine
command -v tree >/dev/null 2>&1 || install_package tree
[ -x /usr/bin/time ] || install_package time

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

gcc -O2 -o "$work/floor" "$shared/floor.c" || die "floor.c does not build"
floor="$work/floor"

if [ ! -d "$data/flat" ]; then
    echo "peer.sh: generating the dataset in $data (about 35 s and 1.6 GB of disk)" >&2
    bash "$shared/make-dataset.sh" "$data" >&2
fi
flat="$data/flat"
entries=$(find "$flat" -mindepth 1 -maxdepth 1 | wc -l)

# The smaller fixtures live in the temporary folder, made once for the whole run: 1,000 files;
# 10,000 subfolders, each with a subfolder and a file; in full mode 1,000,000 empty files, one
# level further down: the tree opening tenk/ probes the subfolders of every folder above it, and
# a probe reads a folder without subfolders to its end, which for million/ would be timed too.
python3 - "$work" "$quick" <<'PYEOF'
import os, sys
work, quick = sys.argv[1], sys.argv[2] == "1"
small = os.path.join(work, "small")
os.mkdir(small)
for i in range(1000):
    with open(os.path.join(small, "file%04d.%s" % (i, ("txt", "dll", "log", "dat")[i % 4])), "w") as f:
        f.write("x" * (i % 97))
tenk = os.path.join(work, "tenk")
os.mkdir(tenk)
for i in range(10000):
    d = os.path.join(tenk, "folder%05d" % i)
    os.mkdir(d)
    os.mkdir(os.path.join(d, "sub"))
    open(os.path.join(d, "file.txt"), "w").close()
if not quick:
    million = os.path.join(work, "big", "million")
    os.makedirs(million)
    for i in range(1000000):
        os.close(os.open(os.path.join(million, "entry%07d.%s" % (i, ("txt", "dll", "log", "dat", "exe")[i % 5])),
                         os.O_CREAT | os.O_WRONLY, 0o644))
PYEOF
small="$work/small"
tenk="$work/tenk"

echo "flat/: $entries entries in $flat; $runs runs per command ($((runs * 10)) for the 1,000 entries) after 3 warm-up runs; output to /dev/null"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# time_commands NAME.json NAME1 COMMAND1 NAME2 COMMAND2 ...: hyperfine without a shell between,
# RUNS runs each (or COMMAND_RUNS when set).
time_commands() {
    local json="$1"; shift
    local args=()
    while [ $# -gt 0 ]; do args+=(-n "$1" "$2"); shift 2; done
    hyperfine -N --warmup 3 --runs "${COMMAND_RUNS:-$runs}" --style basic --export-json "$work/$json" "${args[@]}" \
        >"$work/hyperfine.log" 2>&1 || { cat "$work/hyperfine.log" >&2; die "hyperfine failed"; }
}

time_commands flat.json \
    "list --formatted" "$cli list --formatted --sort Name $flat" \
    "list" "$cli list $flat" \
    "floor -p" "$floor -p $flat" \
    "find -printf" "find $flat -mindepth 1 -maxdepth 1 -printf '%f %s %T@ %A@ %C@ %m\n'" \
    "ls -la" "ls -la $flat"
# Commands of a few milliseconds: ten times the runs, so the minimum of each is as settled as the
# minimum of the long ones (a busy moment of the machine costs them a larger share).
COMMAND_RUNS=$((runs * 10)) time_commands small.json \
    "list (1,000)" "$cli list $small" \
    "start only" "$cli --help" \
    "floor -p (1,000)" "$floor -p $small"
time_commands two.json \
    "list, 2 CPUs" "taskset -c 0,1 $cli list $flat" \
    "floor -p, 2 CPUs" "taskset -c 0,1 $floor -p $flat"
time_commands tree.json \
    "tree (10,000)" "$cli tree $tenk" \
    "find -type d" "find $tenk -mindepth 1 -maxdepth 2 -type d"

# The window until its first paint of the start folder, under a display of its own.
if [ -x "$window" ] && "$window" --help | grep -q -- --quit-after-load; then
    command -v xvfb-run >/dev/null 2>&1 || install_package xvfb
    export VEXLOR_HOME="$work/home"
    mkdir -p "$VEXLOR_HOME"
    xvfb-run -a -s '-screen 0 1280x800x24' \
        hyperfine -N --warmup 3 --runs "$runs" --style basic --export-json "$work/window.json" \
        -n "window" "$window -platform xcb --quit-after-load $flat" -n "list (window)" "$cli list $flat" \
        >"$work/hyperfine.log" 2>&1 || { cat "$work/hyperfine.log" >&2; die "hyperfine under xvfb-run failed"; }
fi

# Peak memory (maximum resident set) at 1,000,000 rows.
peak() { /usr/bin/time -f %M "$@" >/dev/null 2>"$work/time.log" || die "$* failed"; tail -1 "$work/time.log"; }
if [ "$quick" -eq 0 ]; then
    million="$work/big/million"
    {
        echo "list --formatted $(peak "$cli" list --formatted --sort Name "$million")"
        echo "list $(peak "$cli" list "$million")"
        echo "ls -la $(peak ls -la "$million")"
        if [ -f "$work/window.json" ]; then
            echo "window $(xvfb-run -a -s '-screen 0 1280x800x24' \
                /usr/bin/time -f %M "$window" -platform xcb --quit-after-load "$million" 2>&1 >/dev/null | tail -1)"
        fi
    } >"$work/memory.txt"
fi

python3 - "$work" "$entries" <<'PYEOF'
import json, os, sys
work, entries = sys.argv[1], int(sys.argv[2])
runs = {}
for name in ("flat", "small", "two", "tree", "window"):
    path = os.path.join(work, name + ".json")
    if os.path.exists(path):
        for r in json.load(open(path))["results"]:
            runs[r["command"]] = r

print("%-18s %10s %10s %10s %12s" % ("command", "min ms", "mean ms", "cpu ms", "entries/s"))
for name, r in runs.items():
    count = 1000 if "1,000" in name else 10000 if "10,000" in name else entries
    cpu = (r["user"] + r["system"]) * 1e3
    print("%-18s %10.1f %10.1f %10.1f %12.0f" % (name, r["min"] * 1e3, r["mean"] * 1e3, cpu, count / r["min"]))

def ratio(a, b, key="min"):
    if a not in runs or b not in runs:
        return None
    if key == "cpu":
        return (runs[a]["user"] + runs[a]["system"]) / (runs[b]["user"] + runs[b]["system"])
    return runs[a][key] / runs[b][key]

rows = [
    ("list --formatted --sort Name, 101k", ratio("list --formatted", "floor -p"), "x floor wall", 1.1),
    ("list of 1,000 entries", ratio("list (1,000)", "floor -p (1,000)"), "x floor wall", 2.0),
    ("raw list CPU (user+sys)", ratio("list", "floor -p", "cpu"), "x floor CPU", 1.3),
    ("raw list wall on 2 CPUs", ratio("list, 2 CPUs", "floor -p, 2 CPUs"), "x floor wall", 1.0),
    ("window to first paint, 101k", ratio("window", "list (window)"), "x vexlor-cli list", 1.5),
    ("tree, 10,000 subfolders", ratio("tree (10,000)", "find -type d"), "x find", 1.0),
]
print()
print("%-36s %8s  %-18s %6s  %s" % ("goal", "ratio", "of", "goal", "met"))
for name, value, unit, goal in rows:
    if value is None:
        print("%-36s %8s  %-18s %6.2f  (not measured)" % (name, "-", unit, goal))
    else:
        print("%-36s %8.2f  %-18s %6.2f  %s" % (name, value, unit, goal, "yes" if value <= goal else "no"))

memory = os.path.join(work, "memory.txt")
if os.path.exists(memory):
    peaks = {}
    for line in open(memory):
        name, _, kb = line.strip().rpartition(" ")
        peaks[name] = int(kb) / 1024
    print()
    print("peak memory, 1,000,000 entries: " + ", ".join("%s %.0f MB" % (n, m) for n, m in peaks.items()))
    for name, goal in (("list --formatted", 160), ("window", 200)):
        if name in peaks:
            print("%-36s %8.0f  %-18s %6d  %s" % (name + " peak", peaks[name], "MB", goal,
                                                   "yes" if peaks[name] <= goal else "no"))
PYEOF

# The table of one hyperfine run: minimum, mean, entries per second and the ratio to the floor.
table() {
    python3 - "$1" "$2" "$3" <<'PYEOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
entries = int(sys.argv[2])
floor = next(r["min"] for r in results if r["command"] == sys.argv[3])
print("%-26s %10s %10s %12s %9s" % ("command", "min ms", "mean ms", "entries/s", "x floor"))
for r in results:
    print("%-26s %10.1f %10.1f %12.0f %9.2f" % (r["command"], r["min"] * 1e3, r["mean"] * 1e3,
                                                  entries / r["min"], r["min"] / floor))
PYEOF
}

# The folder report: every entry of the tree stat'ed, formatted and printed, a block per folder.
tree_dir="$data/tree"
if [ "$quick" -eq 0 ] && [ -d "$tree_dir" ]; then
    tree_entries=$(find "$tree_dir" -mindepth 1 | wc -l)
    echo
    echo "tree/: $tree_entries entries in $tree_dir; folder report beside the recursive floor and tree(1)"
    time_commands report.json \
        "vexlor-cli report --recurse" "$cli report --recurse $tree_dir" \
        "floor -r -p" "$floor -r -p $tree_dir" \
        "tree -a -s -D" "tree -a -s -D $tree_dir"
    table "$work/report.json" "$tree_entries" "floor -r -p"
fi

# The version reader's peers live in their own script; run it when it is there.
if [ "$quick" -eq 0 ] && [ -f "$here/peer_version.py" ]; then
    echo
    echo "vexlor-cli version over the PE corpus (bench/peer_version.py):"
    # Debian's pefile lives beside Debian's python, which need not be the first python3 on PATH.
    python=""
    for candidate in /usr/bin/python3 python3; do
        if "$candidate" -c "import pefile" 2>/dev/null; then python="$candidate"; break; fi
    done
    if [ -z "$python" ]; then
        install_package python3-pefile
        python=/usr/bin/python3
    fi
    "$python" "$here/peer_version.py" --cli "$cli" --compare || echo "peer_version.py reported differences" >&2
fi
