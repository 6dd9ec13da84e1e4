#!/bin/sh
# The reference benchmark's table: our recorded frames and texts against cairo's and the
# memory floor, medians of a few repetitions pinned to one core.
#   sh bench/reference-table.sh [build/bench/zv_bench] [core]
bench=${1:-build/bench/zv_bench}
core=${2:-3}
SDL_AUDIODRIVER=dummy taskset -c "$core" "$bench" \
  --benchmark_filter='BM_(RecordedFrame|ReferenceCairo|RecordedText|ReferenceCairoText|FrameFloor)/' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  2>/dev/null | awk '
  # name, time, its unit, cpu time, ...: the medians, in ms
  $1 ~ /_median$/ {
    name = $1; sub(/_median$/, "", name)
    t = $2; if ($3 == "us") t /= 1000; else if ($3 == "ns") t /= 1e6
    n = split(name, part, "/")
    if (part[1] == "BM_FrameFloor") { floor[part[2]] = t; next }
    key = part[2] "/" part[3]
    if (!(key in seen)) { seen[key] = 1; order[++count] = key }
    time[part[1], key] = t
  }
  END {
    print "| scene/width | ours | cairo | cairo / ours | ours / floor | our text | cairo text | cairo text / ours |"
    print "|---|---|---|---|---|---|---|---|"
    for (i = 1; i <= count; ++i) {
      k = order[i]; split(k, p, "/")
      ours = time["BM_RecordedFrame", k]; cairo = time["BM_ReferenceCairo", k]
      text = time["BM_RecordedText", k]; ctext = time["BM_ReferenceCairoText", k]
      printf "| %s | %.2f ms | %s | %s | %.2f | %.3f ms | %s | %s |\n", k, ours,
        cairo ? sprintf("%.2f ms", cairo) : "-", cairo ? sprintf("%.1fx", cairo / ours) : "-",
        ours / floor[p[2]], text, ctext ? sprintf("%.3f ms", ctext) : "-",
        ctext ? sprintf("%.2fx", ctext / text) : "-"
    }
    printf "\nfloor (memset of the fixed bytes): 720 %.2f ms, 1080 %.2f ms\n", floor[720], floor[1080]
  }'
