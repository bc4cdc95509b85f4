# A quest played to its end, then the same quest left at a level and resumed
# in a second run of the game in the same home folder: both end alike.
# -DRUNNER=... -DDATA=<data folder> -DFRAMES=<limit of each run> -DSEED=... -DQUIT_AT=...
# -DWORK=<a fresh folder of this run's own> -DEXPECT=<regex of the result> [-DEXTRA=lose]
function(play home out)
  execute_process(
    COMMAND ${RUNNER} --data ${DATA} --home ${home} --frames ${FRAMES} --mode quest -- ${SEED} ${EXTRA} ${ARGN}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    string(REGEX MATCHALL "[^\n]*AUTO-PLAYER[^\n]*" unanswered "${output}")
    message(FATAL_ERROR "quest run (${ARGN}) failed with ${code}: ${unanswered}\n${errors}")
  endif()
  string(REGEX MATCH "QUEST : [^\n]*" line "${output}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/whole ${WORK}/restarted)
play(${WORK}/whole whole)
play(${WORK}/restarted left quit-at=${QUIT_AT})
play(${WORK}/restarted resumed)
message(STATUS "uninterrupted: ${whole}")
message(STATUS "left: ${left}")
message(STATUS "resumed: ${resumed}")
if(NOT left STREQUAL "QUEST : QUIT AT LEVEL ${QUIT_AT}")
  message(FATAL_ERROR "the first run did not stop at level ${QUIT_AT}")
endif()
if(NOT whole MATCHES "^QUEST : (${EXPECT}) ")
  message(FATAL_ERROR "the uninterrupted run did not end on ${EXPECT}")
endif()
if(NOT resumed STREQUAL whole)
  message(FATAL_ERROR "the resumed quest ended otherwise than the uninterrupted one")
endif()
