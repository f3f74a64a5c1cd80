# cmake -DBUILD_DIR=... -DPREFIX=... -DREPLAY=... -DSCENARIO=... -DVERSION=... -P install_test.cmake
# Installs the build into PREFIX (emptied first), checks that every installed piece is in place,
# asks the installed program for its version, and plays a scenario on each installed demo course.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (is the whole project built?):\n${output}")
endif()

foreach(file bin/coursebook share/applications/coursebook.desktop
             share/icons/hicolor/scalable/apps/coursebook.svg share/man/man1/coursebook.1)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
foreach(language kazakh russian english)
    set(demo ${PREFIX}/share/coursebook/demo-${language})
    foreach(file unit.mdb language.dbf user.dbf user.cpg test1.dbf Theory/U.01.01.01.htm
                 ${language}/Regrab.htm)
        if(NOT EXISTS ${demo}/${file})
            message(FATAL_ERROR "demo-${language} lacks ${file}")
        endif()
    endforeach()
    if(EXISTS ${demo}/.coursebook-build)
        message(FATAL_ERROR "demo-${language} carries the builder's marker file")
    endif()
endforeach()
file(READ ${PREFIX}/share/man/man1/coursebook.1 man)
if(man MATCHES "@[A-Z_]+@")
    message(FATAL_ERROR "the man page has an unfilled placeholder")
endif()

execute_process(COMMAND ${PREFIX}/bin/coursebook --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output STREQUAL "coursebook ${VERSION}\n")
    message(FATAL_ERROR "coursebook --version: exit ${result}, printed '${output}' ${errors}")
endif()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/coursebook.desktop
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate: ${output}")
    endif()
endif()

foreach(language kazakh russian english)
    execute_process(COMMAND ${REPLAY} ${PREFIX}/share/coursebook/demo-${language} ${SCENARIO}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the installed demo-${language} did not play:\n${output}")
    endif()
endforeach()
