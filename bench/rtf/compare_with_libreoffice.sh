#!/usr/bin/env bash
# Compares reading an RTF document with bench_rtf against LibreOffice converting
# the same file to text (soffice --headless --convert-to txt), per document.
#
#   bench/rtf/compare_with_libreoffice.sh BUILD_DIR
#
# The corpus is the build's COURSEBOOK_CORPUS_DIR (its CMake cache); the script stops, saying
# so, when the build has none.
#
# Needs soffice (Debian package libreoffice-writer-nogui). LibreOffice is timed
# over several runs of one conversion each, with a warm profile, and the best
# run counts, which flatters it; its start-up is part of what a caller waits for.
set -euo pipefail

build=${1:?usage: compare_with_libreoffice.sh BUILD_DIR}
corpus_dir=$(sed -n 's/^COURSEBOOK_CORPUS_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ -n "$corpus_dir" ] && [ -d "$corpus_dir/rtf" ] ||
    { echo "no test corpus in $build (configure with -DCOURSEBOOK_CORPUS_DIR=<folder>)" >&2; exit 1; }
corpus="$corpus_dir/rtf"
bench="$build/bench/rtf/bench_rtf"
runs=${RUNS:-3}

command -v soffice >/dev/null || { echo "soffice not found (apt-get install libreoffice-writer-nogui)" >&2; exit 1; }
[ -x "$bench" ] || { echo "$bench not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="file://$work/profile"

json="$work/bench.json"
"$bench" --benchmark_format=json --benchmark_min_time=1 >"$json" 2>/dev/null

ours_ms() { # benchmark name -> mean real time in ms
    python3 -c '
import json, sys
data = json.load(open(sys.argv[1]))
for b in data["benchmarks"]:
    if b["name"] == sys.argv[2]:
        factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        print(b["real_time"] * factor)
' "$json" "$1"
}

soffice_ms() { # file -> best wall time of one conversion in ms
    local best=""
    soffice -env:UserInstallation="$profile" --headless --convert-to txt --outdir "$work" "$1" >/dev/null 2>&1 # warm-up
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        soffice -env:UserInstallation="$profile" --headless --infilter="Rich Text Format" \
            --convert-to txt --outdir "$work" "$1" >/dev/null 2>&1
        end=$(date +%s%N)
        local ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

printf '%-28s %10s %12s %10s\n' document ours_ms soffice_ms ratio
for entry in "BM_ReadQuestion:tika-testRTFWithCurlyBraces-cp1251.rtf" \
             "BM_ReadDocumentWithPictures:rtfjs-wmf-and-emf.rtf"; do
    name=${entry%%:*}
    file=${entry#*:}
    ours=$(ours_ms "$name")
    theirs=$(soffice_ms "$corpus/$file")
    ratio=$(python3 -c "print(f'{$theirs / $ours:.0f}x')")
    printf '%-28s %10.3f %12d %10s\n' "$name" "$ours" "$theirs" "$ratio"
done
