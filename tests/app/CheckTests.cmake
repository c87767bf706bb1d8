# The table checker passes on the shipped tables and fails on a broken copy; gen and sim exit
# non-zero after a table error.
set(EXPECT_SCRIPT ${PROJECT_SOURCE_DIR}/tests/app/expect_output.cmake)
add_test(NAME app.CheckPassesOnTheShippedTables
  COMMAND ${CMAKE_COMMAND}
    "-DCMD=$<TARGET_FILE:megastompers>;check;--tables;${PROJECT_SOURCE_DIR}/data;--data-dir;${PROJECT_BINARY_DIR}/test-data/check"
    "-DEXPECT=tables OK"
    -P ${EXPECT_SCRIPT})
add_test(NAME app.ABrokenTableFailsCheckGenAndSim
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:megastompers> -DDATA=${PROJECT_SOURCE_DIR}/data
    -DWORK=${PROJECT_BINARY_DIR}/test-data/broken-tables -P ${PROJECT_SOURCE_DIR}/tests/app/broken_tables.cmake)
set_tests_properties(app.CheckPassesOnTheShippedTables app.ABrokenTableFailsCheckGenAndSim PROPERTIES TIMEOUT 120)
