# The journal's two runs on one course folder (included by CMakeLists.txt, after
# testing_scenarios.cmake): the first ends with a block test due and unanswered, the second
# logs in again and is taken to that test.
learner_course(journal_due_test ${testing_small} english)
foreach(run left asked)
    add_test(NAME scenario_journal_due_test_${run}
             COMMAND coursebook-replay ${courses}/journal_due_test
                     ${CMAKE_CURRENT_SOURCE_DIR}/journal_due_test_${run}.scn)
    set_tests_properties(scenario_journal_due_test_${run} PROPERTIES
        LABELS scenario
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;COURSEBOOK_TEST_SEED=7;LC_ALL=C.UTF-8"
        TIMEOUT 120)
endforeach()
set_tests_properties(scenario_journal_due_test_left PROPERTIES
    FIXTURES_REQUIRED course_journal_due_test FIXTURES_SETUP journal_due_test_left)
set_tests_properties(scenario_journal_due_test_asked PROPERTIES
    FIXTURES_REQUIRED "course_journal_due_test;journal_due_test_left")

# The journal the two runs wrote, read back with python3-dbfread: the events in order, UTC stamps
# that never go back, and per cents that fit their questions.
add_test(NAME journal_read_back_journal_due_test
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/journal_read_back.py
                 ${courses}/journal_due_test ann
                 "session start:" "trajectory chosen:" "test started:unit" "test ended:unit"
                 "test started:unit" "test ended:unit" "test started:block"
                 "session start:" "test ended:block" "session start:")
set_tests_properties(journal_read_back_journal_due_test PROPERTIES LABELS scenario
    FIXTURES_REQUIRED "course_journal_due_test;journal_due_test_asked")
set_tests_properties(scenario_journal_due_test_asked PROPERTIES
    FIXTURES_SETUP journal_due_test_asked)
