#!/usr/bin/env bash
# compiler_cache_clones_check.sh CMAKE NINJA SOURCE_ROOT BUILD_TREE
#
# A clone of the same commit in any other folder takes every object from the compiler cache that
# a first clone filled (CI builds a fresh clone; a developer keeps several):
#
#   - a small tree made with the project's compiler settings (cmake/toolchain.cmake: the cache's
#     launcher, the path maps, precompiled headers named as harbrix_precompiled_headers names
#     them, a unit that loads them and one that reads our own header itself) is built, as the
#     test tree and as the release tree, in a folder and then in a second one of another name and
#     depth, in a cache folder of its own that is removed at the end; ccache's own counts must
#     show every compile of the second folder taken from the cache;
#   - nothing the build tree at BUILD_TREE compiles names the checkout's folder where the cache
#     cannot make it relative: no compile argument holds it but as a path the cache rewrites,
#     and no file of the build tree that a compile reads (generated sources, batch files, the
#     precompiled headers' sources) holds it.
set -euo pipefail

[ $# -eq 4 ] || {
  echo "usage: $0 CMAKE NINJA SOURCE_ROOT BUILD_TREE" >&2
  exit 2
}
cmake=$1 ninja=$2 root=$(cd "$3" && pwd -P) tree=$(cd "$4" && pwd -P)

fail() {
  echo "compiler cache across clones: $*" >&2
  exit 1
}

command -v ccache >/dev/null || fail "ccache is not on PATH"
# Only the tree's settings and ccache's defaults count, not the caller's own.
while IFS= read -r name; do
  unset "$name"
done < <(compgen -e | grep '^CCACHE_' || true)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR=$work/cache

# The fixture, written into FOLDER.
write_fixture() {
  local folder=$1
  mkdir -p "$folder/cmake" "$folder/src/lib"
  cp "$root/cmake/toolchain.cmake" "$folder/cmake/"
  cat >"$folder/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(fixture LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
include(cmake/toolchain.cmake)
add_library(fixture_pch STATIC pch.cpp)
harbrix_precompiled_headers(fixture_pch <string> <vector> <lib/value.hpp>)
add_library(fixture STATIC src/lib/value.cpp src/lib/names.cpp)
target_include_directories(fixture PRIVATE src)
target_precompile_headers(fixture REUSE_FROM fixture_pch)
add_library(plain STATIC src/lib/plain.cpp)
target_include_directories(plain PRIVATE src)
EOF
  echo '// The precompiled headers are made of this unit.' >"$folder/pch.cpp"
  printf '#pragma once\n#include <string>\nstd::string held_value();\n' >"$folder/src/lib/value.hpp"
  printf '#include "lib/value.hpp"\nstd::string held_value() { return __FILE__; }\n' >"$folder/src/lib/value.cpp"
  printf '#include <vector>\n#include "lib/value.hpp"\nstd::vector<std::string> names() { return {held_value()}; }\n' \
    >"$folder/src/lib/names.cpp"
  printf '#include "lib/value.hpp"\nstd::string plain() { return held_value() + __FILE__; }\n' >"$folder/src/lib/plain.cpp"
}

# build_fixture FOLDER: the fixture's test tree (with the sanitizers, as scripts/test configures
# it) and release tree, each inside the folder as the scripts place them.
build_fixture() {
  local folder=$1
  "$cmake" -S "$folder" -B "$folder/build/test" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" \
    -DCMAKE_BUILD_TYPE=Debug -DHARBRIX_SANITIZE=ON >"$work/configure.log" 2>&1 ||
    fail "configuring the fixture: $(cat "$work/configure.log")"
  "$cmake" -S "$folder" -B "$folder/build/release" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" \
    -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
    fail "configuring the fixture: $(cat "$work/configure.log")"
  for kind in test release; do
    "$ninja" -C "$folder/build/$kind" >"$work/build.log" 2>&1 || fail "building the fixture: $(cat "$work/build.log")"
  done
}

stat_of() {
  awk -v name="$1" '$1 == name { print $2 }' <<<"$stats"
}

first=$work/first
second=$work/clones/of/another/depth/second-name
write_fixture "$first"
write_fixture "$second"
build_fixture "$first"
ccache -z >/dev/null
build_fixture "$second"
stats=$(ccache --print-stats)
hits=$(($(stat_of direct_cache_hit) + $(stat_of preprocessed_cache_hit)))
misses=$(stat_of cache_miss)
# In each of the two trees: the precompiled header, the unit made beside it and three units.
[ "$hits" -eq 10 ] && [ "$misses" -eq 0 ] ||
  fail "a second clone of the fixture took $hits of its 10 compiles from the cache and missed $misses"

# The tree's own compiles. An argument may hold the checkout's folder only where the cache makes
# it relative before it hashes it (and hands the compiler the relative form): as a path of its
# own, after -I or -isystem, or as a path map's old prefix.
bad_arguments=$("$ninja" -C "$tree" -t commands | grep -F ccache | tr ' ' '\n' | awk -v root="$root" '
  index($0, root) == 0 { next }
  index($0, root) == 1 { next }
  index($0, "CCACHE_BASEDIR=" root) == 1 { next }
  index($0, "-I" root) == 1 || index($0, "-isystem" root) == 1 { next }
  $0 ~ /^-f(macro|debug|file)-prefix-map=/ && index($0, "-prefix-map=" root "=") > 0 { next }
  { print }' | sort -u | head -n 5)
[ -z "$bad_arguments" ] || fail "a compile of $tree names the checkout's folder: $bad_arguments"

# The files of the build tree that its compiles read: what the compiler's dependency lists name
# there, and every precompiled header's generated source. (A precompiled image itself holds the
# paths of the folder it was first made in: the cache hands it on from there, made from these
# same sources, and units are keyed on its bytes, so it is the same in every clone.)
(
  cd "$tree"
  "$ninja" -t deps | awk '/^ / { print $1 }' | sort -u | while IFS= read -r file; do
    case $file in
      /*) ;;
      *) file=$tree/$file ;;
    esac
    [ -f "$file" ] || continue
    file=$(realpath "$file")
    case $file in
      "$tree"/*) echo "$file" ;;
    esac
  done
  find "$tree" -type f \( -name cmake_pch.hxx -o -name cmake_pch.hxx.cxx \)
) | sort -u >"$work/read"
[ -s "$work/read" ] || fail "$tree holds no dependency lists: build it first"
holding=$(xargs -d '\n' grep -lF -- "$root" <"$work/read" | head -n 5 || true)
[ -z "$holding" ] || fail "files that $tree compiles name the checkout's folder: $holding"

echo "compiler cache across clones: a second clone of the fixture took all 10 compiles from the cache;" \
  "no compile of the tree names the checkout's folder ($(wc -l <"$work/read") files of the tree read)"
