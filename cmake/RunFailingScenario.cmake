# A console script that must fail, run by ctest:
#   cmake -DGAME=animal-quest -DSCRIPT=x.fail.aqs -DDATA_DIR=dir -P RunFailingScenario.cmake
# The script names its failure in a comment line "# fails at N: COMMAND". It passes only when the
# game exits with 1 (an expect that does not hold), prints "SCRIPT:N: failed: `COMMAND`", and no
# sanitizer spoke: a parse error (2), a crash or a report of a fault is not the failure it tests.
foreach(var GAME SCRIPT DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunFailingScenario: -D${var}=... is missing")
  endif()
endforeach()

file(STRINGS "${SCRIPT}" header REGEX "^# fails at [0-9]+: ")
list(LENGTH header count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${SCRIPT}: needs exactly one line \"# fails at N: COMMAND\" (found ${count})")
endif()
string(REGEX REPLACE "^# fails at ([0-9]+): (.*[^ ]) *$" "\\1" line "${header}")
string(REGEX REPLACE "^# fails at ([0-9]+): (.*[^ ]) *$" "\\2" command "${header}")
set(expected "${SCRIPT}:${line}: failed: `${command}`")

execute_process(COMMAND "${GAME}" --script "${SCRIPT}" --data-dir "${DATA_DIR}" --fresh
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")

set(problems "")
if(NOT code STREQUAL "1")
  string(APPEND problems "\n  exit code ${code}, not 1")
endif()
string(FIND "${err}" "${expected}\n" at)
if(at EQUAL -1)
  string(APPEND problems "\n  no line \"${expected}\" on stderr")
endif()
if(err MATCHES "Sanitizer|runtime error:")
  string(APPEND problems "\n  a sanitizer reported a fault")
endif()
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "${SCRIPT} did not fail the way it says:${problems}")
endif()
