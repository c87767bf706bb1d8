# A copy of the shipped tables with an empty tip table: check names it and exits 1, and gen and
# sim still print their lines but exit non-zero.
file(REMOVE_RECURSE ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/tables)
file(WRITE ${WORK}/tables/TableTip.json "")

execute_process(COMMAND ${BIN} check --tables ${WORK}/tables --data-dir ${WORK}/store
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT out MATCHES "table TableTip parse error: the file is empty")
  message(FATAL_ERROR "check: exit code ${rc}\n${out}${err}")
endif()

foreach(cmd "gen;--city;2001;--seed;1;--stages;2" "sim;--city;2001;--seed;1;--runs;1")
  execute_process(COMMAND ${BIN} ${cmd} --tables ${WORK}/tables --data-dir ${WORK}/store
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR out STREQUAL "" OR NOT err MATCHES "table errors")
    message(FATAL_ERROR "${cmd}: exit code ${rc}\n${out}${err}")
  endif()
endforeach()
