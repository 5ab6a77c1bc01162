#!/usr/bin/env bash
# The program against TIPP10 on one X server, in the same run: exec to the
# first painted window, memory after 10 s idle, key to changed pixels, CPU
# time per typed key. Interleaved rounds; medians and the ratios are printed.
#
#   bench/desktop/run.sh [build dir (build/release)] [rounds (3)] [keys per round (200)]
#
# Installs what it needs (TIPP10, an X server, the X headers for the
# measuring tool) with apt-get; the program itself must be built already.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/release}" && pwd)
rounds=${2:-3}
keys=${3:-200}
qm="$build/qm/qm"
[ -x "$qm" ] || { echo "no program at $qm: build it first (cmake --build $build --target qm)" >&2; exit 2; }

packages=(tipp10 libqt6sql6-sqlite xvfb xauth libx11-dev libxext-dev libxtst-dev sqlite3 gcc)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

work=$(mktemp -d /tmp/qm-desktop-bench.XXXXXX)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

tool="$build/bench/desktop/xbench"
mkdir -p "$(dirname "$tool")"
cc -O2 -Wall -o "$tool" "$here/xbench.c" -lX11 -lXext -lXtst

# A display of our own.
display=
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 2; }
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.05
done
export DISPLAY=$display
# Both programs find no sound card and no session bus; both stay silent.
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"

# TIPP10: a first start makes its database; then a lesson of "f f f ..." is
# added and chosen, so that every key typed is the right one, and the
# introduction window is switched off.
"$tool" --idle 1 -- tipp10 >/dev/null 2>&1 || true
db="$XDG_DATA_HOME/TIPP10/TIPP10/tipp10v2.db"
[ -f "$db" ] || { echo "TIPP10 made no database" >&2; exit 2; }
lesson=$(printf 'f %.0s' $(seq 600))
sqlite3 "$db" "DELETE FROM own_content WHERE content_lesson = 90; DELETE FROM own_list WHERE own_id = 90;
  INSERT INTO own_list VALUES (90, 'keys', 'f and space', 0);
  INSERT INTO own_content (content_text, content_lesson) VALUES ('${lesson% }', 90);"
cat >"$XDG_CONFIG_HOME/TIPP10/TIPP10.conf" <<'EOF'
[lesson]
tab_current=2
list_own=90

[main]
check_illustration=false
language_layout=us_qwerty_win
language_lesson=en_us_qwerty
EOF

# Where to click and what to watch, in pixels of each program's window.
# The program: the practice button of the menu, then the first short-code
# source; the code field. TIPP10: "Start Training", the space bar that starts
# the lesson; the line of text.
run_qm() {
  "$tool" --idle 10 --count "$keys" --step click:139,210 --step click:57,180 \
    --watch 216,400,61,25 --keys g,BackSpace -- "$qm" 2>"$work/qm.err"
}
run_tipp10() {
  "$tool" --idle 10 --count "$keys" --step click:696,498 --step key:space \
    --watch 80,58,590,46 --keys f,space -- tipp10 2>"$work/tipp10.err"
}

# Warm both (disk caches, font caches), then measure in turns.
run_qm >/dev/null || { cat "$work/qm.err" >&2; exit 1; }
run_tipp10 >/dev/null || { cat "$work/tipp10.err" >&2; exit 1; }
for r in $(seq "$rounds"); do
  if [ $((r % 2)) -eq 1 ]; then order="qm tipp10"; else order="tipp10 qm"; fi
  for prog in $order; do
    "run_$prog" >"$work/$prog.$r" || { cat "$work/$prog.err" >&2; exit 1; }
    echo "round $r $prog: $(tr '\n' ' ' <"$work/$prog.$r")" >&2
  done
done

median() { # figure program
  for r in $(seq "$rounds"); do awk -v k="$1" '$1 == k { print $2 }' "$work/$2.$r"; done |
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '\n%-38s %12s %12s %8s   %s\n' "median of $rounds rounds, $keys keys each" "qm" "TIPP10" "ratio" "target"
row() { # label figure target
  local a b
  a=$(median "$2" qm)
  b=$(median "$2" tipp10)
  awk -v l="$1" -v a="$a" -v b="$b" -v t="$3" \
    'BEGIN { printf "%-38s %12s %12s %8s   %s\n", l, a, b, (b > 0 ? sprintf("%.2f", a / b) : "-"), t }'
}
row "exec -> first painted window (ms)" startup_ms "<= 0.8, <= 150 ms"
row "CPU time until then (ms)" startup_cpu_ms ""
row "RSS after 10 s idle (kB)" rss_kb "<= 1.0"
row "key -> changed pixels, median (us)" latency_median_us "<= 0.7, <= 1000 us"
row "key -> changed pixels, p90 (us)" latency_p90_us "<= 2000 us"
row "CPU per typed key, net of idle (us)" cpu_key_us "<= 0.5"
row "RSS after typing (kB)" rss_after_keys_kb ""
row "keys without a change seen" missed ""
echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) CPUs"
