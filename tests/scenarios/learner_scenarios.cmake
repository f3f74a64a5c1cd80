# The learner road's scenarios (included by CMakeLists.txt). Each plays on its own fresh copy of
# a course built by coursebook-build, since registering writes into the course folder.
function(learner_course name source language)
    add_test(NAME fixture_course_${name}
             COMMAND coursebook-build ${source} ${courses}/${name} --language ${language} --fresh)
    set_tests_properties(fixture_course_${name} PROPERTIES FIXTURES_SETUP course_${name})
endfunction()

set(demo ${PROJECT_SOURCE_DIR}/courses/demo)
set(no_units ${CMAKE_CURRENT_SOURCE_DIR}/learner_no_units)
learner_course(learner_roads ${demo} english)
learner_course(learner_manual_choice ${demo} english)
scenario(learner_roads learner_roads)
scenario(learner_manual_choice learner_manual_choice)
foreach(language russian kazakh english)
    learner_course(learner_completed_${language} ${no_units} ${language})
    scenario(learner_completed_${language} learner_completed_${language})
endforeach()
