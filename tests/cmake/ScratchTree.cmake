# A copy of the tree for the recipe checks (EnemyKindRecipe.cmake, LevelRecipe.cmake), and its default preset's
# configuration. Included by those scripts.

# Empties scratch, then copies into tree every top-level entry of source but hidden ones, generated data and build
# folders (scratch's among them).
function(copy_tree source scratch tree)
    file(REMOVE_RECURSE ${scratch})
    file(MAKE_DIRECTORY ${tree})
    file(GLOB entries RELATIVE ${source} ${source}/*)
    foreach(entry IN LISTS entries)
        string(FIND "${scratch}/" "${source}/${entry}/" at)
        if(entry MATCHES "^(\\.|build|Data$)" OR EXISTS ${source}/${entry}/CMakeCache.txt OR at EQUAL 0)
            continue()
        endif()
        # The fuzzers' working inputs are not sources.
        file(COPY ${source}/${entry} DESTINATION ${tree} REGEX "/fuzz/corpus/[^/]+/work$" EXCLUDE)
    endforeach()
endfunction()

# Configures tree by the default preset, benchmarks off (they hold no kind and no level), with launcher as the
# compiler launcher when set; everything else as the preset sets it. Fails with cmake's output.
function(configure_tree tree launcher)
    set(options "")
    if(launcher)
        set(options -DCMAKE_CXX_COMPILER_LAUNCHER=${launcher})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --preset default -DKEOLI_BUILD_BENCHMARKS=OFF ${options}
                    WORKING_DIRECTORY ${tree} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "configuring the copy failed:\n${output}")
    endif()
endfunction()

# The objects (paths from build) that compile source, an absolute path in the configured copy: the unity batches that
# include it, and its own objects; empty when no target compiles it.
function(objects_of build source out)
    file(STRINGS ${build}/CMakeCache.txt make_program REGEX "^CMAKE_MAKE_PROGRAM:")
    string(REGEX REPLACE "^[^=]*=" "" make_program "${make_program}")
    file(GLOB_RECURSE batches ${build}/unity_*.cxx)
    set(found "")
    foreach(batch IN LISTS batches)
        file(READ ${batch} content)
        string(FIND "${content}" "#include \"${source}\"" at)
        if(at GREATER_EQUAL 0)
            file(RELATIVE_PATH object ${build} ${batch}.o)
            list(APPEND found ${object})
        endif()
    endforeach()
    execute_process(COMMAND ${make_program} -C ${build} -t query ${source} RESULT_VARIABLE result OUTPUT_VARIABLE query
                    ERROR_QUIET)
    if(result EQUAL 0)
        string(REPLACE "\n" ";" lines "${query}")
        foreach(line IN LISTS lines)
            if(line MATCHES "^    ([^ ]+\\.o)$")
                list(APPEND found ${CMAKE_MATCH_1})
            endif()
        endforeach()
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
