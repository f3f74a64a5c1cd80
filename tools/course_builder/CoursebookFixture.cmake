# coursebook_fixture_course(NAME SOURCE_DIR [LANGUAGE kazakh|russian|english])
#
# Builds the course source SOURCE_DIR into the course folder ${CMAKE_BINARY_DIR}/courses/NAME
# with coursebook-build, as part of the build (target course_NAME, which the target `all`
# depends on), again whenever a file of the source or the builder changes. Tests that use the
# course depend on it with add_dependencies(<test target> course_NAME) or simply find it
# under ${CMAKE_BINARY_DIR}/courses/NAME. LANGUAGE defaults to russian (kb.kaz false).
# Each build starts without learners (--fresh); a test that registers learners or otherwise
# writes into a course should work on a copy of it.
function(coursebook_fixture_course name source_dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "LANGUAGE" "")
    if(NOT arg_LANGUAGE)
        set(arg_LANGUAGE russian)
    endif()
    get_filename_component(source_dir ${source_dir} ABSOLUTE)
    file(GLOB_RECURSE source_files CONFIGURE_DEPENDS ${source_dir}/*)
    set(out_dir ${CMAKE_BINARY_DIR}/courses/${name})
    set(stamp ${CMAKE_BINARY_DIR}/courses/${name}.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND coursebook-build ${source_dir} ${out_dir} --language ${arg_LANGUAGE} --fresh
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS coursebook-build ${source_files}
        COMMENT "Building course ${name} (${arg_LANGUAGE})"
        VERBATIM)
    add_custom_target(course_${name} ALL DEPENDS ${stamp})
endfunction()
