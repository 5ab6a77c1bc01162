#!/usr/bin/env bash
# The program against TIPP10 and against a bare Qt window (the floor,
# qm_floor) on one X server, in the same run: exec to the first painted
# window, memory after 10 s idle and after typing, key to changed pixels and
# CPU time per typed key on the short-code, word and article screens, and the
# share of a core a running game takes at each level. Interleaved rounds;
# medians and the ratios to both are printed.
#
#   bench/desktop/run.sh [build dir (build/release)] [rounds (3)] [keys per round (200)]
#
# Installs what it needs (TIPP10, an X server, the X headers for the
# measuring tool) with apt-get; the program and the floor must be built
# already (cmake --build <build> --target qm qm_floor ...).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/release}" && pwd)
rounds=${2:-3}
keys=${3:-200}
qm="$build/qm/qm"
floor="$build/bench/desktop/qm_floor"
[ -x "$qm" ] || { echo "no program at $qm: build it first (cmake --build $build --target qm)" >&2; exit 2; }
[ -x "$floor" ] || { echo "no floor at $floor: build it first (cmake --build $build --target qm_floor)" >&2; exit 2; }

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

# A display of our own. Both programs find no sound card and no session bus;
# both stay silent.
. "$here/display.sh"
start_bench_display 1280x800x24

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

# Where to click and what to watch, in pixels of each window.
# The program: the menu's practice card opens the short-code screen, whose
# first source starts a drill (the code field is watched); its nav bar leads
# to the word screen (two-character words) and to the article screen (humour;
# a comma written into the first cell and taken back, the cells and their
# marker bars watched); the menu's game card, the options window's level and
# Play start a game. TIPP10: "Start Training", the space bar that starts the
# lesson; the line of text. The floor: its label of letters typed.
run_qm() {
  "$tool" --idle 10 --count "$keys" --step click:139,210 --step click:57,180 \
    --watch 216,400,61,25 --keys g,BackSpace -- "$qm" 2>"$work/qm.err"
}
run_qm_word() {
  "$tool" --idle 1 --count "$keys" --step click:139,210 --step click:57,319 --step click:57,205 \
    --watch 216,399,61,25 --keys g,BackSpace -- "$qm" 2>"$work/qm_word.err"
}
run_qm_article() {
  "$tool" --idle 1 --count "$keys" --step click:139,210 --step click:57,342 --step click:57,229 \
    --watch 156,116,60,29 --keys comma,BackSpace -- "$qm" 2>"$work/qm_article.err"
}
level_y=(112 133 152)
run_game() { # level
  "$tool" --idle 1 --share "$share" --step click:139,278 --step click:556,38 \
    --step "click:83,${level_y[$1]}" --step click:364,20 --step click:392,398 --step wait:1000 \
    -- "$qm" 2>"$work/game$1.err"
}
run_game0() { run_game 0; }
run_game1() { run_game 1; }
run_game2() { run_game 2; }
run_tipp10() {
  "$tool" --idle 10 --count "$keys" --step click:696,498 --step key:space \
    --watch 80,58,590,46 --keys f,space -- tipp10 2>"$work/tipp10.err"
}
run_floor() {
  "$tool" --idle 10 --count "$keys" --watch 216,400,61,25 --keys g,BackSpace -- "$floor" 2>"$work/floor.err"
}
share=${QM_BENCH_SHARE_SECONDS:-10}
programs=(qm tipp10 floor qm_word qm_article game0 game1 game2)

# Warm all three programs (disk caches, font caches), then measure in turns,
# each round in another order.
for prog in qm tipp10 floor; do
  "run_$prog" >/dev/null || { cat "$work/$prog.err" >&2; exit 1; }
done
for r in $(seq "$rounds"); do
  n=${#programs[@]}
  for i in $(seq 0 $((n - 1))); do
    prog=${programs[$(((i + r) % n))]}
    "run_$prog" >"$work/$prog.$r" || { cat "$work/$prog.err" >&2; exit 1; }
    echo "round $r $prog: $(tr '\n' ' ' <"$work/$prog.$r")" >&2
  done
done

median() { # figure program
  for r in $(seq "$rounds"); do awk -v k="$1" '$1 == k { print $2 }' "$work/$2.$r"; done |
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A row: the program's figure, TIPP10's and the floor's, both ratios, the
# target and whether it is met. A target is "tipp10 X", "floor X", "abs X"
# (the figure itself) or "ratio X" (against the figure given as reference).
printf '\n%-44s %10s %10s %10s %8s %8s   %s\n' "median of $rounds rounds, $keys keys each" "qm" "TIPP10" "floor" "/TIPP10" "/floor" "target"
row() { # label figure qm-program tipp10-figure floor-figure targets...
  local label=$1 fig=$2 prog=$3 tfig=$4 ffig=$5
  shift 5
  local a b c
  a=$(median "$fig" "$prog")
  b=-; c=-
  [ "$tfig" != - ] && b=$(median "$tfig" tipp10)
  [ "$ffig" != - ] && c=$(median "$ffig" floor)
  awk -v l="$label" -v a="$a" -v b="$b" -v c="$c" -v t="$*" 'BEGIN {
    rt = (b != "-" && b > 0 && a != "-") ? a / b : -1
    rf = (c != "-" && c > 0 && a != "-") ? a / c : -1
    n = split(t, w, " "); verdict = ""; text = ""
    for (i = 1; i + 1 <= n; i += 2) {
      v = w[i + 1] + 0; ok = -1
      if (w[i] == "tipp10" && rt >= 0) ok = rt <= v
      if (w[i] == "floor" && rf >= 0) ok = rf <= v
      if (w[i] == "abs" && a != "-") ok = a + 0 <= v
      text = text (text == "" ? "" : ", ") "<= " v (w[i] == "abs" ? "" : (w[i] == "tipp10" ? "x TIPP10" : "x floor"))
      if (ok == 0) verdict = "missed"; else if (ok == 1 && verdict == "") verdict = "met"
    }
    printf "%-44s %10s %10s %10s %8s %8s   %s%s\n", l, a, b, c, (rt >= 0 ? sprintf("%.2f", rt) : "-"),
      (rf >= 0 ? sprintf("%.2f", rf) : "-"), text, (verdict == "" ? "" : " (" verdict ")")
  }'
}
row "exec -> first painted window (ms)" startup_ms qm startup_ms startup_ms tipp10 0.6 floor 1.5
row "CPU time until then (ms)" startup_cpu_ms qm startup_cpu_ms startup_cpu_ms
row "RSS after 10 s idle (kB)" rss_kb qm rss_kb rss_kb tipp10 0.9
row "RSS after $keys keys typed (kB)" rss_after_keys_kb qm rss_after_keys_kb rss_after_keys_kb tipp10 1.0
for screen in "short-code:qm" "word:qm_word" "article:qm_article"; do
  name=${screen%%:*} prog=${screen#*:}
  row "key -> changed pixels, median, $name (us)" latency_median_us "$prog" latency_median_us latency_median_us \
    tipp10 0.5 floor 1.3
  row "key -> changed pixels, p90, $name (us)" latency_p90_us "$prog" latency_p90_us latency_p90_us abs 1500
  row "CPU per typed key, $name (us)" cpu_key_us "$prog" cpu_key_us cpu_key_us
  row "keys without a change seen, $name" missed "$prog" missed missed
done
article=$(median cpu_key_us qm_article) short=$(median cpu_key_us qm)
awk -v a="$article" -v s="$short" 'BEGIN { r = s > 0 ? a / s : -1
  printf "%-44s %10s %10s %10s %8s %8s   <= 2 (%s)\n", "CPU per key, article / short-code", sprintf("%.2f", r), "-", "-", "-", "-", ((r >= 0 && r <= 2) ? "met" : "missed") }'
for level in 0 1 2; do
  row "game running, level $level, % of a core" cpu_share_pct "game$level" - - abs 1
done
echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) CPUs"
