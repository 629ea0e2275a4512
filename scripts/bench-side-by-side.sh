#!/usr/bin/env bash
# Runs benchmark binaries of several commits in turn, rounds alternating (each round starts with the
# next binary, so none always runs first), pinned to one core and unpinned, and prints per binary
# the median over the rounds of each benchmark's median wall time and processor time (the
# processor_ms counter where a benchmark reports it, which ends where the timing ends; else the
# CPU column), and of the counters named with -k.
#
#   tools/bench-side-by-side.sh [-n rounds] [-c core] [-m both|pinned|unpinned] [-w filter]
#                               [-k counter,...] [-o folder] filter [label=]binary...
#
# -w runs each binary once first with that filter, untimed: it fills the company file a commit's
# schema needs, so that no timed round pays for it, and warms the disk cache. The company files are
# kept in LD_BENCH_DATA_DIR (default ~/.cache/librarydesk-bench): binaries of commits with the same
# schema measure the same file; others a file of their own schema, filled with the same rows.
# Needs taskset and python3. JSON results stay in the -o folder.
set -euo pipefail

rounds=3
core=$(($(nproc) - 1))
modes="pinned unpinned"
warmup=""
counters="windowBlockedMs,highestMiB"
out=""
while getopts "n:c:m:w:k:o:" option; do
    case $option in
    n) rounds=$OPTARG ;;
    c) core=$OPTARG ;;
    m) [ "$OPTARG" = both ] || modes=$OPTARG ;;
    w) warmup=$OPTARG ;;
    k) counters=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,14p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
    sed -n '2,14p' "$0" >&2
    exit 2
fi
filter=$1
shift
labels=()
binaries=()
for given in "$@"; do
    if [[ $given == *=* ]]; then
        labels+=("${given%%=*}")
        binaries+=("$(realpath "${given#*=}")")
    else
        labels+=("$(basename "$(dirname "$(dirname "$(realpath "$given")")")")")
        binaries+=("$(realpath "$given")")
    fi
done
export LD_BENCH_DATA_DIR=${LD_BENCH_DATA_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/librarydesk-bench}
mkdir -p "$LD_BENCH_DATA_DIR"
out=${out:-$(mktemp -d -t bench-side-by-side.XXXXXX)}
mkdir -p "$out"
echo "company files: $LD_BENCH_DATA_DIR; results: $out" >&2

if [ -n "$warmup" ]; then
    for binary in "${binaries[@]}"; do
        "$binary" --benchmark_filter="$warmup" >/dev/null 2>&1
    done
fi
count=${#binaries[@]}
for mode in $modes; do
    pin=()
    [ "$mode" = pinned ] && pin=(taskset -c "$core")
    for ((round = 1; round <= rounds; ++round)); do
        for ((turn = 0; turn < count; ++turn)); do
            index=$(((round - 1 + turn) % count))
            echo "$mode round $round: ${labels[index]}" >&2
            "${pin[@]}" "${binaries[index]}" --benchmark_filter="$filter" \
                --benchmark_out="$out/$mode-$round-$index.json" --benchmark_out_format=json \
                >/dev/null 2>"$out/$mode-$round-$index.log" ||
                echo "  failed: see $out/$mode-$round-$index.log" >&2
        done
    done
done

python3 - "$out" "$counters" "${labels[@]}" <<'EOF'
import glob, json, os, re, statistics, sys

out, counters, labels = sys.argv[1], [c for c in sys.argv[2].split(",") if c], sys.argv[3:]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
values = {}  # (mode, benchmark, label, figure) -> one value per round
order = []  # benchmarks in the order they ran
for path in sorted(glob.glob(os.path.join(out, "*.json"))):
    mode, _, index = os.path.basename(path)[:-5].split("-")
    label = labels[int(index)]
    for entry in json.load(open(path)).get("benchmarks", []):
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        if entry.get("run_type") == "iteration" and entry.get("repetitions", 1) > 1:
            continue
        name = re.sub(r"/(iterations|repeats):\d+|/process_time|/manual_time|/real_time", "",
                      entry["run_name"])
        if name not in order:
            order.append(name)
        if entry.get("error_occurred"):
            values.setdefault((mode, name, label, "error"), []).append(1)
            continue
        unit = scale[entry.get("time_unit", "ns")]
        figures = {"wall ms": entry["real_time"] * unit,
                   "proc ms": entry.get("processor_ms", entry["cpu_time"] * unit)}
        figures.update({c: entry[c] for c in counters if c in entry})
        for figure, value in figures.items():
            values.setdefault((mode, name, label, figure), []).append(value)

columns = ["wall ms", "proc ms"] + counters
width = max(len(f"{label} {c}") for label in labels for c in columns) + 2
for mode in sorted({key[0] for key in values}, key=lambda mode: mode != "pinned"):
    shown = [c for c in columns if any(key[0] == mode and key[3] == c for key in values)]
    runs = len(glob.glob(os.path.join(out, mode + "-*.json"))) // len(labels)
    print(f"\n{mode}: medians of {runs} rounds")
    print(f"{'benchmark':58}" + "".join(f"{label + ' ' + c:>{width}}" for c in shown for label in labels))
    for name in order:
        if not any(key[0] == mode and key[1] == name for key in values):
            continue
        cells = ""
        for c in shown:
            for label in labels:
                v = values.get((mode, name, label, c))
                text = "error" if (mode, name, label, "error") in values else (
                    f"{statistics.median(v):.2f}" if v else "-")
                cells += f"{text:>{width}}"
        print(f"{name[:58]:58}" + cells)
EOF
