# One level played by the runner's play mode: a run the table finishes ends
# with exit code 0, one the frame limit cuts off with 1, and each prints one
# result line that says which (the table's result, or "FRAME LIMIT").
# -DRUNNER=... -DDATA=<data folder> -DLEVEL=<level file> -DSEED=... -DFRAMES=<limit>
# -DCODE=<exit code> -DRESULT=<what the result line says>
execute_process(
  COMMAND ${RUNNER} --data ${DATA} --seed ${SEED} --frames ${FRAMES} --mode play ${LEVEL} -- quiet
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
string(REGEX MATCHALL "RESULT : [^\n]*" results "${output}")
string(REGEX MATCH "FRAMES : [0-9]+" frames "${output}")
message(STATUS "exit code ${code}; ${results}; ${frames}")
if(NOT results STREQUAL "RESULT : ${RESULT}")
  message(FATAL_ERROR "the run printed '${results}', not the one line 'RESULT : ${RESULT}'\n${errors}")
endif()
if(NOT frames)
  message(FATAL_ERROR "the run printed no count of its frames")
endif()
if(NOT code STREQUAL "${CODE}")
  message(FATAL_ERROR "the run ended with exit code ${code}, not ${CODE}\n${errors}")
endif()
