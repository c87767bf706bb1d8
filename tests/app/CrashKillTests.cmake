# The server killed with SIGKILL at random points of a session keeps a sound store and every
# acknowledged request (bench/crash_kill.sh runs many more kills).
find_program(SQLITE3 sqlite3)
if(SQLITE3)
  add_test(NAME app.ServerKeepsAcknowledgedRequestsAcrossKills
    COMMAND ${PROJECT_SOURCE_DIR}/tests/app/crash_kill.sh $<TARGET_FILE:megastompers> 30 ${PROJECT_BINARY_DIR}/test-data/crash-kill)
  set_tests_properties(app.ServerKeepsAcknowledgedRequestsAcrossKills PROPERTIES TIMEOUT 300)
endif()
