# The test roads' scenarios (included by CMakeLists.txt). Each plays on its own fresh course
# built by coursebook-build, since tests write into the course folder. The draws are fixed by
# COURSEBOOK_TEST_SEED and numbers are written with a point (C locale).
function(testing_scenario name source language)
    add_test(NAME fixture_course_${name}
             COMMAND coursebook-build ${source} ${courses}/${name} --language ${language} --fresh)
    set_tests_properties(fixture_course_${name} PROPERTIES FIXTURES_SETUP course_${name})
    add_test(NAME scenario_${name}
             COMMAND coursebook-replay ${courses}/${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.scn)
    set_tests_properties(scenario_${name} PROPERTIES
        FIXTURES_REQUIRED course_${name}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;COURSEBOOK_TEST_SEED=7;LC_ALL=C.UTF-8"
        TIMEOUT 180)
endfunction()

set(testing_small ${CMAKE_CURRENT_SOURCE_DIR}/testing_small)
testing_scenario(testing_small_roads ${testing_small} english)
testing_scenario(testing_demo_unit_roads ${PROJECT_SOURCE_DIR}/courses/demo english)
testing_scenario(testing_demo_placement ${PROJECT_SOURCE_DIR}/courses/demo english)
testing_scenario(testing_kazakh_messages ${PROJECT_SOURCE_DIR}/courses/demo kazakh)
testing_scenario(testing_empty ${CMAKE_CURRENT_SOURCE_DIR}/learner_no_units english)
