#!/usr/bin/env bash
# The program at 100 % against itself at 200 % on one X server, in the same
# run: exec to the first painted window, memory after 10 s idle, key to
# changed pixels on the short-code screen. Interleaved rounds; medians and
# the ratios 2× / 1× are printed.
#
#   bench/desktop/scale.sh [build dir (build/release)] [rounds (3)] [keys per round (200)]
#
# Needs Xvfb and the X headers for the measuring tool (see run.sh); the
# program itself must be built already.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/release}" && pwd)
rounds=${2:-3}
keys=${3:-200}
qm="$build/qm/qm"
[ -x "$qm" ] || { echo "no program at $qm: build it first (cmake --build $build --target qm)" >&2; exit 2; }

# Room for the window at 200 % (1280 × 960 device pixels); no kept choices:
# the program follows the scale it is given.
. "$here/display.sh"
start_bench_display 2560x1600x24

# The practice button of the menu, the first short-code source, the code
# field: window pixels, which are device pixels, so twice as far at 2×.
run_at() { # scale
  local s=$1
  QT_SCALE_FACTOR=$s "$tool" --idle 10 --count "$keys" --step "click:$((139 * s)),$((210 * s))" \
    --step "click:$((57 * s)),$((180 * s))" --watch "$((216 * s)),$((400 * s)),$((61 * s)),$((25 * s))" \
    --keys g,BackSpace -- "$qm" 2>"$work/qm$s.err"
}

run_at 1 >/dev/null || { cat "$work/qm1.err" >&2; exit 1; }
run_at 2 >/dev/null || { cat "$work/qm2.err" >&2; exit 1; }
for r in $(seq "$rounds"); do
  if [ $((r % 2)) -eq 1 ]; then order="1 2"; else order="2 1"; fi
  for s in $order; do
    run_at "$s" >"$work/x$s.$r" || { cat "$work/qm$s.err" >&2; exit 1; }
    echo "round $r at ${s}x: $(tr '\n' ' ' <"$work/x$s.$r")" >&2
  done
done

median() { # figure scale
  for r in $(seq "$rounds"); do awk -v k="$1" '$1 == k { print $2 }' "$work/x$2.$r"; done |
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '\n%-38s %12s %12s %8s   %s\n' "median of $rounds rounds, $keys keys each" "1x" "2x" "2x/1x" "target"
row() { # label figure target
  local a b
  a=$(median "$2" 1)
  b=$(median "$2" 2)
  awk -v l="$1" -v a="$a" -v b="$b" -v t="$3" \
    'BEGIN { printf "%-38s %12s %12s %8s   %s\n", l, a, b, (a > 0 ? sprintf("%.2f", b / a) : "-"), t }'
}
row "exec -> first painted window (ms)" startup_ms "<= 1.15"
row "RSS after 10 s idle (kB)" rss_kb "<= 1.2"
row "key -> changed pixels, median (us)" latency_median_us "2x <= 1000 us"
row "key -> changed pixels, p90 (us)" latency_p90_us ""
row "keys without a change seen" missed ""
grep -h '^window ' "$work/x1.1" "$work/x2.1" | tr '\n' ' '
echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) CPUs"
