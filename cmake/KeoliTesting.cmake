# keoli_add_test(<name> LABEL <library> [DISPLAY] [NOT_WHOLE <reason>] SOURCES <files...> LIBRARIES <targets...>)
# Builds one GoogleTest program and registers each of its suites with ctest (each test under the thread sanitizer),
# labelled by library and, when DISPLAY is given, with "display" for tests that need an X server or OpenGL: ctest
# runs each of those through tests/support/own-display.sh, on an X server of its own. The other programs run with
# DISPLAY unset, so that one that makes a texture (and so loads an OpenGL driver) fails at once on every machine.
# Without the sanitizers, and unless NOT_WHOLE gives the reason, the program is also a ctest test of its own:
# <name>_whole (keoli_add_whole_run).
function(keoli_add_test name)
    cmake_parse_arguments(ARG "DISPLAY" "LABEL;NOT_WHOLE" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # Test code drives the optimised libraries: compiled for building speed, it builds in half the time.
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
    if(ARG_DISPLAY)
        # Each test process on an X server of its own: display tests run side by side.
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/own-display.sh)
    endif()
    set(labels ${ARG_LABEL})
    set(display_environment "")
    if(ARG_DISPLAY)
        list(APPEND labels display)
    else()
        set(display_environment "DISPLAY=unset:")
    endif()
    if(KEOLI_SANITIZERS MATCHES "thread")
        # Under the thread sanitizer each test runs alone: SFML takes its context and render-texture locks in both
        # orders on the main thread, which several display tests in one process would report.
        set(properties ENVIRONMENT "ALSOFT_DRIVERS=null")
        if(display_environment)
            list(APPEND properties ENVIRONMENT_MODIFICATION "${display_environment}")
        endif()
        gtest_discover_tests(${name}
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
            PROPERTIES ${properties}
            DISCOVERY_TIMEOUT 60)
        # A list of labels does not survive discovery's property passing: label the discovered tests afterwards.
        set(label_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
        file(WRITE ${label_script}
             "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
    else()
        # A test process costs a tenth to half a second of processor time to start, more under the address sanitizer
        # (and its leak check at exit): more than most tests take. So a ctest test is a whole suite, in one process.
        string(REPLACE ";" "," labels "${labels}")
        keoli_discover_suites(${name} ${labels} "${display_environment}")
    endif()
    if(NOT KEOLI_SANITIZERS AND NOT ARG_NOT_WHOLE)
        keoli_add_whole_run(${name} ${ARG_DISPLAY} "${display_environment}")
    endif()
endfunction()

# keoli_add_whole_run(<target> <display: TRUE or FALSE> <environment changes>): ctest test <target>_whole runs every test of the
# program in one process, in an order shuffled afresh each run, whose seed GoogleTest prints first ("Randomizing
# tests' orders with a seed of N"; --gtest_random_seed=N repeats the order): a test that passes only after, or only
# without, the tests run before it in the process fails there, where the one process per suite hides it. Labelled
# "whole" (and "display"), not by library: a library's label selects its suites alone.
function(keoli_add_whole_run name display environment_changes)
    set(labels whole)
    if(display)
        list(APPEND labels display)
    endif()
    add_test(NAME ${name}_whole COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}_whole PROPERTIES LABELS "${labels}" ENVIRONMENT ALSOFT_DRIVERS=null)
    if(environment_changes)
        set_tests_properties(${name}_whole PROPERTIES ENVIRONMENT_MODIFICATION "${environment_changes}")
    endif()
endfunction()

# keoli_discover_suites(<target> <labels> <environment changes>): one ctest test per GoogleTest suite of target, listed
# after each build (cmake/DiscoverSuites.cmake), labelled by labels (comma-separated), its environment changed as
# ENVIRONMENT_MODIFICATION says (may be empty); the suites' names go in <target>_TESTS.
function(keoli_discover_suites name labels environment_changes)
    set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${name}>
                -D TEST_EXECUTOR=$<TARGET_PROPERTY:${name},CROSSCOMPILING_EMULATOR>
                -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D TEST_LABELS=${labels}
                -D TEST_ENVIRONMENT=ALSOFT_DRIVERS=null -D TEST_ENVIRONMENT_MODIFICATION=${environment_changes}
                -D TEST_LIST=${name}_TESTS -D CTEST_FILE=${ctest_file}
                -P ${PROJECT_SOURCE_DIR}/cmake/DiscoverSuites.cmake
        BYPRODUCTS ${ctest_file}
        VERBATIM)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
    file(WRITE ${include_file}
         "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# keoli_suite_costs(<target> <suite> <cost> [<suite> <cost>...]): gives each named suite of target, when the program
# holds it, a ctest COST (its seconds where it is longest), so that a run without cost data of its own, a clean clone's,
# starts the longest suites first rather than last.
function(keoli_suite_costs name)
    set(pairs ${ARGN})
    set(lines "")
    while(pairs)
        list(POP_FRONT pairs suite cost)
        string(APPEND lines "    if(test STREQUAL \"${suite}\")\n"
                            "      set_tests_properties(\"${suite}\" PROPERTIES COST ${cost})\n    endif()\n")
    endwhile()
    set(cost_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_costs.cmake)
    file(WRITE ${cost_file} "if(${name}_TESTS)\n  foreach(test IN LISTS ${name}_TESTS)\n${lines}  endforeach()\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${cost_file})
endfunction()

# keoli_add_benchmark(<name> SOURCES <files...> LIBRARIES <targets...>)
function(keoli_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark benchmark::benchmark_main)
endfunction()
