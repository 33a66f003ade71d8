# Every library here comes from Debian's packages, installed by scripts/setup.

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS headers)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(XXHASH REQUIRED libxxhash)

# The read back's tally (src/platform/file_steps.cpp) is linked from xxhash's static archive in
# every tree, so that the program loads no library for it.
find_path(HARBRIX_XXHASH_INCLUDE_DIR NAMES xxhash.h HINTS ${XXHASH_INCLUDE_DIRS} REQUIRED)
find_library(HARBRIX_XXHASH_ARCHIVE NAMES libxxhash.a HINTS ${XXHASH_LIBRARY_DIRS} REQUIRED)
add_library(harbrix_xxhash INTERFACE)
target_include_directories(harbrix_xxhash INTERFACE ${HARBRIX_XXHASH_INCLUDE_DIR})
target_link_libraries(harbrix_xxhash INTERFACE ${HARBRIX_XXHASH_ARCHIVE})

# harbrix_fmt and harbrix_icu are what the program's layers link for formatting and Unicode.
# The release program carries both inside itself: the formatting library's compiled part is
# built here from its own headers (cmake/fmt_library.cpp), and ICU comes from its static
# archives, data included. Only the standard C libraries, zlib and libcrypto are then loaded at
# start. Every other tree links the shared libraries.
if(HARBRIX_SELF_CONTAINED)
  add_library(harbrix_fmt STATIC ${PROJECT_SOURCE_DIR}/cmake/fmt_library.cpp)
  target_include_directories(harbrix_fmt PUBLIC $<TARGET_PROPERTY:fmt::fmt,INTERFACE_INCLUDE_DIRECTORIES>)
  find_library(HARBRIX_ICU_UC_ARCHIVE NAMES libicuuc.a HINTS ${ICU_LIBRARY_DIRS} REQUIRED)
  find_library(HARBRIX_ICU_DATA_ARCHIVE NAMES libicudata.a HINTS ${ICU_LIBRARY_DIRS} REQUIRED)
  add_library(harbrix_icu INTERFACE)
  target_include_directories(harbrix_icu INTERFACE ${ICU_INCLUDE_DIRS})
  target_link_libraries(harbrix_icu INTERFACE ${HARBRIX_ICU_UC_ARCHIVE} ${HARBRIX_ICU_DATA_ARCHIVE}
                                              Threads::Threads ${CMAKE_DL_LIBS})
else()
  add_library(harbrix_fmt INTERFACE)
  target_link_libraries(harbrix_fmt INTERFACE fmt::fmt)
  add_library(harbrix_icu INTERFACE)
  target_link_libraries(harbrix_icu INTERFACE PkgConfig::ICU)
endif()

if(HARBRIX_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HARBRIX_BENCH)
  find_package(benchmark REQUIRED)
endif()
