# Fails when an #include runs against the layers of docs/architecture.md: a file may include only
# files of its own layer or of a lower one, a screen never includes another screen, and the game
# (conventions, screens, shell) includes the engine only through its public headers. Inside the
# engine a backend includes only the foundations (the platform interfaces among them).
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckLayers.cmake

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# From the bottom up; the first pattern a path matches gives its layer.
set(layer_names
    "engine foundations"
    "engine scene graph"
    "engine core"
    "engine modules"
    "engine backends"
    "engine assembly"
    "game conventions"
    "screens"
    "shell"
    "executables and tools")
set(layer_patterns
    # The particle simulation and the effect cache sit below the core, which owns the cache; only
    # the emitter node stands on the core.
    "^engine/(Log|Geometry|Ref|ReadDouble|InputFile|OutputFile|LineText|NumberText|Random|AndroidLog|PictureDensity|Touch|TouchLimits|TextureBudget|TextureCache)\\.|^engine/host/|^engine/platform/[^/]+$|^engine/particles/(Base64|EmbeddedTexture|FastRandom|Gzip|Particle|ParticleBehaviour|ParticleConfig|ParticleLimits|ParticleSimulation|ParticleEffectCache)\\."
    # Nodes reach the engine that runs them through NodeHost, never its services' headers.
    "^engine/(NodeHost|Node|Scene|Sprite)\\."
    "^engine/[^/]+$"
    "^engine/focus/|^engine/particles/ParticleEmitter\\."
    # The host's Java sides are backends of the host bridge.
    "^engine/platform/(headless|sdl)/|^engine/(jni|nojava)/"
    # The one that ties the services and the backends together, and the game as the platform
    # calls it on an engine; the engine's parts never ask them.
    "^engine/(Engine|Application)\\."
    "^app/"
    "^scenes/"
    "^shell/"
    "^(desktop|tests|bench|fuzz|tools)/")

# What the game may include of the engine.
set(public_engine_headers
    "^engine/(Action|AndroidLog|Application|Director|Engine|EventDispatcher|Geometry|Log|NumberText|Random|Scene|Sprite|TextureCache)\\.h$|^engine/platform/AudioPlayer\\.h$|^engine/focus/Focus\\.h$|^engine/particles/ParticleEmitter\\.h$|^engine/host/(HostLookup|HostMethod)\\.h$")
set(first_game_layer 6)
set(last_game_layer 8)
set(engine_backends_layer 4)
# The order patterns are tried in: the engine assembly shares the core's folder.
set(match_order 0 1 5 2 3 4 6 7 8 9)

function(layer_of path out)
    set(${out} -1 PARENT_SCOPE)
    foreach(index IN LISTS match_order)
        list(GET layer_patterns ${index} pattern)
        if(path MATCHES "${pattern}")
            set(${out} ${index} PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# The screen a file belongs to: the one level design is one screen, each menu screen its own.
function(screen_of path out)
    if(path MATCHES "^scenes/levels/")
        set(${out} "levels" PARENT_SCOPE)
    elseif(path MATCHES "^scenes/menu/([^./]+)\\.")
        set(${out} "menu/${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
     "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
     "${SOURCE_DIR}/shell/*.h" "${SOURCE_DIR}/shell/*.cpp"
     "${SOURCE_DIR}/scenes/*.h" "${SOURCE_DIR}/scenes/*.cpp" "${SOURCE_DIR}/scenes/*.inl"
     "${SOURCE_DIR}/desktop/*.h" "${SOURCE_DIR}/desktop/*.cpp")

set(violations 0)
set(arrows 0)
foreach(source IN LISTS sources)
    layer_of("${source}" source_layer)
    if(source_layer LESS 0)
        message(NOTICE "${source}: in no layer; give its folder one in cmake/CheckLayers.cmake")
        math(EXPR violations "${violations} + 1")
        continue()
    endif()
    screen_of("${source}" source_screen)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
        layer_of("${target}" target_layer)
        if(target_layer LESS 0)
            continue()  # a header of the same folder or of a library, not one of the layers
        endif()
        math(EXPR arrows "${arrows} + 1")
        list(GET layer_names ${source_layer} source_name)
        list(GET layer_names ${target_layer} target_name)
        if(target_layer GREATER source_layer)
            message(NOTICE
                    "${source} (${source_name}) includes ${target} (${target_name}), a higher layer")
            math(EXPR violations "${violations} + 1")
        endif()
        if(source_layer GREATER_EQUAL first_game_layer AND source_layer LESS_EQUAL last_game_layer
           AND target MATCHES "^engine/" AND NOT target MATCHES "${public_engine_headers}")
            message(NOTICE "${source} includes ${target}, not one of the engine's public headers")
            math(EXPR violations "${violations} + 1")
        endif()
        if(source_layer EQUAL engine_backends_layer AND target_layer GREATER 0
           AND target_layer LESS engine_backends_layer)
            message(NOTICE "${source} (a backend) includes ${target} (${target_name}); a backend "
                           "is handed what it uses and includes only the engine's foundations")
            math(EXPR violations "${violations} + 1")
        endif()
        screen_of("${target}" target_screen)
        if(source_screen AND target_screen AND NOT source_screen STREQUAL target_screen)
            message(NOTICE "${source} includes ${target}, another screen's header; "
                               "switch screens through the catalogue by class name")
            math(EXPR violations "${violations} + 1")
        endif()
    endforeach()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "${violations} of ${arrows} include arrows run against the layers")
endif()
message(STATUS "${arrows} include arrows, all down the layers")
