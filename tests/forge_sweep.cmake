# cmake -DFINDINGS=<folder> -DDOCUMENTS=<list> -P forge_sweep.cmake
#
# Runs after every shard of the forge sweep (support/forge_sweep.hpp) and holds the list of
# documents to what the shards found, so that it stays true: a command whose value started a row
# on a terminal (in its answer or on standard error) must be one whose answer is a document or a
# log (DOCUMENTS), and a listed document must still be one a test runs. The shards' files hold one
# finding a line: "forged", "shown" (a forged value reached the output or the errors on a pipe),
# "quiet" (none did), "diverged" (a terminal run that showed none where the pipe did), "unsettled"
# (a test whose fake API saw other requests), "cut short" (a test a fatal assertion of its own
# ended early), "filled" (a command whose command-line values the sweep filled), "argument"
# (one where such a value started a row on a terminal) or "missed" (a value slot the sweep's
# plan gave a test that did not reach it), a tab, and the command path, test or slot; a
# test's "ran" line counts its runs on a terminal with forged answers and with a forged value on
# the command line, a tab before each.

cmake_minimum_required(VERSION 3.25)

function(forge_read_list out file)
  file(STRINGS ${file} lines)
  set(list "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      list(APPEND list "${line}")
    endif()
  endforeach()
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

forge_read_list(documents ${DOCUMENTS})

file(GLOB finding_files ${FINDINGS}/*.tsv)
if(NOT finding_files)
  message(FATAL_ERROR "no shard of the forge sweep left its findings in ${FINDINGS}")
endif()
foreach(kind forged shown quiet diverged unsettled cut_short filled argument missed)
  set(${kind} "")
endforeach()
set(answer_runs 0)
set(argument_runs 0)
foreach(finding_file IN LISTS finding_files)
  file(STRINGS ${finding_file} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(forged|shown|quiet|diverged|unsettled|cut short|filled|argument|missed)\t([^\t]+)")
      string(REPLACE " " "_" kind "${CMAKE_MATCH_1}")
      list(APPEND ${kind} "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^ran\t([0-9]+)\t([0-9]+)$")
      math(EXPR answer_runs "${answer_runs} + ${CMAKE_MATCH_1}")
      math(EXPR argument_runs "${argument_runs} + ${CMAKE_MATCH_2}")
    endif()
  endforeach()
endforeach()
foreach(kind forged shown quiet diverged unsettled cut_short filled argument missed)
  list(REMOVE_DUPLICATES ${kind})
  list(SORT ${kind})
endforeach()
if(shown)
  list(REMOVE_ITEM quiet ${shown})
endif()

set(problems "")
foreach(path IN LISTS forged)
  if(NOT path IN_LIST documents)
    list(APPEND problems "`${path}` lets a value from the API start a row on a terminal")
  endif()
endforeach()
foreach(path IN LISTS argument)
  list(APPEND problems "`${path}` lets a value typed on the command line start a row on a terminal")
endforeach()
foreach(path IN LISTS documents)
  if(NOT path IN_LIST shown)
    list(APPEND problems "`${path}` is listed as a document, but no test shows a forged value in its text answer")
  endif()
endforeach()

list(LENGTH shown shown_count)
list(LENGTH quiet quiet_count)
list(LENGTH forged forged_count)
list(LENGTH unsettled unsettled_count)
list(LENGTH cut_short cut_short_count)
list(LENGTH diverged diverged_count)
list(LENGTH filled filled_count)
list(LENGTH missed missed_count)
message(STATUS "the sweep showed a forged value in the text answers or on standard error of ${shown_count} commands; "
               "${forged_count} of them let one start a row on a terminal; ${quiet_count} more commands ran "
               "without showing one; ${diverged_count} commands showed none on a terminal in a run where "
               "they did on a pipe; in ${unsettled_count} tests the forged values changed the requests, "
               "and ${cut_short_count} tests ended early at a fatal assertion of their own; the command-line values "
               "of ${filled_count} commands were filled (${missed_count} slots the plan gave a test went unreached); ${answer_runs} runs on a terminal with forged answers, "
               "${argument_runs} with a forged value on the command line")
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "the forge sweep found:\n  ${text}")
endif()
