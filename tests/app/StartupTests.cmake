# Whole-program tests of the built binary.
set(EXPECT_SCRIPT ${PROJECT_SOURCE_DIR}/tests/app/expect_output.cmake)

# Headless start-up logs the loading sequence in order, reaches its end and exits cleanly.
add_test(NAME app.HeadlessStartupLogsTheLoadingSequence
  COMMAND ${CMAKE_COMMAND}
    "-DCMD=$<TARGET_FILE:megastompers>;--headless;--fast;--frames;90;--data-dir;${PROJECT_BINARY_DIR}/test-data/startup"
    "-DEXPECT=load -------------- 1.*load -------------- 2.*load -------------- 3.*load -------------- 4.*load -------------- 6.*load -------------- end"
    -P ${EXPECT_SCRIPT})
set_tests_properties(app.HeadlessStartupLogsTheLoadingSequence PROPERTIES TIMEOUT 120)

# The same seed generates the same city, line for line.
add_test(NAME app.GenIsDeterministic
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:megastompers> -P ${PROJECT_SOURCE_DIR}/tests/app/gen_twice.cmake)
set_tests_properties(app.GenIsDeterministic PROPERTIES TIMEOUT 120)

# The game in a real window under Xvfb: a scripted tap on START logs in, the main screen comes up
# (its show action measures where flying coins land) and the last frame is saved in the build
# folder. The loading bar fills in 30 frames under --fast; START sits at 79 % of the height.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME app.WindowSmokeReachesTheMainScreenUnderXvfb
    COMMAND ${CMAKE_COMMAND}
      "-DCMD=sh;${PROJECT_SOURCE_DIR}/tests/virtual-display.sh;--virtual-display;$<TARGET_FILE:megastompers>;--fast;--frames;150;--tap;45:0.5,0.79;--data-dir;${PROJECT_BINARY_DIR}/test-data/smoke;--screenshot;${PROJECT_BINARY_DIR}/smoke-screenshot.png"
      "-DEXPECT=用户登录成功.*金币坐标=.*screenshot saved to"
      -P ${EXPECT_SCRIPT})
  set_tests_properties(app.WindowSmokeReachesTheMainScreenUnderXvfb PROPERTIES TIMEOUT 180 LABELS window)
endif()

# The viewer loads and steps a generated skeleton, and refuses a path with nothing behind it.
add_test(NAME app.ViewPlaysASkeleton
  COMMAND megastompers view ani/monster/frosty_yeti --headless --frames 5 --data-dir ${PROJECT_BINARY_DIR}/test-data/view)
add_test(NAME app.ViewRefusesAMissingPath
  COMMAND megastompers view no/such/picture --headless --frames 5 --data-dir ${PROJECT_BINARY_DIR}/test-data/view)
set_tests_properties(app.ViewRefusesAMissingPath PROPERTIES WILL_FAIL TRUE)
# --animation picks the animation it starts with; an unknown name is reported and the viewer goes on.
add_test(NAME app.ViewStartsWithTheAnimationAskedFor
  COMMAND ${CMAKE_COMMAND} "-DCMD=$<TARGET_FILE:megastompers>;view;ani/monster/titan_ape;--animation;roll;--headless;--frames;3;--data-dir;${PROJECT_BINARY_DIR}/test-data/view"
    "-DEXPECT=view: playing roll" -P ${EXPECT_SCRIPT})
add_test(NAME app.ViewReportsAnAnimationItDoesNotHave
  COMMAND ${CMAKE_COMMAND} "-DCMD=$<TARGET_FILE:megastompers>;view;ani/monster/titan_ape;--animation;dance;--headless;--frames;3;--data-dir;${PROJECT_BINARY_DIR}/test-data/view"
    "-DEXPECT=has no animation dance; playing its first" -P ${EXPECT_SCRIPT})

# A mistyped --assets or --tables folder stops the command with its name instead of a flood of
# missing files.
add_test(NAME app.AMissingTablesFolderIsRefused
  COMMAND megastompers gen --city 2001 --tables ${PROJECT_BINARY_DIR}/no-such-folder)
add_test(NAME app.AMissingAssetsFolderIsRefused
  COMMAND megastompers --headless --frames 1 --assets ${PROJECT_BINARY_DIR}/no-such-folder
    --data-dir ${PROJECT_BINARY_DIR}/test-data/view)
set_tests_properties(app.AMissingTablesFolderIsRefused app.AMissingAssetsFolderIsRefused PROPERTIES WILL_FAIL TRUE)
