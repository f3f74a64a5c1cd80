# The learner road's scenarios (included by CMakeLists.txt). Each plays on its own fresh copy of
# a course built by coursebook-build, since registering writes into the course folder.
function(learner_course name source language)
    add_test(NAME fixture_course_${name}
             COMMAND coursebook-build ${source} ${courses}/${name} --language ${language} --fresh)
    set_tests_properties(fixture_course_${name} PROPERTIES
        LABELS scenario FIXTURES_SETUP course_${name})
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

# Names in every language: Kazakh names register in the Kazakh demo and read back as typed;
# long Russian names fit the builder's register; a register from an older course (1251, `fio`
# 40 wide) stores a long name cut and refuses Kazakh letters, naming them. After each scenario
# python3-dbfread reads the register's bytes back and compares them with iconv's.
learner_course(kazakh_names ${demo} kazakh)
scenario(kazakh_names kazakh_names)
learner_course(russian_names ${demo} russian)
scenario(russian_names russian_names)
learner_course(old_register_names ${demo} russian)
add_test(NAME fixture_old_register_names
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/old_register.py
                 ${courses}/old_register_names)
set_tests_properties(fixture_old_register_names PROPERTIES LABELS scenario
    FIXTURES_SETUP course_old_register_names DEPENDS fixture_course_old_register_names)
scenario(old_register_names old_register_names)

function(register_read_back course)
    set_tests_properties(scenario_${course} PROPERTIES FIXTURES_SETUP registered_${course})
    add_test(NAME register_read_back_${course}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/register_read_back.py
                     ${courses}/${course} ${ARGN})
    set_tests_properties(register_read_back_${course} PROPERTIES LABELS scenario
        FIXTURES_REQUIRED registered_${course})
endfunction()
register_read_back(kazakh_names "Айгүл Қожахметова" "Әлихан Ғабиден Ұлықбек Өмірзақ Һәкім Үңгіров")
register_read_back(russian_names "Константинопольская Александра Владимировна" "Пётр Ёлкин")
register_read_back(old_register_names "Константинопольская Александра Владимиро"
                   "Айгуль Кожахметова")
