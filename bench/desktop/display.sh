# Sourced by the desktop benchmarks: a scratch folder removed at exit, the
# xbench tool built into the build folder, and an Xvfb display of our own
# (`$1`: its screen, e.g. 1280x800x24) with a home, config and data folders
# of the run, so that no learner's files or choices change what is measured.
# Sets: work, tool, display, xvfb_pid; exports DISPLAY and the XDG folders.
# Needs: build, here.
start_bench_display() {
  local screen=$1
  work=$(mktemp -d /tmp/qm-desktop-bench.XXXXXX)
  xvfb_pid=
  trap 'cleanup_bench_display' EXIT

  tool="$build/bench/desktop/xbench"
  mkdir -p "$(dirname "$tool")"
  cc -O2 -Wall -o "$tool" "$here/xbench.c" -lX11 -lXext -lXtst

  display=
  for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number" >&2; exit 2; }
  Xvfb "$display" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.05
  done
  export DISPLAY=$display
  export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
  mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
}

cleanup_bench_display() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
