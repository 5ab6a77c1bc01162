#!/usr/bin/env bash
# The program at 100 % against itself at 200 % on one X server, in the same
# run: exec to the first painted window, memory after 10 s idle, key to
# changed pixels on the short-code screen. Beside it the floor (qm_floor, a
# bare Qt window with a label of the letters typed) at both scales, so that
# what 200 % costs the toolkit itself is seen apart from what it costs the
# program. Interleaved rounds; medians and the ratios 2× / 1× are printed.
#
#   bench/desktop/scale.sh [build dir (build/release)] [rounds (3)] [keys per round (200)]
#
# Needs Xvfb and the X headers for the measuring tool (see run.sh); the
# program and the floor must be built already.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/release}" && pwd)
rounds=${2:-3}
keys=${3:-200}
qm="$build/qm/qm"
floor="$build/bench/desktop/qm_floor"
[ -x "$qm" ] || { echo "no program at $qm: build it first (cmake --build $build --target qm)" >&2; exit 2; }
[ -x "$floor" ] || { echo "no floor at $floor: build it first (cmake --build $build --target qm_floor)" >&2; exit 2; }

# Room for the window at 200 % (1280 × 960 device pixels); no kept choices:
# the program follows the scale it is given.
. "$here/display.sh"
start_bench_display 2560x1600x24

# The practice button of the menu, the first short-code source, the code
# field: window pixels, which are device pixels, so twice as far at 2×. The
# floor's label of letters typed lies where the program's code field does.
run_qm() { # scale
  local s=$1
  QT_SCALE_FACTOR=$s "$tool" --idle 10 --count "$keys" --step "click:$((139 * s)),$((210 * s))" \
    --step "click:$((57 * s)),$((180 * s))" --watch "$((216 * s)),$((400 * s)),$((61 * s)),$((25 * s))" \
    --keys g,BackSpace -- "$qm" 2>"$work/qm$s.err"
}
run_floor() { # scale
  local s=$1
  QT_SCALE_FACTOR=$s "$tool" --idle 10 --count "$keys" --watch "$((216 * s)),$((400 * s)),$((61 * s)),$((25 * s))" \
    --keys g,BackSpace -- "$floor" 2>"$work/floor$s.err"
}

runs=(qm:1 qm:2 floor:1 floor:2)
for run in "${runs[@]}"; do
  "run_${run%:*}" "${run#*:}" >/dev/null || { cat "$work/${run/:/}.err" >&2; exit 1; }
done
for r in $(seq "$rounds"); do
  n=${#runs[@]}
  for i in $(seq 0 $((n - 1))); do
    run=${runs[$(((i + r) % n))]}
    "run_${run%:*}" "${run#*:}" >"$work/${run/:/}.$r" || { cat "$work/${run/:/}.err" >&2; exit 1; }
    echo "round $r ${run%:*} at ${run#*:}x: $(tr '\n' ' ' <"$work/${run/:/}.$r")" >&2
  done
done

median() { # figure run (qm1, qm2, floor1, floor2)
  for r in $(seq "$rounds"); do awk -v k="$1" '$1 == k { print $2 }' "$work/$2.$r"; done |
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '\n%-38s %10s %10s %7s %10s %10s %7s   %s\n' "median of $rounds rounds, $keys keys each" "qm 1x" "qm 2x" "2x/1x" \
  "floor 1x" "floor 2x" "2x/1x" "target (qm)"
row() { # label figure target
  local a b c d
  a=$(median "$2" qm1) b=$(median "$2" qm2) c=$(median "$2" floor1) d=$(median "$2" floor2)
  awk -v l="$1" -v a="$a" -v b="$b" -v c="$c" -v d="$d" -v t="$3" 'BEGIN {
    printf "%-38s %10s %10s %7s %10s %10s %7s   %s\n", l, a, b, (a > 0 ? sprintf("%.2f", b / a) : "-"),
      c, d, (c > 0 ? sprintf("%.2f", d / c) : "-"), t }'
}
row "exec -> first painted window (ms)" startup_ms "<= 1.15"
row "CPU time until then (ms)" startup_cpu_ms ""
row "RSS after 10 s idle (kB)" rss_kb "<= 1.2"
row "key -> changed pixels, median (us)" latency_median_us "2x <= 1000 us"
row "key -> changed pixels, p90 (us)" latency_p90_us ""
row "CPU per typed key (us)" cpu_key_us ""
row "keys without a change seen" missed ""
grep -h '^window ' "$work/qm1.1" "$work/qm2.1" | tr '\n' ' '
echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) CPUs"
