# A recorded session, its runs replayed, the session played back (tests/app/session_replay.cmake).
add_test(NAME app.RecordedSessionAndRunsReplayExactly
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:megastompers> -DWORK=${PROJECT_BINARY_DIR}/test-data/session-replay
    -P ${PROJECT_SOURCE_DIR}/tests/app/session_replay.cmake)
set_tests_properties(app.RecordedSessionAndRunsReplayExactly PROPERTIES TIMEOUT 300)

# A file that is no replay is refused with exit status 1.
add_test(NAME app.ReplayRefusesADamagedFile
  COMMAND ${CMAKE_COMMAND} "-DCMD=$<TARGET_FILE:megastompers>;replay;${PROJECT_SOURCE_DIR}/README.md"
    "-DEXPECT=not a megastompers-replay file" -DEXPECT_RC=1 -P ${PROJECT_SOURCE_DIR}/tests/app/expect_output.cmake)
