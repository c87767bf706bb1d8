# Installs the build into a temporary prefix, moves the prefix, hides the source and build trees
# and plays a headless session from the moved copy: it must start, load and log no missing file.
# Takes BUILD (the build folder), SOURCE (the source tree) and SANITIZED (ON for a sanitizer build).
string(RANDOM LENGTH 8 tag)
set(work "/tmp/megastompers-install-${tag}")
file(REMOVE_RECURSE "${work}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${work}/first" --strip
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${rc}")
endif()
file(RENAME "${work}/first" "${work}/moved")
set(game "${work}/moved/bin/megastompers")

foreach(f bin/megastompers share/applications/megastompers.desktop share/metainfo/megastompers.metainfo.xml
          share/icons/hicolor/256x256/apps/megastompers.png share/megastompers/assets/font/HYK2GJM.ttc
          share/megastompers/assets/font/HYK2GJM.copyright share/megastompers/assets/ui/Main.json
          share/megastompers/data/TableMap.json)
  if(NOT EXISTS "${work}/moved/${f}")
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()

# No path of the machine that built it is left in the program. A sanitizer build keeps its source
# file names for its reports by design, and is never shipped.
if(NOT SANITIZED)
  file(STRINGS "${game}" leaks REGEX "${SOURCE}|${BUILD}")
endif()
if(leaks)
  message(FATAL_ERROR "the installed binary names the build machine's folders: ${leaks}")
endif()

# Where the system lets us, the trees are hidden under empty folders for the run.
set(run "${game};--headless;--fast;--frames;120;--data-dir;${work}/data")
execute_process(COMMAND unshare -rm true RESULT_VARIABLE private ERROR_QUIET)
if(private EQUAL 0)
  set(run unshare -rm sh -c "mount -t tmpfs none \"$0\" && mount -t tmpfs none \"$1\" && shift && exec \"$@\""
    "${BUILD}" "${SOURCE}" ${run})
else()
  message(STATUS "no private mounts here: the trees stay visible, the binary check above still holds")
endif()
execute_process(COMMAND ${run} WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${work}")
set(log "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the moved copy exited with ${rc}:\n${log}")
endif()
if(NOT log MATCHES "load -------------- end")
  message(FATAL_ERROR "the moved copy did not finish loading:\n${log}")
endif()
string(REGEX MATCH "[^\n]*(not found|missing)[^\n]*" missing "${log}")
if(missing)
  message(FATAL_ERROR "the moved copy misses files: ${missing}\n${log}")
endif()
