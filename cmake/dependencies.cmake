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

if(HARBRIX_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HARBRIX_BENCH)
  find_package(benchmark REQUIRED)
endif()
