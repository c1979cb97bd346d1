# The layer check run on a small tree holding one include of each wrong kind beside allowed ones
# (wrong_way/src): it must fail and report exactly the wrong ones (wrong_way/expected.txt).
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -P tests/layering/CheckWrongWay.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${CMAKE_CURRENT_LIST_DIR}/wrong_way)
execute_process(COMMAND ${CMAKE_COMMAND} -DWISPRUN_SRC=${tree}/src -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with wrong includes")
endif()
string(REPLACE "\n" ";" reported "${report}")
list(FILTER reported INCLUDE REGEX "^src/")
file(STRINGS ${tree}/expected.txt expected)
if(NOT reported STREQUAL expected)
  list(JOIN reported "\n" got)
  list(JOIN expected "\n" want)
  message(FATAL_ERROR "the layer check reported\n${got}\ninstead of\n${want}")
endif()
