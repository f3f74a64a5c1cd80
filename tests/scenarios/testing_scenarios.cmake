# The test roads' scenarios (included by CMakeLists.txt, after learner_scenarios.cmake). Each
# plays on its own fresh course built by coursebook-build, since tests write into the course
# folder. The draws are fixed by COURSEBOOK_TEST_SEED and numbers are written with a point
# (C locale).
function(testing_scenario name source language)
    learner_course(${name} ${source} ${language})
    scenario(${name} ${name})
    set_tests_properties(scenario_${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;COURSEBOOK_TEST_SEED=7;LC_ALL=C.UTF-8")
endfunction()

set(testing_small ${CMAKE_CURRENT_SOURCE_DIR}/testing_small)
testing_scenario(testing_small_roads ${testing_small} english)
testing_scenario(testing_demo_unit_roads ${PROJECT_SOURCE_DIR}/courses/demo english)
testing_scenario(testing_demo_placement ${PROJECT_SOURCE_DIR}/courses/demo english)
testing_scenario(testing_enter_goes_on ${PROJECT_SOURCE_DIR}/courses/demo english)
testing_scenario(testing_kazakh_messages ${PROJECT_SOURCE_DIR}/courses/demo kazakh)
testing_scenario(testing_empty ${CMAKE_CURRENT_SOURCE_DIR}/learner_no_units english)
