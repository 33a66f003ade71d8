# Compiler settings shared by every target of the tree.

find_program(HARBRIX_CCACHE ccache)
if(HARBRIX_CCACHE)
  # Precompiled headers need the pch_defines and time_macros sloppiness to hit the cache. A
  # fresh clone in another folder (as CI makes) hits what this one stored: paths under the
  # source root are hashed relative to it, the build folder's own path is left out of the
  # hash, and nothing a unit compiles names the checkout's folder otherwise (precompiled
  # headers go through harbrix_precompiled_headers below; the tests learn the build's paths
  # when they run). The cache folder stays ccache's default, shared by every clone.
  # tests/compiler_cache_clones_check.sh holds a small tree and the test tree to that.
  # A miss is keyed on the dependency file the compiler writes anyway (every compile here gets
  # -MD) rather than on a preprocessor run of its own: that run expands the precompiled headers
  # as text, and on a cold cache it cost a file of the per-file check about an eighth of its
  # time. The precompiled image a unit loads is still hashed into its key.
  # That key hashes the files the unit read as they are once the compiler is done, and a result
  # is kept only if none of them changed after the compile began (ccache's check of their
  # modification and change times, which the include_file_mtime and include_file_ctime
  # sloppiness would turn off): a header saved during a build is compiled as saved by the next
  # build, in this clone and every other. (The preprocessor run hashes the headers before the
  # compiler reads them, so a header saved in between would be kept under its old content
  # whatever the check says.) A precompiled image is made before the units that load it start,
  # and ccache compares those times finer than a second, so it passes the check.
  # tests/compiler_cache_check.sh holds the settings to both.
  # Each unit's key hashes every file it read, the precompiled image of 100 to 150 MB among them:
  # a tenth of a syntax check's time. The inode cache keeps a file's hash by device, inode, size
  # and times, so one image is read once per build, not once per unit; a file that changed, or
  # changed too recently to tell, is hashed again.
  # env(1) sets them: `cmake -E env` starts a program of 14 MB for each of the thousand units.
  find_program(HARBRIX_ENV env)
  if(HARBRIX_ENV)
    set(harbrix_set_environment ${HARBRIX_ENV})
  else()
    set(harbrix_set_environment ${CMAKE_COMMAND} -E env)
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${harbrix_set_environment}
      CCACHE_SLOPPINESS=pch_defines,time_macros
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
      CCACHE_NOHASHDIR=true
      CCACHE_DEPEND=true
      CCACHE_INODECACHE=true
      ${HARBRIX_CCACHE})
endif()

# No absolute path of the checkout reaches the objects: debug information and __FILE__ name
# files relative to the source root, so two clones compile to the same bytes.
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}=.")
if(CMAKE_BUILD_TYPE MATCHES "Debug|RelWithDebInfo" OR CMAKE_CXX_FLAGS MATCHES "-g")
  add_compile_options("-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.")
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" build_inside_source)
  if(NOT build_inside_source)
    add_compile_options("-fdebug-prefix-map=${PROJECT_BINARY_DIR}=build")
  endif()
endif()

# The test binaries carry hundreds of megabytes of debug information, which the default linker
# takes minutes to write and lld seconds.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" HARBRIX_HAS_LLD)
if(HARBRIX_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Each layer's static library is a thin archive that only names its objects: a full archive
# copies them, and with debug information and the sanitizers that doubles a build tree's size.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# Designated initializers leave the other members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)

if(HARBRIX_SANITIZE)
  # Every undefined-behaviour check but the null and alignment ones: AddressSanitizer already
  # reports a null dereference (as a SEGV on address 0), alignment does not fault on the machines
  # we build for, and those two checks at every member access made most of the test binaries'
  # code and hundreds of megabytes of check records that the leak checker scans at every exit.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=alignment,null
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # A position-independent test binary makes the loader apply millions of relative relocations
  # at every start, seconds per process under the sanitizers, and the tests start thousands of
  # processes. Linked at a fixed address it starts at once; the objects are the same either way.
  add_link_options(-no-pie)
  # Line tables only: sanitizer reports and backtraces still name file and line, while the
  # objects, the links and the compiler cache shrink.
  string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
  # Each datum in a section of its own, so that the link can gather the sanitizers' own records
  # apart from the program's data (cmake/sanitizer_records.ld).
  add_compile_options(-fdata-sections)
endif()

if(HARBRIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR HARBRIX_TESTS OR HARBRIX_SANITIZE)
    message(FATAL_ERROR "HARBRIX_FUZZ makes a tree of its own, built with clang (see scripts/fuzz)")
  endif()
  # Every layer carries libFuzzer's coverage hooks and both sanitizers, with every check, as
  # the targets do; only the targets link libFuzzer itself (fuzz/CMakeLists.txt). Assertions
  # stay on: a broken invariant is a finding too.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -UNDEBUG)
  add_link_options(-fsanitize=address,undefined)
  # Line tables only: a finding's stack still names file and line.
  string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
endif()

# g++ 12 reports impossible sizes inside std::string at -O2 and above (false positives it
# fixed in later releases); they would stop the release build under -Werror.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-stringop-overflow -Wno-array-bounds -Wno-restrict)
  # Optimised trees only: g++ 12 reads the inactive alternative of a moved std::variant (inside
  # std::optional, Result and ApiCallError) as "maybe uninitialized", hundreds of times; a real
  # read of an uninitialised variable is still reported as -Wuninitialized.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)
endif()

# The release binary starts thousands of times a day and most starts print a page and end, so
# what the loader does before main counts. Linked at a fixed address it has no relative
# relocations to apply (tens of thousands in a position-independent one); unused functions
# and data are dropped, nothing is exported, and only the libraries it really calls are
# loaded. The symbol table and any debug information go to harbrix.debug beside it.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT HARBRIX_SANITIZE AND NOT HARBRIX_FUZZ)
  # -O2 rather than CMake's -O3: the program waits on the network and the disk, not on loops the
  # extra passes would speed up, and -O3 costs the handlers a tenth more compile time.
  set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
  add_compile_options(-fno-pie -ffunction-sections -fdata-sections -fvisibility=hidden
                      -fvisibility-inlines-hidden)
  add_link_options(-no-pie -Wl,-O1 -Wl,--gc-sections -Wl,--as-needed)
  set(HARBRIX_SPLIT_DEBUG ON)
  # The C++ runtime, the formatting library and ICU are linked into the program (see
  # cmake/dependencies.cmake): each shared library costs every start its mapping and its symbol
  # lookups, and a command that sends a request pays them again on top of libcurl's.
  set(HARBRIX_SELF_CONTAINED ON)
endif()

# harbrix_precompiled_headers(TARGET HEADER...): precompiles the headers for TARGET; its units and
# those of every target that takes them REUSE_FROM it load the image. Each header is named in angle
# brackets as a source includes it: a library's (<fmt/format.h>) or one of ours through src/
# (<json/nlohmann_instances.hpp>). CMake writes a header given by its path into the generated
# header as an absolute path, which puts the checkout's folder into the image and into the cache
# key of every unit that loads it: a clone in another folder would miss them all.
function(harbrix_precompiled_headers target)
  foreach(header IN LISTS ARGN)
    if(NOT header MATCHES "^<[^/<>][^<>]*>$")
      message(FATAL_ERROR "precompiled header ${header} of ${target}: name it as a source includes it, "
                          "in angle brackets (<folder/name.hpp>), not by its path")
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()
