#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a library it does not link, directly or
# through the libraries it links. Every library's include root is src/, so the compiler cannot
# tell; this check keeps the dependency direction of docs/architecture.md.
# It also fails when the table below and the libraries' target_link_libraries disagree, so the
# table cannot drift from what CMake links.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: the source tree, by default this checkout)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# Each layer: its folder under src/, its CMake target and the layers it links directly.
# A folder inside another layer's folder is its own layer (app/settings is not app).
declare -A FOLDER=(
    [platform]=platform [platformgui]=platform/gui [fileinfo]=fileinfo [widgets]=widgets [listmodel]=listmodel [listctl]=listctl
    [listing]=listing [treemodel]=treemodel [treectl]=treectl [report]=report [find]=find [shell]=shell [shellmenu]=shellmenu [fileops]=fileops
    [settings]=app/settings [app]=app [cli]=cli [cligui]=cli/gui)
declare -A TARGET=(
    [platform]=vx_platform [platformgui]=vx_platform_gui [fileinfo]=vx_fileinfo [widgets]=vx_widgets [listmodel]=vx_listmodel [listctl]=vx_listctl
    [listing]=vx_listing [treemodel]=vx_treemodel [treectl]=vx_treectl [report]=vx_report [find]=vx_find [shell]=vx_shell [shellmenu]=vx_shellmenu [fileops]=vx_fileops
    [settings]=vx_settings [app]=vx_app [cli]=vx_cli [cligui]=vexlor-cli-gui)
declare -A LINKS=(
    [platform]=""
    [platformgui]="platform"
    [fileinfo]="platform"
    [widgets]="fileinfo platformgui"
    [listmodel]="fileinfo"
    [listctl]="listmodel widgets"
    [listing]="listmodel"
    [treemodel]="fileinfo"
    [treectl]="treemodel widgets"
    [report]="fileinfo"
    [find]="listing"
    [shell]="fileinfo"
    [shellmenu]="fileinfo"
    [fileops]="platform"
    [settings]="listmodel platform"
    [app]="settings listing listctl treectl shell shellmenu report find fileops"
    [cli]="listing treemodel find settings fileinfo report shell"
    [cligui]="cli platformgui")

# Includes allowed although they break the rule, one "src/file.cpp -> layer" a line, each with
# the reason above it. Moving the code is the cure; an entry here only keeps CI passing meanwhile.
EXCEPTIONS=(
)

status=0
fail() {
    echo "check-layers: $*" >&2
    status=1
}

# The layer a path under src/ belongs to, in LAYER: the longest folder that holds it; fails
# for a path of no layer.
layer_of() {
    local path="$1" best="" layer
    LAYER=""
    for layer in "${!FOLDER[@]}"; do
        case "$path" in
        src/"${FOLDER[$layer]}"/*)
            if [ ${#FOLDER[$layer]} -gt ${#best} ]; then
                best="${FOLDER[$layer]}"
                LAYER="$layer"
            fi
            ;;
        esac
    done
    [ -n "$LAYER" ]
}

# Every layer a layer may use: itself and what it links, followed through.
declare -A ALLOWED
for layer in "${!LINKS[@]}"; do
    seen=" $layer "
    todo="${LINKS[$layer]}"
    while [ -n "${todo// /}" ]; do
        read -r next todo <<<"$todo"
        case "$seen" in *" $next "*) continue ;; esac
        seen+="$next "
        todo+=" ${LINKS[$next]}"
    done
    ALLOWED[$layer]="$seen"
done

# The table against CMake: the project's own libraries each target links.
declare -A LAYER_OF_TARGET
for layer in "${!TARGET[@]}"; do LAYER_OF_TARGET[${TARGET[$layer]}]=$layer; done
for layer in "${!TARGET[@]}"; do
    cmake="src/${FOLDER[$layer]}/CMakeLists.txt"
    if [ ! -f "$cmake" ]; then
        fail "$cmake is missing; the table names layer $layer there"
        continue
    fi
    linked=$(tr '\n' ' ' <"$cmake" |
        grep -oE "target_link_libraries\( *${TARGET[$layer]} [^)]*\)" |
        grep -oE '(vx_[a-z_]+|vexlor-[a-z-]+)' | grep -vx "${TARGET[$layer]}" || true)
    got=""
    for target in $linked; do
        if [ -z "${LAYER_OF_TARGET[$target]:-}" ]; then
            fail "$cmake: ${TARGET[$layer]} links $target, which is no layer of the table"
            continue
        fi
        got+="${LAYER_OF_TARGET[$target]}"$'\n'
    done
    got=$(sort -u <<<"$got" | xargs)
    want=$(tr ' ' '\n' <<<"${LINKS[$layer]}" | sort -u | xargs)
    if [ "$got" != "$want" ]; then
        fail "$cmake: ${TARGET[$layer]} links '$got', the table says '$want'"
    fi
done

# Every folder under src/ must belong to a layer, or its files would go unchecked.
while IFS= read -r dir; do
    layer_of "$dir/x" || fail "$dir belongs to no layer of the table"
done < <(find src -mindepth 1 -maxdepth 1 -type d | sort)

is_exception() {
    local entry
    for entry in "${EXCEPTIONS[@]}"; do
        [ "$entry" = "$1" ] && return 0
    done
    return 1
}

# Folds "dir/../" and "./" out of a relative path, without a process per include.
normalize() {
    local -a parts=() out=()
    local part
    IFS=/ read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case "$part" in
        . | "") ;;
        ..) [ ${#out[@]} -gt 0 ] && unset 'out[${#out[@]}-1]' ;;
        *) out+=("$part") ;;
        esac
    done
    local IFS=/
    REPLY="${out[*]}"
}

# Each quoted include: relative to the including file first (as the compiler looks), then from
# the include root src/. Headers of neither kind (system, Qt, generated) are not ours to check.
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    text="${rest#*:}"
    [[ "$text" =~ $include_re ]] || continue
    header="${BASH_REMATCH[1]}"
    if [ -f "${file%/*}/$header" ]; then
        normalize "${file%/*}/$header"
        target="$REPLY"
    elif [ -f "src/$header" ]; then
        normalize "src/$header"
        target="$REPLY"
    else
        continue
    fi
    layer_of "$file" || continue
    from="$LAYER"
    layer_of "$target" || continue
    to="$LAYER"
    [ "$from" = "$to" ] && continue
    case "${ALLOWED[$from]}" in *" $to "*) continue ;; esac
    is_exception "$file -> $to" && continue
    fail "$file:$line: $from includes $to: ${text#"${text%%[![:space:]]*}"}"
done < <(grep -rnE "$include_re" src --include='*.h' --include='*.cpp' | sort)

exit $status
