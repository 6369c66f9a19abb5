# Fails when a product file includes a header of a layer it does not stand on, when a product file has no layer, or
# when units of the game include each other in a cycle.
#   cmake -DSOURCE_DIR=<repository root> -P CheckLayers.cmake
#
# Every .h and .cpp file under the folders of `scanned` gets the layer of its most specific pattern: a folder
# ("graphics/"), a file stem ("Core/Map" for Core/Map.h and Core/Map.cpp) or a file path. A file may include its
# own layer and every layer its layer stands on, directly or through others; the exceptions below name the rest,
# each with its reason. Includes of files outside the layers (system and SFML headers) are not graded.
#
# A unit is a header and its source (one file stem). In the folders of `acyclic` no unit may reach itself through
# the includes of its header and source, save on the cycles of `known_cycles`: each other cycle is shown, one of its
# shortest loops and all the units on it.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The folders read, and the files in them that are not product code.
set(scanned levelnumbers utils Physics Core graphics gui effects scripting video datagen game tests/shared tests/e2e)
set(ungraded
    # The test that runs the end-to-end driver on the generated tree; built into the test program only.
    tests/e2e/E2eTest.cpp)
# The folders whose units form no include cycle.
set(acyclic game)

# ---- The layers, lowest first: layer(<name> ON <layers it stands on> FILES <patterns>) ----

set(layers "")
function(layer name)
    cmake_parse_arguments(ARG "" "" "ON;FILES" ${ARGN})
    set(layers ${layers} "${name}" PARENT_SCOPE)
    set(on_${name} ${ARG_ON} PARENT_SCOPE)
    set(files_${name} ${ARG_FILES} PARENT_SCOPE)
endfunction()

# The levels' plain numbers, header only, which both the game and the data generator read.
layer(level_numbers FILES levelnumbers/)
# The utilities library (namespace tools).
layer(tools FILES utils/)
# Geometry and physics (namespace kinra).
layer(kinra ON tools FILES Physics/)
# Engine shell, window, events, input and camera; resources and loading; the workers and pools under both.
layer(shell ON kinra FILES
      Core/AtlasReader Core/BackgroundWorker Core/BaseInput Core/Camera Core/CameraShake Core/CameraTarget
      Core/DataManager Core/DisplayInfo Core/Event Core/EventManager Core/EventObservable Core/EventObserver
      Core/EventType Core/Image Core/Inflater Core/InputManager Core/InputNames Core/Joystick Core/KeyState
      Core/Keyboard Core/LockedQueue Core/Mouse Core/PictureDecodeAhead Core/PngDecoder Core/PngInput Core/Pool Core/PoolElement
      Core/Resource Core/ResourceBackgroundQueue Core/ResourceList Core/ResourceRequest Core/ResourceResult
      Core/ResourceStore Core/ResourceWorker Core/SfmlErrorCapture Core/SFMLManager Core/Shortcut Core/ThreadPool Core/Viewport
      Core/VisibleParts Core/WindowStyleNames)
# Drawable objects and animations.
layer(graphics ON shell FILES graphics/)
# Particles and lights.
layer(effects ON graphics FILES effects/)
# GUI widgets.
layer(gui ON graphics FILES gui/)
# Maps and their layers, map jobs and worker, scenes, zones, the world map, engine entities and entity groups,
# the registry of named objects, steering behaviours and the finite-state machine: a map layer holds graphics
# and particle systems.
layer(maps ON effects FILES
      Core/Behavior Core/ChildList Core/Entity Core/EntityGroup Core/FiniteStateMachine Core/IdentifiableRegistry
      Core/Map Core/MapBackgroundQueue Core/MapJob Core/MapJobResult Core/MapLayer Core/MapLoadRecord
      Core/MapManager Core/MapStreamingWalk Core/MapText Core/MapWorker Core/Mind Core/PoundedBehavior Core/Scene
      Core/Seek Core/WarpZone Core/WorldMap Core/Zone Core/ZoneLayerParallax)
# Cutscenes, stats and texts: actions move engine entities and show dialogue boxes.
layer(scripting ON maps gui FILES scripting/)
# The engine's application class: makes, registers and deletes every engine part, and shows its frames.
layer(engine ON scripting FILES Core/Game Core/GameConfig Core/FrameObserver Core/FrameBlit)
# The video kit: stands on SFML only.
layer(video FILES video/)
# The data generator: stands beside the game and the engine, on SFML, the codecs and the levels' numbers only.
layer(datagen ON level_numbers FILES datagen/)
# The game, one layer per folder, lowest first. Values and helpers with no screen behind them: state flags, data
# paths, the frame's player actions, sound and music players and the audio trace, geometry, key/value texts.
layer(game_common ON engine level_numbers FILES game/common/)
# Boxes, buttons and the head-up display's layout, drawn by screens and owned by entities too: they read the
# running game through GuiHost.
layer(game_ui ON game_common FILES game/ui/)
# Entities, characters and players: they reach the game through EntityServices.
layer(game_entities ON game_ui FILES game/entities/)
# The enemies, made of entities.
layer(game_enemies ON game_entities FILES game/enemies/)
# Screens and the managers that own them: the state manager, the game manager, menus, the head-up display, level
# sections and their registry.
layer(game_states ON game_enemies video FILES game/states/)
# The playable levels, their mechanisms in the folders below (game/levels/<level>/) and the state table that makes
# every screen.
layer(game_levels ON game_states FILES game/levels/)
# The program entry.
layer(program ON game_states FILES game/main.cpp)
# What the game tests and the end-to-end driver share, header only: where a picture's ink lies in the world, the
# groups that act on the hero (read from the game's group table), the figures' table.
layer(test_shared ON game_entities FILES tests/shared/)
# The end-to-end driver: runs the program under scripted input, a stepped clock and a test display; its level
# probes read the levels, its check the masks the data generator writes beside the section's pictures.
layer(e2e_driver ON game_levels test_shared datagen FILES tests/e2e/)

# ---- Exceptions: "<file pattern>|<include pattern>|<reason>" ----

set(exceptions
    "Core/DataManager.cpp|graphics/Animation.h|the resource store loads, owns and releases animations"
    "Core/DataManager.cpp|graphics/AnimationModel.h|the resource store loads, owns and releases animation models"
    "Core/DataManager.cpp|graphics/SpriteSheetAnimationFrame.h|the resource store keeps the atlas frames it reads"
    "Core/DataManager.cpp|graphics/SpriteSheetFrame.h|the resource store keeps the atlas frames it reads"
    "Core/AtlasReader.cpp|graphics/Animation.h|an animation atlas is read into animations"
    "Core/AtlasReader.cpp|graphics/SpriteSheetAnimationFrame.h|an animation atlas is read into animation frames"
    "Core/AtlasReader.cpp|graphics/SpriteSheetFrame.h|a sprite-sheet atlas is read into frames"
    "Core/Image.cpp|graphics/SpriteSheetFrame.h|an image holds the atlas frames cut from it"
    "Core/SFMLManager|graphics/Color.h|the window's fade colour: a leaf value type"
    "Core/SFMLManager|graphics/ColorTransition.h|the window's fade transition: a leaf value type"
    "Core/SFMLManager.cpp|graphics/SpriteBatch.h|the main render texture's sprite batch is made, flushed and deleted with it"
    "Core/Camera.cpp|Core/Map.h|the camera follows its target's map and clamps to the map's edges"
    "Core/Camera.cpp|Core/MapManager.h|the camera clamps to the map manager's current map"
    "Core/Camera.cpp|Core/Zone.h|the camera clamps at a neighbour map of another zone"
    "graphics/Graphic.cpp|Core/Map.h|a graphic on a map is placed relative to the map's position"
    "graphics/Graphic.cpp|Core/MapManager.h|a graphic on a map layer stops updating while map updates are off"
    "graphics/Background.cpp|Core/Map.h|a background on a map is tiled to the map's size"
    "graphics/Identifiable.cpp|Core/IdentifiableRegistry.h|an identified object leaves the registry when destroyed"
    "effects/ParticleSystem.cpp|Core/Map.h|a particle system on a map layer draws offset by the map's position"
    "effects/ParticleSystem.cpp|Core/MapLayer.h|a particle system on a map layer draws offset by the map's position")

# ---- Include cycles left: "<the units on it, sorted, space-separated>|<what includes what>" ----
# Each is to go. A cycle not listed fails the check, and so does a listed one no longer found.

set(known_cycles)

# ---- The check ----

# Whether path matches pattern: the path itself, a file stem, or a folder.
function(pattern_matches pattern path out)
    set(result FALSE)
    if(path STREQUAL pattern OR path STREQUAL "${pattern}.h" OR path STREQUAL "${pattern}.cpp")
        set(result TRUE)
    elseif(pattern MATCHES "/$")
        string(FIND "${path}" "${pattern}" at)
        if(at EQUAL 0)
            set(result TRUE)
        endif()
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Each pattern's layer; a pattern belongs to one layer only.
foreach(name ${layers})
    foreach(pattern ${files_${name}})
        if(DEFINED "layer_of_${pattern}")
            message(FATAL_ERROR "${pattern} is in layers ${layer_of_${pattern}} and ${name}")
        endif()
        set("layer_of_${pattern}" ${name})
    endforeach()
endforeach()

# The layer of the most specific pattern path matches (the path, its stem, then its folders from the deepest);
# empty when none does.
function(grade path out_layer)
    string(REGEX REPLACE "\\.(h|cpp)$" "" stem "${path}")
    set(candidates "${path}" "${stem}")
    get_filename_component(folder "${path}" DIRECTORY)
    while(folder)
        list(APPEND candidates "${folder}/")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    foreach(candidate ${candidates})
        if(DEFINED "layer_of_${candidate}")
            set(${out_layer} "${layer_of_${candidate}}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out_layer} "" PARENT_SCOPE)
endfunction()

# Whether path lies in one of folders.
function(in_folders path folders out)
    set(result FALSE)
    foreach(folder ${folders})
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0)
            set(result TRUE)
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# The unit of path: the path without its .h or .cpp.
function(unit_of path out)
    string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${path}")
    set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# Each layer's reach: itself and every layer below it.
foreach(name ${layers})
    set(reach ${name})
    set(pending ${on_${name}})
    while(pending)
        list(POP_FRONT pending below)
        if(NOT below IN_LIST layers)
            message(FATAL_ERROR "Layer ${name} stands on unknown layer ${below}")
        endif()
        if(NOT below IN_LIST reach)
            list(APPEND reach ${below})
            list(APPEND pending ${on_${below}})
        endif()
    endwhile()
    set(reach_${name} ${reach})
endforeach()

foreach(entry ${exceptions})
    string(REPLACE "|" ";" parts "${entry}")
    list(LENGTH parts count)
    if(NOT count EQUAL 3)
        message(FATAL_ERROR "Exception without a file, an include and a reason: ${entry}")
    endif()
endforeach()

set(files "")
foreach(folder ${scanned})
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND files ${found})
endforeach()
list(REMOVE_ITEM files ${ungraded})
list(REMOVE_DUPLICATES files)
list(SORT files)

set(violations "")
set(units "")
list(LENGTH files file_count)
foreach(file ${files})
    grade("${file}" file_layer)
    if(NOT file_layer)
        string(APPEND violations "  ${file} has no layer in cmake/CheckLayers.cmake\n")
    endif()
    get_filename_component(file_dir "${file}" DIRECTORY)
    in_folders("${file}" "${acyclic}" file_acyclic)
    unit_of("${file}" file_unit)
    if(file_acyclic)
        list(APPEND units "${file_unit}")
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" included "${line}")
        # An include relative to the including file's folder is graded by the file it reaches.
        if(EXISTS "${SOURCE_DIR}/${file_dir}/${included}" AND NOT EXISTS "${SOURCE_DIR}/${included}")
            cmake_path(SET resolved NORMALIZE "${file_dir}/${included}")
            set(included "${resolved}")
        endif()
        if(file_acyclic AND EXISTS "${SOURCE_DIR}/${included}")
            in_folders("${included}" "${acyclic}" included_acyclic)
            unit_of("${included}" included_unit)
            if(included_acyclic AND NOT included_unit STREQUAL file_unit)
                list(APPEND "uses_${file_unit}" "${included_unit}")
            endif()
        endif()
        grade("${included}" included_layer)
        if(NOT file_layer OR NOT included_layer OR included_layer IN_LIST reach_${file_layer})
            continue()
        endif()
        set(excused FALSE)
        foreach(entry ${exceptions})
            string(REPLACE "|" ";" parts "${entry}")
            list(GET parts 0 file_pattern)
            list(GET parts 1 include_pattern)
            pattern_matches("${file_pattern}" "${file}" file_matches)
            pattern_matches("${include_pattern}" "${included}" include_matches)
            if(file_matches AND include_matches)
                set(excused TRUE)
            endif()
        endforeach()
        if(NOT excused)
            string(APPEND violations "  ${file} (${file_layer}) includes ${included} (${included_layer})\n")
        endif()
    endforeach()
endforeach()

# ---- Include cycles among units ----

list(REMOVE_DUPLICATES units)
list(LENGTH units unit_count)
# A unit that uses no unit left, or that no unit left uses, is on no cycle: drop such units until none is left to
# drop. The units left are on cycles or on paths between them.
set(changed TRUE)
while(changed)
    set(changed FALSE)
    foreach(unit ${units})
        set("used_${unit}" FALSE)
        set("uses_left_${unit}" FALSE)
    endforeach()
    foreach(unit ${units})
        if(NOT "${dropped_${unit}}")
            foreach(used ${uses_${unit}})
                if(NOT "${dropped_${used}}")
                    set("uses_left_${unit}" TRUE)
                    set("used_${used}" TRUE)
                endif()
            endforeach()
        endif()
    endforeach()
    foreach(unit ${units})
        if(NOT "${dropped_${unit}}" AND (NOT "${uses_left_${unit}}" OR NOT "${used_${unit}}"))
            set("dropped_${unit}" TRUE)
            set(changed TRUE)
        endif()
    endforeach()
endwhile()
set(left "")
foreach(unit ${units})
    if(NOT "${dropped_${unit}}")
        list(APPEND left "${unit}")
    endif()
endforeach()

# What each unit left reaches, breadth first, with the unit each was first reached from.
foreach(start ${left})
    set(reached "")
    set(pending "${start}")
    while(pending)
        list(POP_FRONT pending from)
        foreach(used ${uses_${from}})
            if(NOT "${dropped_${used}}" AND NOT used IN_LIST reached)
                list(APPEND reached "${used}")
                list(APPEND pending "${used}")
                set("parent_${start}_${used}" "${from}")
            endif()
        endforeach()
    endwhile()
    set("reaches_${start}" ${reached})
endforeach()

# Each cycle: the units that reach each other, shown by one shortest cycle through the first of them.
set(known_members "")
foreach(entry ${known_cycles})
    string(REPLACE "|" ";" parts "${entry}")
    list(LENGTH parts count)
    if(NOT count EQUAL 2)
        message(FATAL_ERROR "Known cycle without its units and a reason: ${entry}")
    endif()
    list(GET parts 0 listed)
    list(APPEND known_members "${listed}")
endforeach()
set(cycles "")
set(found_cycles "")
set(placed "")
foreach(start ${left})
    if(start IN_LIST placed OR NOT start IN_LIST reaches_${start})
        continue()
    endif()
    set(members "${start}")
    foreach(other ${reaches_${start}})
        if(NOT other STREQUAL start AND start IN_LIST reaches_${other})
            list(APPEND members "${other}")
        endif()
    endforeach()
    list(APPEND placed ${members})
    set(path "${start}")
    set(step "${parent_${start}_${start}}")
    while(NOT step STREQUAL start)
        list(PREPEND path "${step}")
        set(step "${parent_${start}_${step}}")
    endwhile()
    list(PREPEND path "${start}")
    list(JOIN path " -> " shown)
    list(SORT members)
    list(JOIN members " " listed)
    list(APPEND found_cycles "${listed}")
    if(NOT listed IN_LIST known_members)
        list(LENGTH members member_count)
        string(APPEND cycles "  ${shown}\n    ${member_count} units: ${listed}\n")
    endif()
endforeach()
foreach(listed ${known_members})
    if(NOT listed IN_LIST found_cycles)
        string(APPEND cycles "  listed in known_cycles but no longer a cycle: ${listed}\n")
    endif()
endforeach()

set(failures "")
if(violations)
    string(APPEND failures "Includes against the layers:\n${violations}")
endif()
if(cycles)
    string(APPEND failures "Include cycles among the units of ${acyclic} (cmake/CheckLayers.cmake, known_cycles):\n${cycles}")
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
list(LENGTH layers layer_count)
list(LENGTH known_members known_count)
set(cycles_left "")
if(known_count GREATER 0)
    set(cycles_left " but the ${known_count} listed")
endif()
message(STATUS "Layering: ${file_count} files in ${layer_count} layers, no include against them; "
               "${unit_count} units in ${acyclic}, no include cycle${cycles_left}")
