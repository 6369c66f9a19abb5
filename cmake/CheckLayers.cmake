# Fails when a source file includes a header from a layer above its own.
#   cmake -DSOURCE_DIR=<repository root> -P CheckLayers.cmake
#
# Layers, lowest first: utils/ (tools) <- Physics/ (kinra) <- engine (ombel) <- game/.
# Inside the engine, Core/ sits below graphics/, gui/, effects/ and scripting/.
# video/ (keoli_video) stands beside them as a platform library: it includes nothing of the project's own; game/
# includes it.
# Listed exceptions (file prefix -> allowed upward include prefixes):
#   Core/Game*: the composition root, which makes and registers every engine part.
#   Core/DataManager, Core/AtlasReader, Core/ResourceList, Core/Image: the resource store keeps the resource
#     types of graphics/ (animations, animation models, atlas frames) as data it loads, owns and releases.
#   Core/SFMLManager: the window's fade colour and its transition, leaf value types with no engine dependency.
#   Core/IdentifiableRegistry: files identified objects; identity (id and its pool) is defined with the drawables.
#   Core/Map, Core/MapLayer: a map's layers own and draw its graphics, backgrounds and texts.
#   Core/MapLayer: layers own, start, stop and advance particle systems.
#   Core/Entity, Core/Seek: an engine entity is a sprite, and a seek follows one.
#   Core/MapManager: moves sprites and the player between map layers.

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The folders a file of each layer may not include from.
set(forbidden_utils "Physics/;Core/;graphics/;gui/;effects/;scripting/;game/")
set(forbidden_Physics "Core/;graphics/;gui/;effects/;scripting/;game/")
set(forbidden_Core "graphics/;gui/;effects/;scripting/;game/")
set(forbidden_graphics "game/")
set(forbidden_gui "game/")
set(forbidden_effects "game/")
set(forbidden_scripting "game/")
set(forbidden_video "utils/;Physics/;Core/;graphics/;gui/;effects/;scripting/;game/;datagen/")

# Exceptions: "<file prefix>|<include>" pairs.
set(allowed
    "Core/Game|graphics/"
    "Core/Game|gui/"
    "Core/Game|effects/"
    "Core/Game|scripting/"
    "Core/DataManager|graphics/Animation.h"
    "Core/DataManager|graphics/AnimationModel.h"
    "Core/DataManager|graphics/SpriteSheetAnimationFrame.h"
    "Core/DataManager|graphics/SpriteSheetFrame.h"
    "Core/AtlasReader|graphics/Animation.h"
    "Core/AtlasReader|graphics/SpriteSheetAnimationFrame.h"
    "Core/AtlasReader|graphics/SpriteSheetFrame.h"
    "Core/ResourceList|graphics/Animation.h"
    "Core/Image|graphics/SpriteSheetFrame.h"
    "Core/SFMLManager|graphics/Color.h"
    "Core/SFMLManager|graphics/ColorTransition.h"
    "Core/IdentifiableRegistry|graphics/Identifiable.h"
    "Core/Map.|graphics/"
    "Core/MapLayer.|graphics/"
    "Core/MapLayer.|effects/ParticleSystem.h"
    "Core/MapLayer.|effects/ParticleManager.h"
    "Core/Entity.|graphics/Sprite.h"
    "Core/Seek.|graphics/Sprite.h"
    "Core/MapManager.|graphics/Sprite.h")

set(violations "")
foreach(layer utils Physics Core graphics gui effects scripting video)
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    list(SORT files)
    foreach(file ${files})
        file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
            foreach(folder ${forbidden_${layer}})
                string(FIND "${included}" "${folder}" at)
                if(NOT at EQUAL 0)
                    continue()
                endif()
                set(excused FALSE)
                foreach(pair ${allowed})
                    string(REPLACE "|" ";" parts "${pair}")
                    list(GET parts 0 prefix)
                    list(GET parts 1 target)
                    string(FIND "${file}" "${prefix}" file_at)
                    string(FIND "${included}" "${target}" include_at)
                    if(file_at EQUAL 0 AND include_at EQUAL 0)
                        set(excused TRUE)
                    endif()
                endforeach()
                if(NOT excused)
                    string(APPEND violations "  ${file} includes ${included}\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Upward includes:\n${violations}")
endif()
message(STATUS "Layering: no upward include")
