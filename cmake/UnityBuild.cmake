# Unity builds (CMAKE_UNITY_BUILD, on in the presets) compile a target's sources in batches of eight, one translation
# unit each, at less than half the cost. A batch is one file scope, so two of its sources declaring the same name in
# their anonymous namespaces break it ("redefinition of ... {anonymous}::..."). Which sources share a batch follows
# from their order in the target: a file added anywhere shifts the batches after it.
#
# Kinds and levels are compiled alone, by folder: each one opens with its constant table under the names EnemyKit and
# LevelKit ask for (Body, Sensors, AnimationFiles, Health, ...), and their tests, written on one pattern, share names
# too. A new kind or level, made by copying another, builds as it is, with no edit here (tests/cmake/
# EnemyKindRecipe.cmake checks it on a copy of Bandit). A level's mechanisms, in the level's own folder below
# game/levels/ (cave/, mirror/, ...), and their tests are batched: their file-scope names are their own (ChainImage,
# RockStart, ...), not the kits' shared ones.
#
# Each rule is a regular expression on a source's path from the repository root; every target's matching sources are
# compiled alone.
set(keoli_unity_alone_rules
    # Enemy kinds and levels, and their tests (the folders' own files, not their subfolders').
    "^game/(enemies|levels)/[^/]+$"
    "^tests/game/(enemies|levels)/[^/]+$"
    # Player kinds, with their base and registry: their tables use the enemy kinds' names (AnimationFiles, MaxSpeed,
    # BodyWidth, ...).
    "^game/entities/Player[^/]*\\.cpp$"
    # The generator's row tables: each file's kImages and kAnimations.
    "^datagen/rows/"
    # The physics library's narrow-phase steps: each keeps its own dot, NEAR_ZERO and nearZero.
    "^Physics/detail/"
    # Single files, by name wherever they sit: a helper or constant named as one of another source of their target
    # (Pi, dot, hundredths, SharedGroup, Frame, CountedMap, ...), or X11's and libpng's macros; one file of each such
    # pair or group, so that no order of the target's sources puts two in one batch.
    "/(Joystick|ParticleEmitter|Graphic|TextManager|DynamicObject|Box2DScene)\\.cpp$"
    "/(ItemKit|Pen|SceneryKit|ScreenArt|SoundSynth|MusicComposer|DecorPainter|Village)\\.cpp$"
    "/(Particles|LoadingState|StateManager|MenuSound|Objects_Inventory|Trunks|WaterDrop)\\.cpp$"
    "/(Bonus|Mine|Particles|Particule|PlayerJail|PlayerScroll|Trunks|WaterDrop|Web|BgmManager)Test\\.cpp$"
    "/(FirstEnemies|MineAndParticles|SideViewFights|MenuChoice)DisplayTest\\.cpp$"
    "/(Convex|NonFiniteInput|PhysicManager|DynamicObject|Intersection)Test\\.cpp$"
    "/(MapStreamingWalk|MapManager|Map|PngDecoder|ParticleText|Graphic|Cutscene|Animation|ColorTransition)Test\\.cpp$"
    "/(Shape|TextManager)Test\\.cpp$"
    "/(Sprite|Shape|Text)DisplayTest\\.cpp$"
    "/(DisplayTestSupport|PngCorpus)\\.cpp$"
)

# Marks the matching sources of every target defined in directory and below it (run after every target is defined).
function(keoli_compile_alone directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            continue()
        endif()
        get_target_property(target_dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE absolute)
            cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE path)
            foreach(rule IN LISTS keoli_unity_alone_rules)
                if(path MATCHES "${rule}")
                    set_source_files_properties(${absolute} TARGET_DIRECTORY ${target}
                                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
                    break()
                endif()
            endforeach()
        endforeach()
    endforeach()
    get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(child IN LISTS children)
        keoli_compile_alone(${child})
    endforeach()
endfunction()
keoli_compile_alone(${PROJECT_SOURCE_DIR})
