# cmake -DBUILD_DIR=... -DWORK_DIR=... -DCPACK=... -P package_lint_test.cmake
# Makes the Debian package of the build in WORK_DIR (emptied first; the build folder gets no
# package of its own) and has lintian check it: no error allowed, warnings are printed. Then
# checks what lintian cannot know: the maintainer is the configured one and every program is in.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message("SKIPPED: lintian is not installed (scripts/install-deps installs it)")
    return()
endif()

file(REMOVE_RECURSE ${WORK_DIR})
# Every install rule lives in the packaging folder, so packing that folder's install alone makes
# the same package as a plain `cpack`, without cpack first building every target of the project.
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                        -D "CPACK_INSTALL_CMAKE_PROJECTS=${BUILD_DIR}/packaging;coursebook;ALL;/"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack -G DEB (is the whole project built?):\n${output}")
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error ${packages}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("lintian:\n${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian found errors in ${packages}")
endif()

file(STRINGS ${BUILD_DIR}/CMakeCache.txt configured REGEX "^COURSEBOOK_MAINTAINER:")
string(REGEX REPLACE "^[^=]*=" "" configured "${configured}")
execute_process(COMMAND dpkg-deb --field ${packages} Maintainer OUTPUT_VARIABLE maintainer
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT maintainer STREQUAL configured)
    message(FATAL_ERROR "the package's maintainer is '${maintainer}', not the configured "
                        "COURSEBOOK_MAINTAINER '${configured}'")
endif()
execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents)
foreach(program coursebook coursebook-report coursebook-build coursebook-rtf coursebook-dbf
        coursebook-records)
    if(NOT contents MATCHES " \\./usr/bin/${program}\n")
        message(FATAL_ERROR "the package lacks /usr/bin/${program}")
    endif()
endforeach()
