# harbrix_layer(NAME DIRS dir... DEPS target... [PCH pch-target] [OBJECT] [BATCH size] [POOLED])
#
# Declares one layer of the program as a static library made of every .cpp file under the
# given folders, searched recursively; with OBJECT, as objects that the layer naming it in
# DEPS archives with its own. PCH names the precompiled headers (harbrix_pch unless given).
# With BATCH, the layer's files are compiled `size` at a time (see harbrix_batch_sources);
# POOLED puts those batches in the harbrix_batches pool below, for layers whose batches take
# gigabytes to compile.
# A folder claimed by a layer declared earlier is left out, so a layer that owns a subfolder of
# another layer's folder is declared first.
# A layer whose folders hold no source yet is an interface library, so later layers can
# already name it. New files are picked up on the next build without editing this file.

# Heavy headers compiled once and shared by every target of the tree.
set(harbrix_pch_common
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
  <utility> <variant> <vector> <fmt/format.h>)
add_library(harbrix_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(harbrix_pch PRIVATE nlohmann_json::nlohmann_json harbrix_fmt)
# The JSON library comes with its instances declared as made once, in the json layer, which
# every program and test links.
harbrix_precompiled_headers(harbrix_pch ${harbrix_pch_common} <json/nlohmann_instances.hpp>)
# The same without JSON, for the command line and its declarations, which never read it:
# loading the JSON library's precompiled image costs each translation unit about two seconds
# of its own, more than most of them take to compile their code.
add_library(harbrix_pch_light STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(harbrix_pch_light PRIVATE harbrix_fmt)
harbrix_precompiled_headers(harbrix_pch_light ${harbrix_pch_common})

# A batch of handlers takes up to about 2.7 GiB of memory to compile (sixteen of them under the
# sanitizers), several times a single unit. Those batches (the POOLED layers and the test
# batches) compile in a pool of as many jobs as the machine's memory holds at 3 GiB each, so that
# a build with many cores and little memory does not run out of it; the other units, the small
# layers' batches among them, still take every job the build is given.
cmake_host_system_information(RESULT harbrix_memory_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR harbrix_batch_jobs "${harbrix_memory_mib} / 3072")
if(harbrix_batch_jobs LESS 1)
  set(harbrix_batch_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS harbrix_batches=${harbrix_batch_jobs})

function(harbrix_target_defaults target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_precompile_headers(${target} REUSE_FROM harbrix_pch)
endfunction()

# harbrix_batch_sources(OUT NAME SIZE BASE source...): sets OUT to the files to compile in place
# of the sources of target NAME. Many small units that parse the same heavy headers and
# instantiate the same templates build in about half the time when one compiler run takes
# several of them: the sources are grouped, in path order, `size` to a batch file under the
# build tree that includes each by its path from that file (so a test can never pick up a
# program file of the same path, as an include path would let it), and which names no absolute
# path, so that two clones compile them to the same objects and share the compiler cache.
# Files in HARBRIX_COMPILED_ALONE (paths under BASE, for files with compile settings of their
# own) keep their own unit. A batch shares one scope, so a batched file keeps every name private
# to it in a namespace of its own (BatchedSources.*, tests/unit/batched_sources_test.cpp, holds
# every file listed in batched_sources.txt to that). With HARBRIX_BATCH off every file is its own unit.
# harbrix_batched_alone() later gives each batched target a twin that compiles each of its
# files alone, for editors and for `check_alone`.
function(harbrix_batch_sources out name size base)
  set(result "")
  set(batched "")
  set(batch "")
  set(count 0)
  set(index 0)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${base} ${source})
    if(relative IN_LIST HARBRIX_COMPILED_ALONE OR NOT HARBRIX_BATCH)
      list(APPEND result ${source})
      if(NOT relative IN_LIST HARBRIX_COMPILED_ALONE)
        list(APPEND batched ${source})
      endif()
      continue()
    endif()
    list(APPEND batched ${source})
    file(RELATIVE_PATH from_batch ${PROJECT_BINARY_DIR}/batches ${source})
    string(APPEND batch "#include \"${from_batch}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL size)
      set(file ${PROJECT_BINARY_DIR}/batches/${name}_${index}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "${batch}" @ONLY)
      list(APPEND result ${file})
      set(batch "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    set(file ${PROJECT_BINARY_DIR}/batches/${name}_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${batch}" @ONLY)
    list(APPEND result ${file})
  endif()
  set_property(GLOBAL APPEND PROPERTY HARBRIX_BATCH_TARGETS ${name})
  set_property(GLOBAL PROPERTY HARBRIX_BATCHED_${name} ${batched})
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# harbrix_batched_alone(): called in a folder once its batched targets are declared (their
# imported libraries are seen only there). Configuration fails on a batched file that carries
# compile settings of its own, which its batch would drop without a word; each batched target
# gets `<target>_alone`, outside the default build, compiling each of its files on its own with
# the target's own settings (syntax only), and `check_alone` builds them all: a file that
# compiles only beside its neighbours fails there, naming itself. batched_sources.txt lists
# every batched file with its target, for the test that holds them to their own namespaces.
function(harbrix_batched_alone)
  get_property(targets GLOBAL PROPERTY HARBRIX_BATCH_TARGETS)
  set_property(GLOBAL PROPERTY HARBRIX_BATCH_TARGETS "")
  set_property(GLOBAL APPEND PROPERTY HARBRIX_ALL_BATCH_TARGETS ${targets})
  if(NOT TARGET check_alone)
    add_custom_target(check_alone)
    # Settings may be given to a file anywhere in the configuration, so they are looked for
    # once all of it has run.
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL harbrix_refuse_batched_settings)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL harbrix_list_batched_binaries)
  endif()
  foreach(target IN LISTS targets)
    get_property(sources GLOBAL PROPERTY HARBRIX_BATCHED_${target})
    if(NOT sources)
      continue()
    endif()
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
      set_property(GLOBAL APPEND_STRING PROPERTY HARBRIX_BATCH_MANIFEST "${target} ${relative}\n")
    endforeach()
    get_property(manifest GLOBAL PROPERTY HARBRIX_BATCH_MANIFEST)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/batched_sources.txt CONTENT "${manifest}" @ONLY)
    if(NOT HARBRIX_BATCH)
      continue()
    endif()
    add_library(${target}_alone OBJECT EXCLUDE_FROM_ALL ${sources})
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      get_target_property(value ${target} ${property})
      if(value)
        set_property(TARGET ${target}_alone PROPERTY ${property} ${value})
      endif()
    endforeach()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries)
      target_link_libraries(${target}_alone PRIVATE ${libraries})
    endif()
    get_target_property(pch ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(pch)
      target_precompile_headers(${target}_alone REUSE_FROM ${pch})
    endif()
    # Whether a file compiles is all this asks; no object is kept. Each of these units loads a
    # precompiled image of a hundred megabytes or more, and GCC's default collector, sized from
    # the machine's memory at no more than 128 MiB, then marks that whole image again and again
    # while the unit itself allocates a few hundred: up to a fifth of the unit's time. Below
    # 1 GiB nothing is collected (the largest file alone peaks near 600 MiB; one that grows past
    # it is collected as usual); the batches keep the default, as a handlers' batch grows to
    # gigabytes.
    target_compile_options(${target}_alone PRIVATE -fsyntax-only --param=ggc-min-heapsize=1048576)
    add_dependencies(check_alone ${target}_alone)
  endforeach()
endfunction()

function(harbrix_refuse_batched_settings)
  get_property(targets GLOBAL PROPERTY HARBRIX_ALL_BATCH_TARGETS)
  foreach(target IN LISTS targets)
    get_property(sources GLOBAL PROPERTY HARBRIX_BATCHED_${target})
    foreach(source IN LISTS sources)
      foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
                       SKIP_PRECOMPILE_HEADERS)
        get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
        if(value)
          message(FATAL_ERROR "${source} compiles in a batch of ${target} but sets ${property} of its own, "
                              "which the batch would drop: list it in HARBRIX_COMPILED_ALONE")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# harbrix_list_batched_binaries(): targets linked into one binary share its namespaces, so
# batched_binaries.txt names every batched target each executable or shared library links,
# directly or through other libraries, for the test that holds a file's own namespace to be
# opened by no other file of its binary. Run once the whole configuration has.
function(harbrix_list_batched_binaries)
  get_property(batched GLOBAL PROPERTY HARBRIX_ALL_BATCH_TARGETS)
  set(folders ${PROJECT_SOURCE_DIR})
  set(lines "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(binaries DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(binary IN LISTS binaries)
      get_target_property(type ${binary} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
        continue()
      endif()
      set(seen "")
      set(pending ${binary})
      while(pending)
        list(POP_FRONT pending target)
        get_target_property(aliased ${target} ALIASED_TARGET)
        if(aliased)
          set(target ${aliased})
        endif()
        if(target IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${target})
        if(target IN_LIST batched)
          string(APPEND lines "${binary} ${target}\n")
        endif()
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
          get_target_property(libraries ${target} ${property})
          foreach(library IN LISTS libraries)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
            if(TARGET "${library}")
              list(APPEND pending ${library})
            endif()
          endforeach()
        endforeach()
      endwhile()
    endforeach()
  endwhile()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/batched_binaries.txt CONTENT "${lines}" @ONLY)
endfunction()

function(harbrix_layer name)
  cmake_parse_arguments(L "OBJECT;POOLED" "PCH;BATCH" "DIRS;DEPS" ${ARGN})
  if(NOT L_PCH)
    set(L_PCH harbrix_pch)
  endif()
  set(sources "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # Folders claimed by layers declared earlier stay out of this one.
  get_property(claimed GLOBAL PROPERTY HARBRIX_LAYER_DIRS)
  foreach(other IN LISTS claimed)
    list(FIND L_DIRS ${other} own)
    if(own EQUAL -1)
      list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${other}/")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY HARBRIX_LAYER_DIRS ${L_DIRS})
  if(NOT L_OBJECT)
    # Object layers reach a program only through the layer that archives them.
    set_property(GLOBAL APPEND PROPERTY HARBRIX_LAYERS ${name})
  endif()

  if(sources AND L_BATCH)
    harbrix_batch_sources(sources ${name} ${L_BATCH} ${PROJECT_SOURCE_DIR}/src ${sources})
    set(batched ON)
  else()
    set(batched OFF)
  endif()
  if(sources)
    if(L_OBJECT)
      add_library(${name} OBJECT ${sources})
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_precompile_headers(${name} REUSE_FROM ${L_PCH})
    if(batched AND L_POOLED)
      set_property(TARGET ${name} PROPERTY JOB_POOL_COMPILE harbrix_batches)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()
