# cmake -DBUILD_DIR=... -DPREFIX=... -DREPLAY=... -DSCENARIO=... -DVERSION=... -P install_test.cmake
# Installs the build into PREFIX (emptied first), checks that every installed piece is in place,
# asks the installed program for its version, and plays a scenario on each installed demo course.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (is the whole project built?):\n${output}")
endif()

set(programs coursebook coursebook-report coursebook-build coursebook-rtf coursebook-dbf
    coursebook-records)
set(installed share/applications/coursebook.desktop share/icons/hicolor/scalable/apps/coursebook.svg
              share/metainfo/org.example.coursebook.metainfo.xml share/doc/coursebook/copyright
              share/doc/coursebook/changelog.Debian.gz)
foreach(program IN LISTS programs)
    list(APPEND installed bin/${program} share/man/man1/${program}.1.gz)
endforeach()
foreach(file IN LISTS installed)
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

# The text of an installed gzip file.
function(read_compressed file variable)
    execute_process(COMMAND gzip -dc ${file} RESULT_VARIABLE result OUTPUT_VARIABLE text)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${file} is not a gzip file")
    endif()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

foreach(program IN LISTS programs)
    read_compressed(${PREFIX}/share/man/man1/${program}.1.gz man)
    if(man MATCHES "@[A-Z_]+@")
        message(FATAL_ERROR "the man page of ${program} has an unfilled placeholder")
    endif()
endforeach()

# The changelog's newest entry and the newest release software centres show are this version.
read_compressed(${PREFIX}/share/doc/coursebook/changelog.Debian.gz changelog)
if(NOT changelog MATCHES "^coursebook \\(${VERSION}-[0-9]+\\) " OR changelog MATCHES "@[A-Z_]+@")
    string(REGEX MATCH "^[^\n]*" first_line "${changelog}")
    message(FATAL_ERROR "the changelog's first entry is not version ${VERSION}, or has an unfilled "
                        "placeholder: ${first_line}")
endif()
file(READ ${PREFIX}/share/metainfo/org.example.coursebook.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the metainfo's newest release is '${CMAKE_MATCH_1}', not ${VERSION}")
endif()

execute_process(COMMAND ${PREFIX}/bin/coursebook --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output STREQUAL "coursebook ${VERSION}\n")
    message(FATAL_ERROR "coursebook --version: exit ${result}, printed '${output}' ${errors}")
endif()

# The tools answer from where they are installed.
foreach(tool coursebook-report coursebook-build coursebook-dbf coursebook-records)
    execute_process(COMMAND ${PREFIX}/bin/${tool} --help RESULT_VARIABLE result
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT output MATCHES "${tool}")
        message(FATAL_ERROR "${tool} --help: exit ${result}, printed '${output}' ${errors}")
    endif()
endforeach()
# coursebook-rtf has no --help: without a file it starts Qt and answers with its usage.
execute_process(COMMAND ${PREFIX}/bin/coursebook-rtf RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 2 OR NOT errors MATCHES "usage: coursebook-rtf")
    message(FATAL_ERROR "coursebook-rtf: exit ${result}, printed '${output}' ${errors}")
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
