# Writes the commands that compile, syntax only and each alone, the sources a unity build compiles inside its batches
# after another source. A batch is one file scope: a source missing an include builds there on the sources' before it
# and fails alone; a batch's first source sees nothing before it.
# Usage: cmake -DUNITY_DB=build/compile_commands.json -DALONE_DB=build-alone/compile_commands.json -DOUT=commands.txt
#        -P cmake/UnityIncludeCheck.cmake
# UNITY_DB is a unity build's compilation database, ALONE_DB one of the same tree without unity; each line of OUT is
# a shell command.
cmake_minimum_required(VERSION 3.25)

foreach(variable UNITY_DB ALONE_DB OUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

function(read_database path out_var)
    file(READ "${path}" json)
    string(JSON count LENGTH "${json}")
    set(${out_var} "${json}" PARENT_SCOPE)
    set(${out_var}_count ${count} PARENT_SCOPE)
endfunction()

# The folder of a target's objects that a compile command writes into (relative to its build tree).
function(target_folder command out_var)
    string(REGEX MATCH " -o ([^ ]*CMakeFiles/[^/ ]+\\.dir)/" found "${command}")
    set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

read_database("${UNITY_DB}" unity)
set(compiled_alone "")
# "<target folder>|<source>" of each batch's first source: nothing comes before it in its batch, so the build compiles
# it as it would alone.
set(first_in_batch "")
math(EXPR last "${unity_count} - 1")
foreach(i RANGE ${last})
    string(JSON file GET "${unity}" ${i} file)
    list(APPEND compiled_alone "${file}")
    if(file MATCHES "/Unity/unity_[0-9]+_cxx\\.cxx$")
        string(JSON command GET "${unity}" ${i} command)
        target_folder("${command}" folder)
        file(STRINGS "${file}" includes REGEX "^#include \"")
        list(GET includes 0 first)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" first "${first}")
        list(APPEND first_in_batch "${folder}|${first}")
    endif()
endforeach()

read_database("${ALONE_DB}" alone)
set(commands "")
set(checked 0)
math(EXPR last "${alone_count} - 1")
foreach(i RANGE ${last})
    string(JSON file GET "${alone}" ${i} file)
    if(NOT file MATCHES "\\.(cpp|cc|cxx)$" OR file IN_LIST compiled_alone)
        continue()
    endif()
    string(JSON directory GET "${alone}" ${i} directory)
    string(JSON command GET "${alone}" ${i} command)
    target_folder("${command}" folder)
    if("${folder}|${file}" IN_LIST first_in_batch)
        continue()
    endif()
    # No object, no dependency file: the front end only.
    string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
    string(REGEX REPLACE " -M[DF]( [^ ]+)?" "" command "${command}")
    string(REGEX REPLACE " -MT [^ ]+" "" command "${command}")
    string(APPEND commands "cd ${directory} && ${command} -fsyntax-only\n")
    math(EXPR checked "${checked} + 1")
endforeach()
file(WRITE "${OUT}" "${commands}")
list(LENGTH first_in_batch firsts)
message(STATUS "${checked} sources compiled in unity batches after another source (${firsts} batches' first ones "
               "compiled as alone by the build)")
