# Shared by the scripts: the project root, setup when needed, and configuring a build tree.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Runs scripts/setup unless it already succeeded with this very script.
ensure_setup() {
  local stamp="$root/build/.setup-stamp"
  local want
  want=$(sha256sum "$root/scripts/setup" | cut -d' ' -f1)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && command -v ninja >/dev/null; then
    return 0
  fi
  "$root/scripts/setup"
  mkdir -p "$root/build"
  echo "$want" >"$stamp"
}

# configure_tree DIR CMAKE_ARGS...: configures the tree once; later builds re-run CMake
# by themselves when needed.
configure_tree() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
      cat "$dir.configure.log" >&2
      return 1
    }
  fi
}
