# `career` from the command line: a short career of two table folders writes both files.
add_test(NAME app.CareerWritesTheSummaryAndTheReport
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:megastompers> -DDATA=${PROJECT_SOURCE_DIR}/data
    -DWORK=${PROJECT_BINARY_DIR}/test-data/career -P ${PROJECT_SOURCE_DIR}/tests/app/career_compare.cmake)
set_tests_properties(app.CareerWritesTheSummaryAndTheReport PROPERTIES TIMEOUT 120)
add_test(NAME app.CareerRefusesAMissingCompareFolder
  COMMAND megastompers career --compare ${PROJECT_BINARY_DIR}/no-such-folder --out ${PROJECT_BINARY_DIR}/test-data/career-none
    --data-dir ${PROJECT_BINARY_DIR}/test-data/career-none)
set_tests_properties(app.CareerRefusesAMissingCompareFolder PROPERTIES WILL_FAIL TRUE)
