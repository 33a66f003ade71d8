#!/usr/bin/env bash
# compiler_cache_check.sh COMPILER LAUNCHER...
#
# Holds the compiler cache, run through the launcher the build tree configured, to what a
# build may expect of it, in a cache folder of its own that is removed at the end:
#
#   - a header saved while a unit that reads it compiles never comes back through the cache:
#     the next build compiles the header as it now is, and a build after it is put back
#     compiles the old one again. A precompiled header is such a unit too;
#   - a unit that loads a precompiled header it was built right after is still kept, so the
#     next build of both is taken from the cache.
#
# Each held compile runs through a prefix of the cache's that stops it before or after the
# compiler itself runs and waits there until this script has saved the header, so the order
# of events is fixed: nothing depends on how long a compile takes.
set -euo pipefail

[ $# -ge 2 ] || {
  echo "usage: $0 COMPILER LAUNCHER..." >&2
  exit 2
}
compiler=$1
shift
launcher=("$@")

fail() {
  echo "compiler cache: $*" >&2
  exit 1
}

# Only the launcher's settings and ccache's defaults count, not the caller's own.
while IFS= read -r name; do
  unset "$name"
done < <(compgen -e | grep '^CCACHE_' || true)

work=$(mktemp -d)
held=""
finish() {
  # A held compile waits on the go-ahead; closing it lets the compile end.
  exec 4>&- || true
  [ -z "$held" ] || wait "$held" || true
  rm -rf "$work"
}
trap finish EXIT

export CCACHE_DIR=$work/cache
mkdir "$work/src"
cd "$work/src"

# The prefix the held compile runs through: it tells this script where the compile stands and
# waits for the go-ahead, before or after the compiler as HOLD says.
cat >"$work/hold" <<'EOF'
#!/bin/sh
if [ "$HOLD" = before ]; then echo held >"$SIGNALS"; read -r _ <"$GO"; fi
"$@" || exit
if [ "$HOLD" = after ]; then echo held >"$SIGNALS"; read -r _ <"$GO"; fi
EOF
chmod +x "$work/hold"
# Read and written both ways here, so neither end waits on the other to open: the held compile
# writes to `signals` and reads `go`.
mkfifo "$work/signals" "$work/go"
exec 3<>"$work/signals" 4<>"$work/go"

# compile OUTPUT SOURCE ARGUMENTS...: one unit, as the build runs it.
compile() {
  local output=$1 source=$2
  shift 2
  "${launcher[@]}" "$compiler" "$@" -MD -MT "$output" -MF "$output.d" -o "$output" -c "$source"
}

# The two shapes of the fixture: a unit that reads the header itself, and a unit that loads a
# precompiled header made of it.
compile_precompiled_header() {
  compile pch.hxx.gch pch.hxx.cxx -x c++-header -include "$PWD/pch.hxx"
}
compile_unit() {
  if [ "$1" = unit ]; then
    compile unit.o unit.cpp
  else
    compile unit.o unit.cpp -Winvalid-pch -include "$PWD/pch.hxx"
  fi
}
# rebuild SHAPE: the build after the outputs are gone, as in a fresh tree.
rebuild() {
  rm -f unit.o pch.hxx.gch
  [ "$1" = unit ] || compile_precompiled_header
  compile_unit "$1"
}
# The compile held, by shape: the unit itself, or the precompiled header it loads.
held_compile() {
  if [ "$1" = unit ]; then
    compile_unit unit
  else
    compile_precompiled_header
  fi
}
write_fixture() {
  local shape=$1
  rm -f ./*
  echo "#define HELD_VALUE \"value-one\"" >value.hpp
  echo '/* the precompiled header is made of pch.hxx */' >pch.hxx.cxx
  echo '#include "value.hpp"' >pch.hxx
  if [ "$shape" = unit ]; then
    printf '#include "value.hpp"\nextern const char held_value[] = HELD_VALUE;\n' >unit.cpp
  else
    echo 'extern const char held_value[] = HELD_VALUE;' >unit.cpp
  fi
}
save_value() {
  echo "#define HELD_VALUE \"value-$1\"" >value.hpp
}
expect_value() {
  grep -qaF "value-$1" unit.o || fail "$2: the unit holds $(grep -aoE -m1 'value-[a-z]+' unit.o | head -n1), not value-$1"
}

for shape in unit precompiled; do
  for hold in before after; do
    case="$shape, header saved $hold the compiler ran"
    rm -rf "$CCACHE_DIR"
    write_fixture "$shape"
    (
      exec 3>&- 4>&-
      status=0
      HOLD=$hold SIGNALS=$work/signals GO=$work/go CCACHE_PREFIX=$work/hold held_compile "$shape" || status=$?
      echo "ended $status" >"$work/signals"
    ) &
    held=$!
    read -r event <&3
    [ "$event" = held ] || fail "$case: the compile was never held (it $event)"
    save_value two
    echo go >&4
    read -r event <&3
    [ "$event" = "ended 0" ] || fail "$case: the held compile $event"
    wait "$held"
    held=""

    rebuild "$shape"
    expect_value two "$case, the next build"
    save_value one
    rebuild "$shape"
    expect_value one "$case, the build after the old header was put back"
  done
done

# The precompiled fixture's last two compiles were kept: the next build takes both from the
# cache.
"${launcher[@]}" -z >/dev/null
rebuild precompiled
expect_value one "a build from the cache"
stats=$("${launcher[@]}" --print-stats)
hits=$(awk '$1 == "direct_cache_hit" { print $2 }' <<<"$stats")
[ "$hits" = 2 ] || fail "a precompiled header and the unit built right after it: $hits of 2 compiles came from the cache"
echo "compiler cache: a header saved during a compile is compiled as saved, before and after the compiler ran, for a unit and a precompiled header; a precompiled header and its unit come from the cache"
