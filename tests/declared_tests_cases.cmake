# cmake -DCHECK=<declared_tests.cmake> -DWORK=<empty folder> -P declared_tests_cases.cmake
#
# Runs the declared-tests check over small made-up trees: test files, a stand-in binary that
# lists what it holds, and a stand-in ctest that lists its entries. Each case says whether the
# check passes or the failure it must report. The rows marked "slipped" once passed unnoticed.

set(failures "")
set(case_index 0)

# declared_case(NAME name FILES path text... LISTING text [LISTING2 text] [CTEST text]
#               [PASS | EXPECT regex])
# A binary's listing text is what it prints for --gtest_list_tests; "EXIT n" in place of it makes
# it fail. CTEST is what `ctest -N -V` prints, with @UNIT@ and @OTHER@ standing for the binaries'
# paths; by default ctest runs each binary whole.
function(declared_case)
  cmake_parse_arguments(PARSE_ARGV 0 C "PASS" "NAME;LISTING;LISTING2;CTEST;EXPECT" "FILES")
  math(EXPR index "${case_index} + 1")
  set(case_index ${index} PARENT_SCOPE)
  set(root ${WORK}/case${index})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/tests ${root}/bin)
  list(LENGTH C_FILES count)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(at RANGE 0 ${last} 2)
      math(EXPR text_at "${at} + 1")
      list(GET C_FILES ${at} path)
      list(GET C_FILES ${text_at} text)
      file(WRITE ${root}/tests/${path} "${text}")
    endforeach()
  endif()

  set(binaries "")
  foreach(binary unit other)
    if(binary STREQUAL "unit")
      set(listing "${C_LISTING}")
    elseif(DEFINED C_LISTING2)
      set(listing "${C_LISTING2}")
    else()
      continue()
    endif()
    if(listing MATCHES "^EXIT ([0-9]+)$")
      set(body "exit ${CMAKE_MATCH_1}\n")
    else()
      file(WRITE ${root}/bin/${binary}.txt "${listing}")
      set(body "cat '${root}/bin/${binary}.txt'\n")
    endif()
    file(WRITE ${root}/bin/${binary}_tests "#!/bin/sh\n${body}")
    file(CHMOD ${root}/bin/${binary}_tests PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    list(APPEND binaries ${root}/bin/${binary}_tests)
  endforeach()

  if(DEFINED C_CTEST)
    set(entries "${C_CTEST}")
  else()
    set(entries "1: Test command: @UNIT@\n  Test #1: unit\n\n2: Test command: @OTHER@\n  Test #2: other\n")
  endif()
  string(REPLACE "@UNIT@" "${root}/bin/unit_tests" entries "${entries}")
  string(REPLACE "@OTHER@" "${root}/bin/other_tests" entries "${entries}")
  file(WRITE ${root}/bin/ctest.txt "Test project ${root}\n${entries}\nTotal Tests: 2\n")
  file(WRITE ${root}/bin/ctest "#!/bin/sh\ncat '${root}/bin/ctest.txt'\n")
  file(CHMOD ${root}/bin/ctest PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

  list(JOIN binaries "|" joined)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCES=${root}/tests "-DBINARIES=${joined}"
                          -DCTEST=${root}/bin/ctest -DTEST_DIR=${root} -P ${CHECK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  # The report wraps long lines; the expectations read it as one.
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(C_PASS)
    if(NOT status EQUAL 0)
      set(failure "${C_NAME}: should pass, failed with: ${said}")
    endif()
  elseif(status EQUAL 0)
    set(failure "${C_NAME}: should fail with \"${C_EXPECT}\", passed: ${said}")
  elseif(NOT said MATCHES "${C_EXPECT}")
    set(failure "${C_NAME}: should fail with \"${C_EXPECT}\", said: ${said}")
  endif()
  if(DEFINED failure)
    set(failures "${failures}\n${failure}" PARENT_SCOPE)
  endif()
endfunction()

set(header "#include <gtest/gtest.h>\n\n")

declared_case(NAME "every folder is read; the harness and the files that must not compile declare nothing"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
        commands/b_test.cpp "${header}struct B : ::testing::Test {};\nTEST_F(B, Two) {}\n"
        support/harness.cpp "int helper() { return 1; }\n"
        support/thing_probe.cpp "int main() { return 0; }\n"
        compile_fail/refused.cpp "void f() { undeclared(); }\n"
        e2e/flow_test.cpp "${header}GTEST_TEST(Flow,\n           Runs) {}\n"
  LISTING "Running main() from gtest_main.cc\nA.\n  One\nB.\n  Two\nFlow.\n  Runs\n"
  PASS)

declared_case(NAME "slipped: a test file at the top of the tests folder that no binary compiles"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
        orphan_probe_test.cpp "${header}TEST(OrphanProbe, IsNeverRun) {}\n"
  LISTING "A.\n  One\n"
  EXPECT "declared but not run by any test binary: OrphanProbe.IsNeverRun")

declared_case(NAME "slipped: a new folder of tests"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
        e2e/flow_test.cpp "${header}TEST(Flow, Runs) {}\n"
  LISTING "A.\n  One\n"
  EXPECT "declared but not run by any test binary: Flow.Runs")

declared_case(NAME "a test in the harness is a declaration like any other"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
        support/harness.cpp "${header}TEST(Harness, Works) {}\n"
  LISTING "A.\n  One\n"
  EXPECT "declared but not run by any test binary: Harness.Works")

declared_case(NAME "slipped: a test that does not start its line"
  FILES unit/a_test.cpp "${header}namespace a_test { TEST(A, One) {} }\nint x; TEST(A, Two) {}\n"
  LISTING "A.\n  One\n"
  EXPECT "declared but not run by any test binary: A.Two")

declared_case(NAME "macros in comments and literals declare nothing, and the code after them is read"
  FILES unit/a_test.cpp [=[#include <gtest/gtest.h>
// TEST(Comment, Line)
/* TEST(Comment, Block)
   TEST(Comment, BlockLine) */
/** TEST(Comment, Starred) **/
const char* quoted = "TEST(Quoted, String)";
const char* escaped = "a \" TEST(Quoted, Escaped) \\";
const char quote = '"';
TEST(Real, AfterQuotes) {}
const char* raw = R"(TEST(Raw, String) ")";
const char* delimited = R"x( )" TEST(Raw, Delimited) " )x";
TEST(Real, AfterRaw) {}
const char* url = "http://example.test/*";
TEST(Real, AfterUrl) {}
int million = 1'000'000;
TEST(Real, AfterDigits) {}
]=]
  LISTING "Real.\n  AfterQuotes\n  AfterRaw\n  AfterUrl\n  AfterDigits\n"
  PASS)

declared_case(NAME "a raw string that never ends stops the check"
  FILES unit/a_test.cpp "${header}const char* raw = R\"x( TEST(A, Hidden) )\";\nTEST(A, One) {}\n"
  LISTING "A.\n  One\n"
  EXPECT "the raw string R\"x\\( never ends")

declared_case(NAME "slipped: a disabled test, which the binary lists"
  FILES unit/a_test.cpp "${header}TEST(A, DISABLED_Off) {}\nTEST(DISABLED_Suite, Off) {}\n"
  LISTING "A.\n  DISABLED_Off\nDISABLED_Suite.\n  Off\n"
  EXPECT "A.DISABLED_Off is disabled, so it never runs.*DISABLED_Suite.Off is disabled")

declared_case(NAME "slipped: a parameterised test is refused, not filed under the suite before it"
  FILES unit/a_test.cpp [=[#include <gtest/gtest.h>
TEST(A, One) {}
struct Param : ::testing::TestWithParam<int> {};
TEST_P(Param, Case) {}
INSTANTIATE_TEST_SUITE_P(Prefix, Param, ::testing::Values(1));
]=]
  LISTING "A.\n  One\nPrefix/Param.\n  Case/0  # GetParam() = 1\n"
  EXPECT "TEST_P \\(a parameterised or typed test\\) is not read.*INSTANTIATE_TEST_SUITE_P.*holds Prefix/Param.Case/0, a parameterised or typed test")

declared_case(NAME "a typed test is refused"
  FILES unit/a_test.cpp [=[#include <gtest/gtest.h>
template <class T> struct Typed : ::testing::Test {};
TYPED_TEST_SUITE(Typed, ::testing::Types<int>);
TYPED_TEST(Typed, Case) {}
TEST(A, One) {}
]=]
  LISTING "A.\n  One\nTyped/0.  # TypeParam = int\n  Case\n"
  EXPECT "TYPED_TEST_SUITE \\(a parameterised.*TYPED_TEST \\(a parameterised.*holds Typed/0.Case, a parameterised")

declared_case(NAME "a declaration the check cannot read stops it"
  FILES unit/a_test.cpp "${header}#define NAMED(n) n\nTEST(A, NAMED(One)) {}\n"
  LISTING "A.\n  One\n"
  EXPECT "cannot read the test declared as `TEST\\(A, NAMED\\(One\\)`")

declared_case(NAME "a test run but declared nowhere under the folder"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
  LISTING "A.\n  One\n  Two\n"
  EXPECT "run but not declared under .*: A.Two")

declared_case(NAME "a test declared once and run by two binaries"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
  LISTING "A.\n  One\n"
  LISTING2 "A.\n  One\n"
  EXPECT "declared 1 time\\(s\\) but run 2 time\\(s\\): A.One")

declared_case(NAME "no test declared at all"
  FILES unit/readme.cpp "int nothing;\n"
  LISTING "EXIT 0"
  EXPECT "no test is declared under .*unit_tests lists no test")

declared_case(NAME "a binary that cannot list its tests"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
  LISTING "EXIT 3"
  EXPECT "unit_tests --gtest_list_tests exited with 3")

declared_case(NAME "slipped: a binary that ctest never runs"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
  LISTING "A.\n  One\n"
  CTEST "1: Test command: /bin/true\n  Test #1: something_else\n"
  EXPECT "unit_tests has no ctest entry, so ctest runs none of its tests")

declared_case(NAME "an entry per test, each found by its filter"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\nTEST(A, Two) {}\n"
  LISTING "A.\n  One\n  Two\n"
  CTEST [=[1: Test command: @UNIT@ "--gtest_filter=A.One" "--gtest_also_run_disabled_tests"
1: Environment variables: 
1:  ASAN_OPTIONS=detect_leaks=1
  Test #1: A.One

2: Test command: @UNIT@ "--gtest_filter=A.Two" "--gtest_also_run_disabled_tests"
  Test #2: A.Two
]=]
  PASS)

declared_case(NAME "a test without its entry, or with an entry ctest has disabled"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\nTEST(A, Two) {}\nTEST(A, Three) {}\n"
  LISTING "A.\n  One\n  Two\n  Three\n"
  CTEST [=[1: Test command: @UNIT@ "--gtest_filter=A.One" "--gtest_also_run_disabled_tests"
  Test #1: A.One

2: Test command: @UNIT@ "--gtest_filter=A.Three" "--gtest_also_run_disabled_tests"
  Test #2: A.Three (Disabled)
]=]
  EXPECT "holds A.Two, which no ctest entry runs.*holds A.Three, which no ctest entry runs")

declared_case(NAME "an entry whose filter is a pattern is not taken for its tests"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
  LISTING "A.\n  One\n"
  CTEST "1: Test command: @UNIT@ \"--gtest_filter=A.*\"\n  Test #1: A\n"
  EXPECT "has a ctest entry whose filter this check cannot read")

# The entries of a binary run as two shards.
set(first_shard [=[1: Test command: @UNIT@ "--gtest_brief=1"
1: Environment variables: 
1:  GTEST_SHARD_INDEX=0
1:  GTEST_TOTAL_SHARDS=2
  Test #1: unit_tests.shard0
]=])
set(second_shard [=[
2: Test command: @UNIT@ "--gtest_brief=1"
2: Environment variables: 
2:  GTEST_SHARD_INDEX=1
2:  GTEST_TOTAL_SHARDS=2
  Test #2: unit_tests.shard1
]=])

declared_case(NAME "every shard of a binary"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
  LISTING "A.\n  One\n"
  CTEST "${first_shard}${second_shard}"
  PASS)

declared_case(NAME "a shard missing"
  FILES unit/a_test.cpp "${header}TEST(A, One) {}\n"
  LISTING "A.\n  One\n"
  CTEST "${first_shard}"
  EXPECT "holds A.One, which no ctest entry runs")

if(failures)
  message(FATAL_ERROR "the declared-tests check went wrong:${failures}")
endif()
message(STATUS "${case_index} cases of the declared-tests check hold")
