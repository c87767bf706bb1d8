# --show: a window by name, with its parameter, once the main screen is up.
set(EXPECT_SCRIPT ${PROJECT_SOURCE_DIR}/tests/app/expect_output.cmake)

# A name that is no window lists the windows and exits with status 2; so does a record that
# does not read.
add_test(NAME app.ShowRefusesAnUnknownWindow
  COMMAND ${CMAKE_COMMAND} "-DCMD=$<TARGET_FILE:megastompers>;--show;Monsters" -DEXPECT_RC=2
    "-DEXPECT='Monsters' is not a window; the windows are: Loading, Main, .*Monster, .*FoodInfo"
    -P ${EXPECT_SCRIPT})
add_test(NAME app.ShowRefusesARecordThatDoesNotRead
  COMMAND ${CMAKE_COMMAND} "-DCMD=$<TARGET_FILE:megastompers>;--show;FoodInfo:1001,0" -DEXPECT_RC=2
    "-DEXPECT=--show FoodInfo takes monster,feedIndex,itemId, not '1001,0'" -P ${EXPECT_SCRIPT})

# Headless, without a hand: START is pressed, and the windows open in order over the main screen.
add_test(NAME app.ShowOpensWindowsInOrderAfterTheMainScreen
  COMMAND ${CMAKE_COMMAND}
    "-DCMD=$<TARGET_FILE:megastompers>;--headless;--fast;--frames;240;--show;Upgrade:1001;--show;FoodInfo:1001,0,3001;--data-dir;${PROJECT_BINARY_DIR}/test-data/show"
    "-DEXPECT=用户登录成功.*--show Upgrade.*--show FoodInfo"
    -P ${EXPECT_SCRIPT})
set_tests_properties(app.ShowOpensWindowsInOrderAfterTheMainScreen PROPERTIES TIMEOUT 120)

# In a real window under Xvfb: the monster screen reached by --show, its picture left in the
# build folder's screens/ (made here: on a fresh clone this test may run before any other that
# saves a screen).
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/screens")
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME app.ShowTheMonsterScreenInAWindowUnderXvfb
    COMMAND ${CMAKE_COMMAND}
      "-DCMD=sh;${PROJECT_SOURCE_DIR}/tests/virtual-display.sh;--virtual-display;$<TARGET_FILE:megastompers>;--fast;--frames;150;--show;Monster;--data-dir;${PROJECT_BINARY_DIR}/test-data/show-window;--screenshot;${PROJECT_BINARY_DIR}/screens/monster.png"
      "-DEXPECT=--show Monster.*screenshot saved to"
      -P ${EXPECT_SCRIPT})
  set_tests_properties(app.ShowTheMonsterScreenInAWindowUnderXvfb PROPERTIES TIMEOUT 180 LABELS window)
endif()
