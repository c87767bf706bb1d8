# The installed game runs from wherever its prefix is moved, without the source or build trees.
add_test(NAME app.InstalledCopyPlaysAfterItsPrefixMoved
  COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
    -DSANITIZED=${MEGA_SANITIZE}
    -P ${PROJECT_SOURCE_DIR}/tests/app/install_relocated.cmake)
set_tests_properties(app.InstalledCopyPlaysAfterItsPrefixMoved PROPERTIES TIMEOUT 300)
