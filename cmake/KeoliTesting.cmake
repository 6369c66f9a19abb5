# keoli_add_test(<name> LABEL <library> [DISPLAY] SOURCES <files...> LIBRARIES <targets...>)
# Builds one GoogleTest program and registers each of its tests with ctest, labelled by library
# and, when DISPLAY is given, with "display" for tests that need an X server or OpenGL: ctest runs each of those
# through tests/support/own-display.sh, on an X server of its own.
function(keoli_add_test name)
    cmake_parse_arguments(ARG "DISPLAY" "LABEL" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # Test code drives the optimised libraries: compiled for building speed, it builds in half the time.
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
    if(ARG_DISPLAY)
        # Each test process on an X server of its own: display tests run side by side.
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/own-display.sh)
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "ALSOFT_DRIVERS=null"
        DISCOVERY_TIMEOUT 60)
    if(ARG_DISPLAY)
        # A list of labels does not survive discovery's property passing: label the discovered tests afterwards.
        set(label_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_display_labels.cmake)
        file(WRITE ${label_script}
             "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABEL};display\")\nendif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
    endif()
endfunction()

# keoli_add_benchmark(<name> SOURCES <files...> LIBRARIES <targets...>)
function(keoli_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark benchmark::benchmark_main)
endfunction()
