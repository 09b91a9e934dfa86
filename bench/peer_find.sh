#!/usr/bin/env bash
# Peer comparison of the search: `vexlor-cli find` over the 500,000-entry tree beside find(1) and
# fd (all threads and one), and the content search over the 400 MiB content set beside ripgrep
# (all threads and one) and grep -r, on the same data in one run, cache warm, the minimum of
# several runs, with the ratio of each command to the peer named in the table.
#
# usage: bench/peer_find.sh [-s SHARED] [-c VEXLOR_CLI] [-r RUNS] [DATASET_DIR]
#   SHARED       folder holding make-dataset.sh (default: ../shared/bench beside the repo)
#   VEXLOR_CLI   the command-line build to measure (default: build/bin/vexlor-cli)
#   RUNS         hyperfine runs per command (default 5; 2 warm-up runs come first)
#   DATASET_DIR  where the dataset lives (default /tmp/perfdata); generated when tree/ is missing
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/.." && pwd)"
shared="$repo/../shared/bench"
cli="$repo/build/bin/vexlor-cli"
runs=5

while getopts "s:c:r:h" opt; do
    case "$opt" in
    s) shared="$OPTARG" ;;
    c) cli="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    *) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
data="${1:-/tmp/perfdata}"

die() { echo "peer_find.sh: $*" >&2; exit 1; }
[ -x "$cli" ] || die "no $cli (run ./test.sh first, or pass -c VEXLOR_CLI)"
cli="$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")"

# The peers are only for the comparison; installed with apt-get when missing, and said so.
install_package() {
    echo "peer_find.sh: $1 is missing; installing it with apt-get" >&2
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y "$1" >/dev/null || die "could not install $1"
}
command -v hyperfine >/dev/null 2>&1 || install_package hyperfine
command -v fdfind >/dev/null 2>&1 || install_package fd-find
command -v rg >/dev/null 2>&1 || install_package ripgrep

if [ ! -d "$data/tree" ] || [ ! -d "$data/content" ]; then
    [ -f "$shared/make-dataset.sh" ] || die "no make-dataset.sh in $shared (pass -s SHARED)"
    echo "peer_find.sh: generating the dataset in $data" >&2
    bash "$shared/make-dataset.sh" "$data" >&2
fi
tree_dir="$data/tree"
content_dir="$data/content"
needle="$(sed -n 's/.*needle=\([^ ]*\).*/\1/p' "$data/MANIFEST" | head -1)"
[ -n "$needle" ] || needle=QuickBrownFox_4711

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The search keeps its look-in history in the settings file: one of the run's own.
export VEXLOR_HOME="$work/home"
mkdir -p "$VEXLOR_HOME"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# The table of one hyperfine run: minimum, mean and the ratio to the named peer.
table() {
    python3 - "$1" "$2" <<'PYEOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
peer = next(r["min"] for r in results if r["command"] == sys.argv[2])
print("%-30s %10s %10s %12s" % ("command", "min ms", "mean ms", "x " + sys.argv[2]))
for r in results:
    print("%-30s %10.1f %10.1f %12.2f" % (r["command"], r["min"] * 1e3, r["mean"] * 1e3, r["min"] / peer))
PYEOF
}

run() {
    local json="$1"; shift
    hyperfine -N --warmup 2 --runs "$runs" --style basic --export-json "$json" "$@" \
        >"$work/hyperfine.log" 2>&1 || { cat "$work/hyperfine.log" >&2; die "hyperfine failed"; }
}

echo "name search of $tree_dir (*.txt, case ignored, subfolders); $runs runs after 2 warm-up runs"
run "$work/names.json" \
    -n "vexlor-cli find *.txt" "$cli find $tree_dir *.txt" \
    -n "vexlor-cli find *.* (all rows)" "$cli find $tree_dir *.*" \
    -n "find -iname" "find $tree_dir -iname *.txt" \
    -n "fdfind -u -i -g" "fdfind -u -i -g *.txt $tree_dir" \
    -n "fdfind -u -i -g -j1" "fdfind -u -i -g -j1 *.txt $tree_dir"
table "$work/names.json" "fdfind -u -i -g"

echo
echo "content search of $content_dir for $needle"
run "$work/content.json" \
    -n "vexlor-cli find --text" "$cli find $content_dir *.* --text $needle" \
    -n "rg -l -F -uuu" "rg -l -F -uuu $needle $content_dir" \
    -n "rg -l -F -uuu -j1" "rg -l -F -uuu -j1 $needle $content_dir" \
    -n "grep -rlF" "grep -rlF $needle $content_dir"
table "$work/content.json" "rg -l -F -uuu -j1"

# The same files found: the engine's rows against ripgrep's list.
found=$("$cli" find "$content_dir" '*.*' --text "$needle" | wc -l)
expected=$(rg -l -F -uuu "$needle" "$content_dir" | wc -l)
echo
echo "files with the needle: vexlor-cli $found, rg $expected"
[ "$found" -eq "$expected" ] || die "the engine found $found files, ripgrep $expected"
