# Shared by the scripts: the project root, setup when needed, configuring and building a tree.
#
# Everything the scripts say goes to standard error, so that standard output carries only what
# harbrix (or the test run) prints: `scripts/harbrix --json ... | jq` works on a first run too.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

note() {
  printf 'harbrix: %s\n' "$*" >&2
}

# Minutes and seconds since the script started, for the closing line of a phase.
elapsed_since() {
  local seconds=$((SECONDS - $1))
  printf '%dm%02ds' $((seconds / 60)) $((seconds % 60))
}

# Runs scripts/setup unless it already succeeded with this very script.
ensure_setup() {
  local stamp="$root/build/.setup-stamp"
  local want
  want=$(sha256sum "$root/scripts/setup" | cut -d' ' -f1)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && command -v ninja >/dev/null; then
    return 0
  fi
  "$root/scripts/setup" >&2
  mkdir -p "$root/build"
  echo "$want" >"$stamp"
}

# configure_tree DIR CMAKE_ARGS...: configures the tree once; later builds re-run CMake
# by themselves when needed.
configure_tree() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    note "configuring ${dir#"$root"/}"
    cmake -S "$root" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
      cat "$dir.configure.log" >&2
      note "configuring failed; the full log is $dir.configure.log"
      return 1
    }
  fi
}

# build_tree DIR WHAT TARGET...: builds the targets of the tree at DIR. ninja's whole output goes
# to DIR.build.log. When there is work, one line says what is being built; on a terminal ninja's
# status line then follows as one line updated in place, and a last line gives the time. A build
# with nothing to do says nothing. On failure the last lines of the log are shown with its path.
build_tree() {
  local dir=$1 what=$2
  shift 2
  local log="$dir.build.log" start=$SECONDS width=0 hint=""
  [ -f "$dir/.ninja_log" ] || hint=" (the first build takes several minutes)"
  if [ -t 2 ]; then
    width=$(stty size <&2 2>/dev/null | cut -d' ' -f2) || width=0
    [ -n "$width" ] && [ "$width" -gt 1 ] 2>/dev/null || width=80
  fi
  if ! ninja -C "$dir" "$@" 2>&1 | tee "$log" | awk -v what="$what$hint" -v width="$width" '
    /^\[[0-9]+\/[0-9]+\] / {
      if (!started) {
        started = 1
        printf "harbrix: building %s\n", what > "/dev/stderr"
      }
      if (width > 0) {
        printf "\r\033[K%s", substr($0, 1, width - 1) > "/dev/stderr"
        fflush("/dev/stderr")
      }
    }
    END { if (started && width > 0) printf "\r\033[K" > "/dev/stderr" }'; then
    tail -n 40 "$log" >&2
    note "the build failed; the full log is $log"
    return 1
  fi
  if grep -q '^\[[0-9]*/[0-9]*\] ' "$log"; then
    note "built $what in $(elapsed_since "$start")"
  fi
}
