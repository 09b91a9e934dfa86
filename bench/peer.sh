#!/usr/bin/env bash
# Peer comparison: how long `vexlor-cli list` takes over one folder of 101,000 entries beside the
# syscall floor and the usual command-line tools, on the same data in one run, cache warm, the
# minimum of several runs; then the recursive folder report (`vexlor-cli report --recurse`) of
# the 500,000-entry tree beside the recursive floor and `tree -a -s -D`. Then the version
# reader's peer script, when it is there.
#
# usage: bench/peer.sh [-s SHARED] [-c VEXLOR_CLI] [-r RUNS] [DATASET_DIR]
#   SHARED       folder holding floor.c and make-dataset.sh (default: ../shared/bench beside the repo)
#   VEXLOR_CLI   the command-line build to measure (default: build/bin/vexlor-cli, built by ./test.sh)
#   RUNS         hyperfine runs per command (default 10; 3 warm-up runs come first)
#   DATASET_DIR  where the dataset lives (default /tmp/perfdata); generated when flat/ is missing
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/.." && pwd)"
shared="$repo/../shared/bench"
cli="$repo/build/bin/vexlor-cli"
runs=10

while getopts "s:c:r:h" opt; do
    case "$opt" in
    s) shared="$OPTARG" ;;
    c) cli="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    *) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
data="${1:-/tmp/perfdata}"

die() { echo "peer.sh: $*" >&2; exit 1; }

[ -f "$shared/floor.c" ] || die "no floor.c in $shared (pass -s SHARED)"
[ -x "$cli" ] || die "no $cli (run ./test.sh first, or pass -c VEXLOR_CLI)"
cli="$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")"

# Debian packages the comparison needs; installed with apt-get when missing, and said so.
install_package() {
    echo "peer.sh: $1 is missing; installing it with apt-get" >&2
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y "$1" >/dev/null || die "could not install $1"
}
command -v hyperfine >/dev/null 2>&1 || install_package hyperfine
command -v tree >/dev/null 2>&1 || install_package tree

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

gcc -O2 -o "$work/floor" "$shared/floor.c" || die "floor.c does not build"

if [ ! -d "$data/flat" ]; then
    echo "peer.sh: generating the dataset in $data (about 35 s and 1.6 GB of disk)" >&2
    bash "$shared/make-dataset.sh" "$data" >&2
fi
flat="$data/flat"
entries=$(find "$flat" -mindepth 1 -maxdepth 1 | wc -l)

echo "flat/: $entries entries in $flat; $runs runs per command after 3 warm-up runs; output to /dev/null"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
hyperfine --warmup 3 --runs "$runs" --style basic --export-json "$work/list.json" \
    -n "vexlor-cli list" "'$cli' list '$flat'" \
    -n "floor -p" "'$work/floor' -p '$flat'" \
    -n "find -printf" "find '$flat' -mindepth 1 -maxdepth 1 -printf '%f %s %T@ %A@ %C@ %m\n'" \
    -n "ls -la" "ls -la '$flat'" >"$work/hyperfine.log" 2>&1 || { cat "$work/hyperfine.log" >&2; die "hyperfine failed"; }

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
table "$work/list.json" "$entries" "floor -p"

# The folder report: every entry of the tree stat'ed, formatted and printed, a block per folder.
tree_dir="$data/tree"
if [ -d "$tree_dir" ]; then
    tree_entries=$(find "$tree_dir" -mindepth 1 | wc -l)
    echo
    echo "tree/: $tree_entries entries in $tree_dir; folder report beside the recursive floor and tree(1)"
    hyperfine --warmup 2 --runs "$runs" --style basic --export-json "$work/report.json" \
        -n "vexlor-cli report --recurse" "'$cli' report --recurse '$tree_dir'" \
        -n "floor -r -p" "'$work/floor' -r -p '$tree_dir'" \
        -n "tree -a -s -D" "tree -a -s -D '$tree_dir'" >"$work/hyperfine-report.log" 2>&1 ||
        { cat "$work/hyperfine-report.log" >&2; die "hyperfine failed on the report"; }
    table "$work/report.json" "$tree_entries" "floor -r -p"
fi

# The version reader's peers live in their own script; run it when it is there.
if [ -f "$here/peer_version.py" ]; then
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
