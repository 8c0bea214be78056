# Runs PROGRAM with ARGUMENTS (a list), its output passed on, and fails when it ends with any
# status but 0, which ctest does not check once a test has a PASS_REGULAR_EXPRESSION.
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS} RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}")
endif()
