# Run at build time, after a test executable is linked: lists its cases and
# writes the CTest file that runs them in shards of about SHARD_SIZE cases,
# each shard one process (GoogleTest's own sharding). One process per case
# paid the sanitizers' and Qt's start-up over a thousand times; a shard pays
# it once, and a slow executable is still spread over several processes.
#
#   cmake -D EXE=<executable> -D NAME=<test name> -D OUT=<file> -D SHARD_SIZE=<n>
#         -D TEST_ENV=<VAR=value;...> -P TestShards.cmake
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()
# Cases are the indented lines; suites and GoogleTest's banner are not.
string(REGEX MATCHALL "\n  [^\n]+" cases "\n${listing}")
list(LENGTH cases count)
if(count EQUAL 0)
  message(FATAL_ERROR "${EXE} lists no test")
endif()
math(EXPR shards "(${count} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
math(EXPR last "${shards} - 1")
set(script "")
foreach(index RANGE ${last})
  math(EXPR number "${index} + 1")
  set(test "${NAME}_${number}of${shards}")
  string(APPEND script
         "add_test(\"${test}\" \"${EXE}\")\n"
         "set_tests_properties(\"${test}\" PROPERTIES ENVIRONMENT "
         "\"${TEST_ENV};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}\")\n")
endforeach()
file(WRITE "${OUT}" "${script}")
