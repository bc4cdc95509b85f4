# A quest left at a level and resumed in a second run, which leaves it again a
# few levels on, must leave behind the same saved game, file for file, as a
# run that played to that point without a break.
# -DRUNNER=... -DDATA=<data folder> -DFRAMES=<limit of each run> -DSEED=... -DQUIT_AT=<first leave>
# -DTHEN=<leave at this level of the resumed run> -DWORK=<a fresh folder of this run's own> [-DEXTRA=lose]
function(play home)
  execute_process(
    COMMAND ${RUNNER} --data ${DATA} --home ${home} --frames ${FRAMES} --mode quest -- ${SEED} ${EXTRA} ${ARGN}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
  string(REGEX MATCH "QUEST : [^\n]*" line "${output}")
  if(NOT code EQUAL 0 OR NOT line MATCHES "^QUEST : QUIT AT LEVEL ")
    message(FATAL_ERROR "quest run (${ARGN}) ended with ${code}, '${line}'\n${errors}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/through ${WORK}/resumed)
# The resumed run counts the level it resumes at as its first.
math(EXPR through_quit "${QUIT_AT} + ${THEN} - 1")
play(${WORK}/through quit-at=${through_quit})
play(${WORK}/resumed quit-at=${QUIT_AT})
play(${WORK}/resumed quit-at=${THEN})

file(GLOB_RECURSE through_files RELATIVE ${WORK}/through ${WORK}/through/*)
file(GLOB_RECURSE resumed_files RELATIVE ${WORK}/resumed ${WORK}/resumed/*)
list(SORT through_files)
list(SORT resumed_files)
if(NOT through_files STREQUAL resumed_files)
  message(FATAL_ERROR "the saved files differ:\n${through_files}\nagainst\n${resumed_files}")
endif()
if(NOT through_files MATCHES "profile\\.dat")
  message(FATAL_ERROR "no profile was saved: ${through_files}")
endif()
foreach(f IN LISTS through_files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/through/${f} ${WORK}/resumed/${f}
    RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff ${WORK}/through/${f} ${WORK}/resumed/${f} OUTPUT_VARIABLE lines)
    message(FATAL_ERROR "${f} differs after the resume:\n${lines}")
  endif()
endforeach()
message(STATUS "${through_files} alike")
