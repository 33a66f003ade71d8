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
target_precompile_headers(harbrix_pch PRIVATE ${harbrix_pch_common}
                          ${PROJECT_SOURCE_DIR}/src/json/nlohmann_instances.hpp)
# The same without JSON, for the command line and its declarations, which never read it:
# loading the JSON library's precompiled image costs each translation unit about two seconds
# of its own, more than most of them take to compile their code.
add_library(harbrix_pch_light STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(harbrix_pch_light PRIVATE harbrix_fmt)
target_precompile_headers(harbrix_pch_light PRIVATE ${harbrix_pch_common})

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
# of the sources. Many small units that parse the same heavy headers and instantiate the same
# templates build in about half the time when one compiler run takes several of them: the
# sources are grouped, in path order, `size` to a batch file under the build tree that includes
# each by its path under BASE (a folder on the target's include path). Those files name no
# absolute path, so two clones compile them to the same objects and share the compiler cache.
# Files in HARBRIX_COMPILED_ALONE (paths under src/, for files with compile settings of their
# own) keep their own unit. A batch shares one scope: names private to a file must differ from
# those of the files beside it, which the compiler reports as a redefinition. The sources stay
# in the target, as files not compiled on their own, so that editors still find them.
function(harbrix_batch_sources out name size base)
  set(result "")
  set(batch "")
  set(count 0)
  set(index 0)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${base} ${source})
    if(relative IN_LIST HARBRIX_COMPILED_ALONE)
      list(APPEND result ${source})
      continue()
    endif()
    set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    list(APPEND result ${source})
    string(APPEND batch "#include \"${relative}\"\n")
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
  set(${out} ${result} PARENT_SCOPE)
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
