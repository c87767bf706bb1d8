# The game writes its log to a file in its folder (the --data-dir one here): after a headless
# session it holds the loading sequence, and the SDK's start-up notice shows it came up in loading.
add_test(NAME app.TheSessionLogGoesToAFile
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:megastompers> -DDIR=${PROJECT_BINARY_DIR}/test-data/logfile
    -P ${PROJECT_SOURCE_DIR}/tests/app/log_file.cmake)
set_tests_properties(app.TheSessionLogGoesToAFile PROPERTIES TIMEOUT 120)
