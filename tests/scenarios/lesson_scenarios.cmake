# The lesson viewing scenarios (included by CMakeLists.txt): the content browser, the
# companion pages and the dictionary, each on its own fresh build of the lesson_viewing course.
set(lesson_viewing ${CMAKE_CURRENT_SOURCE_DIR}/lesson_viewing)
foreach(run browser_kazakh:kazakh browser_russian:russian companions_english:english
            companions_russian:russian companions_kazakh:kazakh dictionary_english:english
            dictionary_kazakh:kazakh)
    string(REPLACE ":" ";" parts ${run})
    list(GET parts 0 name)
    list(GET parts 1 language)
    learner_course(lesson_${name} ${lesson_viewing} ${language})
    scenario(lesson_${name} lesson_${name})
endforeach()
