#!/usr/bin/env bash
# Builds the shipped DLL of each edition twice, as two maintainers would:
# from the win32 and win64 presets into two fresh trees at different paths,
# the second from the sources reached by another path (a link whose name
# holds a space) and linked at a later second, and requires both to be the
# same bytes as each other and as the DLL in the shipped tree.  Only the
# module's target is built.  A missing tool fails the test.
#
#   tests/dll/rebuild-twice.sh SOURCE_DIR WORK_DIR WIN32_TREE WIN64_TREE
set -euo pipefail

source_dir="${1:?usage: rebuild-twice.sh SOURCE_DIR WORK_DIR WIN32_TREE WIN64_TREE}"
work="${2:?work folder}"
declare -A shipped=([win32]="${3:?win32 tree}" [win64]="${4:?win64 tree}")

fail() {
    echo "rebuild-twice: $*" >&2
    exit 1
}

for tool in cmake clang clang++ lld-link llvm-rc llvm-ar; do
    command -v "$tool" >/dev/null || fail "$tool is not installed: scripts/setup-debian.sh"
done

rm -rf "$work"
mkdir -p "$work"
elsewhere="$work/the sources, by another path"
ln -s "$source_dir" "$elsewhere"

build() { # PRESET SOURCES TREE
    cmake --preset "$1" -S "$2" -B "$3" >"$3.log" 2>&1 &&
        cmake --build "$3" --target VantrelMFD -j 4 >>"$3.log" 2>&1 ||
        fail "building $1 in $3 failed:"$'\n'"$(cat "$3.log")"
}

differs=0
for preset in win32 win64; do
    first="$work/first/$preset"
    second="$work/second tree, longer path/$preset"
    mkdir -p "$(dirname "$first")" "$(dirname "$second")"

    build "$preset" "$source_dir" "$first"
    # The header's time stamp has whole seconds: the second link must come at
    # a later one for a stamp of the link's time to show.  At most 20 waits
    # of 0.1 s, for the clock's second to change.
    linked="$(date +%s)"
    for _ in $(seq 20); do
        [ "$(date +%s)" -gt "$linked" ] && break
        sleep 0.1
    done
    build "$preset" "$elsewhere" "$second"

    for other in "$second/VantrelMFD.dll" "${shipped[$preset]}/VantrelMFD.dll"; do
        [ -f "$other" ] || fail "no $other: cmake --preset $preset && cmake --build --preset $preset"
        if cmp "$first/VantrelMFD.dll" "$other"; then
            echo "$preset: $first/VantrelMFD.dll and $other are the same bytes"
        else
            echo "$preset: $first/VantrelMFD.dll differs from $other" >&2
            cmp -l "$first/VantrelMFD.dll" "$other" | head -20 >&2 || true
            differs=1
        fi
    done
done
[ "$differs" -eq 0 ] || fail "the DLLs differ (a shipped tree built from other sources differs too: rebuild it)"
