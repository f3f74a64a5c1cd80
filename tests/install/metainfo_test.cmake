# cmake -DMETAINFO=... -P metainfo_test.cmake
# Validates the AppStream metadata as software centres read it, offline.
find_program(APPSTREAMCLI appstreamcli)
if(NOT APPSTREAMCLI)
    message("SKIPPED: appstreamcli is not installed (scripts/install-deps installs appstream)")
    return()
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${METAINFO}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate ${METAINFO}:\n${output}")
endif()
