# harbrix_layer(NAME DIRS dir... DEPS target...)
#
# Declares one layer of the program as a static library made of every .cpp file under the
# given folders, searched recursively. A folder claimed by a layer declared earlier is left
# out, so a layer that owns a subfolder of another layer's folder is declared first.
# A layer whose folders hold no source yet is an interface library, so later layers can
# already name it. New files are picked up on the next build without editing this file.

# Heavy headers compiled once and shared by every target of the tree.
add_library(harbrix_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(harbrix_pch PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
target_precompile_headers(harbrix_pch PRIVATE
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
  <utility> <variant> <vector> <fmt/format.h> <nlohmann/json.hpp>)

function(harbrix_target_defaults target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  if(TARGET harbrix_pch)
    target_precompile_headers(${target} REUSE_FROM harbrix_pch)
  endif()
endfunction()

function(harbrix_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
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
  set_property(GLOBAL APPEND PROPERTY HARBRIX_LAYERS ${name})

  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(TARGET harbrix_pch)
      target_precompile_headers(${name} REUSE_FROM harbrix_pch)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()
