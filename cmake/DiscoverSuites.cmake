# Run after a test program is built (cmake -P): lists its GoogleTest suites and writes CTEST_FILE, one ctest test per
# suite, named after the suite and running all of its tests in one process. The list of names goes in the variable
# named by TEST_LIST, as gtest_discover_tests does for single tests.
# Inputs: TEST_EXECUTABLE, TEST_EXECUTOR (may be empty), TEST_WORKING_DIR, TEST_LABELS (comma-separated),
# TEST_ENVIRONMENT, TEST_ENVIRONMENT_MODIFICATION (may be empty), TEST_LIST, CTEST_FILE.
execute_process(COMMAND ${TEST_EXECUTOR} "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${TEST_WORKING_DIR}"
                RESULT_VARIABLE result
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
    # A suite's line: its name and a dot at the start, maybe followed by its type parameter; tests are indented.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        if(NOT suite MATCHES "^DISABLED_")
            list(APPEND suites "${suite}")
        endif()
    endif()
endforeach()
if(NOT suites)
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite")
endif()

set(executor "")
if(TEST_EXECUTOR)
    set(executor "[==[${TEST_EXECUTOR}]==] ")
endif()
string(REPLACE "," ";" labels "${TEST_LABELS}")
set(environment_changes "")
if(TEST_ENVIRONMENT_MODIFICATION)
    set(environment_changes " ENVIRONMENT_MODIFICATION [==[${TEST_ENVIRONMENT_MODIFICATION}]==]")
endif()
set(content "")
foreach(suite IN LISTS suites)
    string(APPEND content
           "add_test([==[${suite}]==] ${executor}[==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]\n"
           "    LABELS [==[${labels}]==] ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]${environment_changes})\n")
endforeach()
string(APPEND content "set(${TEST_LIST} [==[${suites}]==])\n")
file(WRITE "${CTEST_FILE}" "${content}")
