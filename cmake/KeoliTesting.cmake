# keoli_add_test(<name> LABEL <library> [DISPLAY] SOURCES <files...> LIBRARIES <targets...>)
# Builds one GoogleTest program and registers each of its tests with ctest, labelled by library
# and, when DISPLAY is given, with "display" for tests that need an X server or OpenGL.
function(keoli_add_test name)
    cmake_parse_arguments(ARG "DISPLAY" "LABEL" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
    set(labels ${ARG_LABEL})
    if(ARG_DISPLAY)
        list(APPEND labels display)
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS "${labels}" ENVIRONMENT "ALSOFT_DRIVERS=null"
        DISCOVERY_TIMEOUT 60)
endfunction()

# keoli_add_benchmark(<name> SOURCES <files...> LIBRARIES <targets...>)
function(keoli_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark benchmark::benchmark_main)
endfunction()
