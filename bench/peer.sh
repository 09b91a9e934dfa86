#!/usr/bin/env bash
# Peer comparison: how long `vexlor-cli list` takes over one folder of 101,000 entries beside the
# syscall floor and the usual command-line tools, on the same data in one run, cache warm, the
# minimum of several runs. Then the version reader's peer script, when it is there.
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

python3 - "$work/list.json" "$entries" <<'PYEOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
entries = int(sys.argv[2])
floor = next(r["min"] for r in results if r["command"] == "floor -p")
print("%-18s %10s %10s %12s %9s" % ("command", "min ms", "mean ms", "entries/s", "x floor"))
for r in results:
    print("%-18s %10.1f %10.1f %12.0f %9.2f" % (r["command"], r["min"] * 1e3, r["mean"] * 1e3,
                                                  entries / r["min"], r["min"] / floor))
PYEOF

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
