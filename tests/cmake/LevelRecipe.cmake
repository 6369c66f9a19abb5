# CONTRIBUTING.md's "Add a level", followed on a copy of the tree step by step as the text says: the worked example,
# the stairway (Level3Stairs), copied as a level of another name that the stairway's exit leads to, under the flag
# after the last, with its table row, datagen design and sheet row, route, and the rows the tests keep of the chain.
# Then the copy is configured by the default preset, the test programs holding the level table's, the state
# manager's, the state registry's, the state names', the scripts', the sheets' and both stairways' tests are built,
# and those suites run, each in a process of its own as ctest runs them. Fails at the first step the tree no longer
# takes as the text says, or with the build's or the suite's output.
#   cmake -DSOURCE_DIR=<repository root> -DSCRATCH_DIR=<folder, emptied> -DLIBRARIES=<export file of the build>
#         [-DLAUNCHER=ccache] -P LevelRecipe.cmake
#
# Measured figures (the routes' and the whole game's timeouts, the whole game's frame cap) are the text's to tell,
# not this copy's: they come from a run, which this check does not make. The copy is named to sort next to its
# example.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ScratchTree.cmake)

if(NOT SOURCE_DIR OR NOT SCRATCH_DIR)
    message(FATAL_ERROR "SOURCE_DIR and SCRATCH_DIR must be set")
endif()

set(example Level3Stairs)
set(level Level3StairsCopy)
set(example_flag STATE_LEVEL3_STAIRS)
set(flag STATE_LEVEL3_STAIRS_COPY)
set(example_section level3Stairs)
set(section level3StairsCopy)
set(example_design stairway)
set(example_design_file Stairway)
set(design stairwayCopy)
set(example_route stairway)
set(route stairway-copy)
# The level after the example in the chain, which the copy now leads to.
set(successor_flag STATE_LEVEL_BOSS)
set(tree ${SCRATCH_DIR}/tree)
set(build ${tree}/build)

# ---- The copy ----

copy_tree(${SOURCE_DIR} ${SCRATCH_DIR} ${tree})

# ---- Text edits, each failing when the tree no longer holds what the text says is there ----

# Every spelling of the example's names turned into the copy's.
function(renamed text out)
    string(REPLACE "${example}" "${level}" text "${text}")
    string(TOUPPER "${example}" from_upper)
    string(TOUPPER "${level}" to_upper)
    string(REPLACE "${from_upper}" "${to_upper}" text "${text}")
    string(REPLACE "${example_flag}" "${flag}" text "${text}")
    string(REPLACE "\"${example_section}\"" "\"${section}\"" text "${text}")
    string(REPLACE "name=${example_section};" "name=${section};" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes file to, a copy of file from with the example's names renamed.
function(copy_renamed from to)
    if(NOT EXISTS ${tree}/${from})
        message(FATAL_ERROR "the worked example ${from} is missing")
    endif()
    file(READ ${tree}/${from} text)
    renamed("${text}" text)
    file(WRITE ${tree}/${to} "${text}")
endfunction()

# In file, the first `old` replaced by `new`.
function(edit file old new)
    if(ARGN)
        message(FATAL_ERROR "edit takes one replacement, not ${ARGN}")
    endif()
    file(READ ${tree}/${file} text)
    string(FIND "${text}" "${old}" at)
    if(at LESS 0)
        message(FATAL_ERROR "${file} does not hold \"${old}\" as the recipe says")
    endif()
    string(LENGTH "${old}" length)
    string(SUBSTRING "${text}" 0 ${at} before)
    math(EXPR rest "${at} + ${length}")
    string(SUBSTRING "${text}" ${rest} -1 after)
    file(WRITE ${tree}/${file} "${before}${new}${after}")
endfunction()

# The text of file matching regex (its first match, whole) into out.
function(find_in file regex out)
    file(READ ${tree}/${file} text)
    string(REGEX MATCH "${regex}" found "${text}")
    if(NOT found)
        message(FATAL_ERROR "${file} has nothing matching \"${regex}\" as the recipe says")
    endif()
    set(${out} "${found}" PARENT_SCOPE)
    set(${out}_1 "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${out}_2 "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# The text of file from `start` up to the first `end` after it (left out) into out.
function(text_between file start end out)
    file(READ ${tree}/${file} text)
    string(FIND "${text}" "${start}" at)
    if(at LESS 0)
        message(FATAL_ERROR "${file} does not hold \"${start}\" as the recipe says")
    endif()
    string(SUBSTRING "${text}" ${at} -1 text)
    string(LENGTH "${start}" length)
    string(SUBSTRING "${text}" ${length} -1 rest)
    string(FIND "${rest}" "${end}" stop)
    if(stop LESS 0)
        message(FATAL_ERROR "${file} has no \"${end}\" after \"${start}\"")
    endif()
    math(EXPR stop "${stop} + ${length}")
    string(SUBSTRING "${text}" 0 ${stop} found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# In file, the mask `name` with bit added: "name = 0x...;" or "EXPECT_EQ(name, 0x...);".
function(add_bit file name bit)
    find_in(${file} "${name}(,| =) (0x[0-9a-fA-F]+)" mask)
    math(EXPR value "${mask_2} | ${bit}" OUTPUT_FORMAT HEXADECIMAL)
    edit(${file} "${mask}" "${name}${mask_1} ${value}")
endfunction()

# 1. Class: the example's header, source and test under the new name.
copy_renamed(game/levels/${example}.h game/levels/${level}.h)
copy_renamed(game/levels/${example}.cpp game/levels/${level}.cpp)
copy_renamed(tests/game/levels/${example}Test.cpp tests/game/levels/${level}Test.cpp)

# 2. Row: the flag after the last, isStateFlag's bound, the group masks.
set(states game/common/ProgramState.h)
find_in(${states} "(STATE_[A-Z0-9_]+) = (0x[0-9a-fA-F]+)\n};" last)
math(EXPR bit "${last_2} * 2" OUTPUT_FORMAT HEXADECIMAL)
edit(${states} "${last}" "${last_1} = ${last_2},\n    ${flag} = ${bit}\n};")
edit(${states} "LAST_STATE_FLAG = ${last_1};" "LAST_STATE_FLAG = ${flag};")
add_bit(${states} GROUP_ALL_LEVELS ${bit})
add_bit(${states} GROUP_SIDE_VIEW ${bit})
# The masks GroupRuleMasksTest states: a side-view level is outside the top view and outside the isometric view.
set(rules tests/game/states/StateManagerTest.cpp)
add_bit(${rules} LEVELS_OUTSIDE_TOP_VIEW ${bit})
add_bit(${rules} LEVELS_OUTSIDE_ISOMETRIC ${bit})
# The table's include and row, after the example's: no numpad key, as the example's exit leads to it.
set(table game/levels/LevelTable.cpp)
edit(${table} "#include \"game/levels/${example}.h\"\n"
     "#include \"game/levels/${example}.h\"\n#include \"game/levels/${level}.h\"\n")
find_in(${table} "    {${example_flag}, [^}]*},\n" row)
renamed("${row}" copied_row)
string(REGEX REPLACE ", [1-9], LevelGroup::" ", 0, LevelGroup::" copied_row "${copied_row}")
edit(${table} "${row}" "${row}${copied_row}")

# 3. Design: the example's design under the new section, declared, listed after the example's, and its sheet row.
set(designs datagen/levels/LevelDesigns)
set(design_files datagen/levels/designs)
copy_renamed(${design_files}/${example_design_file}.cpp ${design_files}/${example_design_file}Copy.cpp)
edit(${design_files}/${example_design_file}Copy.cpp "LevelDesigns::${example_design}()" "LevelDesigns::${design}()")
edit(${designs}.h "    static LevelLayout ${example_design}();\n"
     "    static LevelLayout ${example_design}();\n    static LevelLayout ${design}();\n")
edit(${designs}.cpp "{\"${example_section}\", LevelDesigns::${example_design}},"
     "{\"${example_section}\", LevelDesigns::${example_design}}, {\"${section}\", LevelDesigns::${design}},")
set(sheets tests/game/levels/LevelDataTest.cpp)
text_between(${sheets} "        {\"${example_section}\",\n" "\n        {\"" sheet)
string(APPEND sheet "\n")
string(REPLACE "{\"${example_section}\"," "{\"${section}\"," copied_sheet "${sheet}")
edit(${sheets} "${sheet}" "${sheet}${copied_sheet}")

# 4. Route: the example's route now leads to the copy; the copy's from the example's entry through the example's
# route, its body the example's; its row beside the example's; in the whole game, in the example's place.
set(routes tests/e2e/routes)
file(READ ${tree}/${routes}/${example_route}.route text)
string(REGEX MATCH "(^|\n)entry [0-9]+\n" entry "${text}")
if(NOT entry)
    message(FATAL_ERROR "${routes}/${example_route}.route has no entry line")
endif()
string(FIND "${text}" "${entry}" at)
string(LENGTH "${entry}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${text}" ${at} -1 body)
renamed("${body}" body)
string(STRIP "${entry}" entry)
file(WRITE ${tree}/${routes}/${route}.route
     "# A copy of the stairway after it: the stairway's route, then the copy's, played as the stairway's.\n"
     "${entry}\nroute ${example_route}\n${body}")
string(REPLACE "${successor_flag}" "${flag}" text "${text}")
file(WRITE ${tree}/${routes}/${example_route}.route "${text}")
string(REPLACE "-" "" route_row "${route}")
edit(tests/e2e/RouteTest.cpp "{\"${example_route}\", \"${example_route}.route\"},"
     "{\"${example_route}\", \"${example_route}.route\"}, {\"${route_row}\", \"${route}.route\"},")
edit(tests/e2e/scenarios/playthrough.script "\nroute ${example_route}\n" "\nroute ${route}\n")

# The chain the tests keep: the example's test and its rows name the copy as its successor, the copy's rows follow.
edit(tests/game/levels/${example}Test.cpp "EXPECT_EQ(nextLevel, ${successor_flag});" "EXPECT_EQ(nextLevel, ${flag});")
set(chain tests/game/levels/LevelChainTest.cpp)
find_in(${chain} "{${example_flag}, \"${example}\", [^}]*},\n" stage)
renamed("${stage}" copied_stage)
string(REPLACE "${successor_flag}" "${flag}" leading_stage "${stage}")
edit(${chain} "${stage}" "${leading_stage}            ${copied_stage}")
set(whole tests/e2e/PlaythroughTest.cpp)
find_in(${whole} "{\"${example_flag}\", \"${example}\", [^}]*},\n" visit)
renamed("${visit}" copied_visit)
string(REPLACE "${successor_flag}" "${flag}" leading_visit "${visit}")
edit(${whole} "${visit}" "${leading_visit}    ${copied_visit}")
edit(tests/e2e/ScriptTest.cpp "\"${example_route}\"," "\"${example_route}\", \"${route}\",")

# ---- The copy's build: the default preset's, save two things it needs not redo ----
# The libraries below the game (tools, kinra, ombel, keoli_video) are linked as the tree's own build made them, from
# its export file LIBRARIES: the recipe changes none of their files. The game's tests are one program, game_tests'
# own settings and support files with only the files whose suites run (the others would more than double the
# build), those compiled alone. That game_tests and the game library take the new files by their folders' globs, as
# the text says, is read from the build files.

if(NOT LIBRARIES OR NOT EXISTS ${LIBRARIES})
    message(FATAL_ERROR "LIBRARIES, the default build's export of the libraries below the game, is missing")
endif()
file(STRINGS ${LIBRARIES} locations REGEX "IMPORTED_LOCATION")
foreach(line IN LISTS locations)
    string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" archive "${line}")
    if(NOT EXISTS ${archive})
        message(FATAL_ERROR "${archive} is not built: build the tree before this check")
    endif()
endforeach()
# What their own folders find for them, then the targets.
string(CONCAT imported "find_package(SFML 2.5 COMPONENTS graphics window system audio REQUIRED)\n"
       "find_package(OpenGL REQUIRED)\npkg_check_modules(THEORADEC REQUIRED IMPORTED_TARGET theoradec)\n"
       "pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)\ninclude(${LIBRARIES})\n")
edit(CMakeLists.txt "add_subdirectory(utils)\nadd_subdirectory(Physics)\nadd_subdirectory(Core)\nadd_subdirectory(video)\n"
     "${imported}")
# The checks on the tree (this one among them) are not the copy's.
edit(tests/CMakeLists.txt "add_subdirectory(cmake)\n" "")

set(files tests/game/levels/LevelTableTest.cpp tests/game/states/StateManagerTest.cpp
          tests/game/states/StateRegistryTest.cpp tests/game/levels/${example}Test.cpp tests/game/levels/${level}Test.cpp
          tests/game/levels/LevelDataTest.cpp)
set(e2e_files tests/e2e/StateNamesTest.cpp tests/e2e/ScriptTest.cpp)
file(APPEND ${tree}/tests/game/CMakeLists.txt "
get_target_property(sources game_tests SOURCES)
list(FILTER sources EXCLUDE REGEX \"Test\\\\.cpp$\")
add_executable(level_recipe_tests \${sources})
foreach(file ${files})
    target_sources(level_recipe_tests PRIVATE \${PROJECT_SOURCE_DIR}/\${file})
    set_source_files_properties(\${PROJECT_SOURCE_DIR}/\${file} TARGET_DIRECTORY level_recipe_tests
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES COMPILE_OPTIONS COMPILE_DEFINITIONS)
    get_target_property(value game_tests \${property})
    if(value)
        set_property(TARGET level_recipe_tests PROPERTY \${property} \${value})
    endif()
endforeach()
")

configure_tree(${tree} "${LAUNCHER}")

# The new sources are the game library's and game_tests' by their folders.
foreach(pair "game/levels/${level}.cpp|game" "tests/game/levels/${level}Test.cpp|game_tests"
             "datagen/levels/designs/${example_design_file}Copy.cpp|datagen")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    objects_of(${build} ${tree}/${source} objects)
    if(NOT objects MATCHES "/${target}\\.dir/")
        message(FATAL_ERROR "${target} does not compile ${source} in the copy")
    endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target level_recipe_tests e2e_script_tests
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the level made by the recipe does not build:\n${output}")
endif()

# A suite a process, as ctest runs them, in the program's folder: the suites each file declares.
foreach(program IN ITEMS "tests/game/level_recipe_tests|files" "tests/e2e/e2e_script_tests|e2e_files")
    string(REPLACE "|" ";" program "${program}")
    list(GET program 0 executable)
    list(GET program 1 list)
    get_filename_component(folder ${build}/${executable} DIRECTORY)
    set(suites "")
    foreach(source IN LISTS ${list})
        file(STRINGS ${tree}/${source} lines REGEX "^TEST(_F|_P)?\\(")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
            list(APPEND suites ${suite})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    foreach(suite IN LISTS suites)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env ALSOFT_DRIVERS=null ${build}/${executable}
                                --gtest_filter=${suite}.*:*/${suite}.*
                        WORKING_DIRECTORY ${folder} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT result EQUAL 0 OR NOT output MATCHES "\\[  PASSED  \\] [1-9]")
            message(FATAL_ERROR "${suite} fails in the copy:\n${output}")
        endif()
        message(STATUS "${suite}: passed")
    endforeach()
endforeach()
file(REMOVE_RECURSE ${SCRATCH_DIR})
