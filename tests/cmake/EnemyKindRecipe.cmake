# CONTRIBUTING.md's "Add an enemy kind", followed on a copy of the tree: the worked example's files (Bandit.h, .cpp
# and its test) copied to a kind of another name, the class renamed, no CMake file edited; then the translation units
# that hold the new files built as the default preset builds them (unity on). Fails with the build's output.
#   cmake -DSOURCE_DIR=<repository root> -DSCRATCH_DIR=<folder, emptied> [-DLAUNCHER=ccache] -P EnemyKindRecipe.cmake
#
# Only those units are compiled: a new kind changes no other one when kinds are compiled alone. The copy is named to
# sort next to its example, so that a batching of the kinds' folder would put both in one unit.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ScratchTree.cmake)

if(NOT SOURCE_DIR OR NOT SCRATCH_DIR)
    message(FATAL_ERROR "SOURCE_DIR and SCRATCH_DIR must be set")
endif()

set(example Bandit)
set(kind BanditCopy)
set(tree ${SCRATCH_DIR}/tree)
set(build ${tree}/build)

# ---- The copy ----

copy_tree(${SOURCE_DIR} ${SCRATCH_DIR} ${tree})

# ---- The recipe: the example's files under the new name, every spelling of the class renamed ----

set(made "")
foreach(pair "game/enemies/${example}.h|game/enemies/${kind}.h" "game/enemies/${example}.cpp|game/enemies/${kind}.cpp"
             "tests/game/enemies/${example}Test.cpp|tests/game/enemies/${kind}Test.cpp")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(NOT EXISTS ${tree}/${from})
        message(FATAL_ERROR "the worked example ${from} is missing")
    endif()
    file(READ ${tree}/${from} text)
    string(REPLACE "${example}" "${kind}" text "${text}")
    string(TOUPPER "${example}" from_upper)
    string(TOUPPER "${kind}" to_upper)
    string(REPLACE "${from_upper}" "${to_upper}" text "${text}")
    file(WRITE ${tree}/${to} "${text}")
    if(to MATCHES "\\.cpp$")
        list(APPEND made ${tree}/${to})
    endif()
endforeach()

# ---- The default preset's build of the copy ----

configure_tree(${tree} "${LAUNCHER}")

# The unit of each new file: the unity batch that includes it, or its own object.
set(objects "")
foreach(source IN LISTS made)
    objects_of(${build} ${source} found)
    if(NOT found)
        message(FATAL_ERROR "no target of the default build compiles ${source}")
    endif()
    list(APPEND objects ${found})
endforeach()
list(REMOVE_DUPLICATES objects)

message(STATUS "building ${objects}")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${objects} -- -k 0
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    string(REGEX MATCHALL "error: " errors "${output}")
    string(REGEX MATCHALL "error: redefinition of" redefinitions "${output}")
    list(LENGTH errors error_count)
    list(LENGTH redefinitions redefinition_count)
    message(FATAL_ERROR "the kind made by the recipe does not build (${error_count} errors, ${redefinition_count} "
                        "redefinitions):\n${output}")
endif()
file(REMOVE_RECURSE ${SCRATCH_DIR})
