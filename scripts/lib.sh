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

# show_progress WHAT WIDTH: reads ninja's output. At its first step it says what is being built;
# with WIDTH above zero (a terminal) it then keeps ninja's latest status line on one line,
# cut to the width. Read by the shell line by line, so each step shows as it happens.
show_progress() {
  local what=$1 width=$2 line started=0
  while IFS= read -r line; do
    case $line in
      # "[0/2] Re-checking globbed directories..." runs on every build; real steps count from 1.
      \[[1-9]*/[0-9]*\]\ *)
        if [ "$started" -eq 0 ]; then
          started=1
          note "building $what"
        fi
        if [ "$width" -gt 0 ]; then
          printf '\r\033[K%s' "${line:0:width-1}" >&2
        fi
        ;;
    esac
  done
  if [ "$started" -eq 1 ] && [ "$width" -gt 0 ]; then
    printf '\r\033[K' >&2
  fi
  return 0
}

# build_tree DIR WHAT TARGET...: builds the targets of the tree at DIR. ninja's whole output goes
# to DIR.build.log. When there is work, one line says what is being built; on a terminal ninja's
# status line then follows as one line updated in place, and a last line gives the time. A build
# with nothing to do says nothing. On failure the last lines of the log are shown with its path.
build_tree() {
  local dir=$1 what=$2
  shift 2
  local log="$dir.build.log" start=$SECONDS width=0 hint=""
  local -
  set -o pipefail
  [ -f "$dir/.ninja_log" ] || hint=" (the first build takes several minutes)"
  if [ -t 2 ]; then
    width=$(stty size <&2 2>/dev/null | cut -d' ' -f2) || width=0
    [ -n "$width" ] && [ "$width" -gt 1 ] 2>/dev/null || width=80
  fi
  if ! ninja -C "$dir" "$@" 2>&1 | tee "$log" | show_progress "$what$hint" "$width"; then
    tail -n 40 "$log" >&2
    note "the build failed; the full log is $log"
    return 1
  fi
  if grep -q '^\[[1-9][0-9]*/[0-9]*\] ' "$log"; then
    note "built $what in $(elapsed_since "$start")"
  fi
}
