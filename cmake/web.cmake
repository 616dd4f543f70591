# The browser build (emcmake, driven by scripts/web.sh). The game links the browser builds of
# SDL2, SDL2_image, SDL2_mixer, zlib and pugixml found in PP_WEB_PREFIX and becomes
# picture-pairs.js, .wasm and .data (the assets); web/index.html is its page. The tests, the
# benchmarks and the Java side of the host stay on the desktop.
set(PP_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/prefix" CACHE PATH
    "Where scripts/web.sh installs the browser builds of the libraries")
set(PP_BUILD_TESTS OFF)
set(PP_BUILD_BENCH OFF)

# Emscripten searches only its own sysroot, whose SDL2 package would download a port: name the
# packages explicitly.
set(SDL2_DIR "${PP_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "")
set(SDL2_image_DIR "${PP_WEB_PREFIX}/lib/cmake/SDL2_image" CACHE PATH "")
set(SDL2_mixer_DIR "${PP_WEB_PREFIX}/lib/cmake/SDL2_mixer" CACHE PATH "")
set(pugixml_DIR "${PP_WEB_PREFIX}/lib/cmake/pugixml" CACHE PATH "")
set(ZLIB_INCLUDE_DIR "${PP_WEB_PREFIX}/include" CACHE PATH "")
set(ZLIB_LIBRARY "${PP_WEB_PREFIX}/lib/libz.a" CACHE FILEPATH "")
# Static builds of SDL2_image and SDL2_mixer name their targets "-static"; found here, in the top
# folder, the plain names below serve every folder.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
foreach(library IN ITEMS SDL2_image SDL2_mixer)
    if(NOT TARGET ${library}::${library})
        add_library(${library}::${library} ALIAS ${library}::${library}-static)
    endif()
endforeach()

# The browser has no Java VM: the host bridge runs on engine_nojava, and no JDK is needed. A file
# compiled here that includes jni.h finds this folder's, which stops the build with the reason.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web-no-java")

# Runs when the top folder is done, once the game's targets exist.
# The title's own pictures, packed per density so that "Tap to start" waits for them and nothing
# more; the title screen declares the same list (HelloWorld::firstPictures, checked by the
# browser tests).
set(PP_WEB_TITLE_PICTURES main_bg.png kids.png play.png particle_star.png)

# Per density: the title's pictures in one package with its loader script (NAME.data, NAME.js),
# mounted at `mount`; every picture of the pack as its own file in NAME/ with their list in
# NAME.json, for the page to stream in behind the title. A page downloads only its density's.
function(pp_web_picture_package name folder mount)
    file(GLOB pictures CONFIGURE_DEPENDS "${folder}/*.png")
    # The window's icon: a page has its own.
    list(FILTER pictures EXCLUDE REGEX "/icon\\.png$")
    set(entries "")
    foreach(file IN LISTS PP_WEB_TITLE_PICTURES)
        list(APPEND entries "${folder}/${file}@${mount}/${file}")
    endforeach()
    set(names "")
    foreach(picture IN LISTS pictures)
        get_filename_component(file "${picture}" NAME)
        list(APPEND names "\"${file}\"")
    endforeach()
    list(JOIN names "," listed)
    file(WRITE "${PROJECT_BINARY_DIR}/${name}.json.in" "{\"mount\": \"${mount}\", \"pictures\": [${listed}]}\n")
    add_custom_command(
        OUTPUT "${PROJECT_BINARY_DIR}/${name}.data" "${PROJECT_BINARY_DIR}/${name}.js"
            "${PROJECT_BINARY_DIR}/${name}.json"
        COMMAND "${Python3_EXECUTABLE}" "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py"
            "${name}.data" --preload ${entries} "--js-output=${name}.js" --no-node
        COMMAND "${CMAKE_COMMAND}" -E rm -rf "${name}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${name}"
        COMMAND "${CMAKE_COMMAND}" -E copy ${pictures} "${name}/"
        COMMAND "${CMAKE_COMMAND}" -E copy "${name}.json.in" "${name}.json"
        WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
        DEPENDS ${pictures}
        COMMENT "Packing the pictures of ${name}"
        VERBATIM)
    add_custom_target(${name} DEPENDS "${PROJECT_BINARY_DIR}/${name}.data")
    add_dependencies(picture-pairs ${name})
endfunction()

# The music: a browser plays nothing before the first tap, so it streams in behind the title
# (web/stream.js) from sounds/, listed with where the game finds it in sounds.json, and the game
# starts it once it is in.
set(PP_WEB_STREAMED_SOUNDS BGM.mp3)

function(pp_web_streamed_sounds)
    set(sources "")
    set(names "")
    set(excluded "")
    foreach(file IN LISTS PP_WEB_STREAMED_SOUNDS)
        list(APPEND sources "${PP_ASSETS_DIR}/${file}")
        list(APPEND names "\"${file}\"")
        list(APPEND excluded "SHELL:--exclude-file */${file}")
    endforeach()
    list(JOIN names "," listed)
    file(WRITE "${PROJECT_BINARY_DIR}/sounds.json.in"
        "{\"folder\": \"sounds\", \"mount\": \"assets\", \"files\": [${listed}]}\n")
    add_custom_command(
        OUTPUT "${PROJECT_BINARY_DIR}/sounds.json"
        COMMAND "${CMAKE_COMMAND}" -E rm -rf sounds
        COMMAND "${CMAKE_COMMAND}" -E make_directory sounds
        COMMAND "${CMAKE_COMMAND}" -E copy ${sources} sounds/
        COMMAND "${CMAKE_COMMAND}" -E copy sounds.json.in sounds.json
        WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
        DEPENDS ${sources}
        COMMENT "Copying the streamed sounds"
        VERBATIM)
    add_custom_target(streamed-sounds DEPENDS "${PROJECT_BINARY_DIR}/sounds.json")
    add_dependencies(picture-pairs streamed-sounds)
    target_link_options(picture-pairs PRIVATE ${excluded})
endfunction()

function(pp_web_package_game)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    pp_web_picture_package(pictures-1x "${PP_ASSETS_DIR}" assets)
    pp_web_picture_package(pictures-2x "${PP_ASSETS_DIR}/2x" assets/2x)
    pp_web_streamed_sounds()
    target_link_options(picture-pairs PRIVATE
        # Everything but the pictures and the streamed sounds: sound effects, particle files.
        "SHELL:--preload-file ${PP_ASSETS_DIR}@assets"
        "SHELL:--exclude-file *.png"
        # SDL's browser audio calls these library functions at run time.
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web-library-funcs.txt"
        "SHELL:--js-library ${PROJECT_SOURCE_DIR}/cmake/web-pixel-ratio.js"
        # The page starts the game on the first tap, so that sound may play, and may set its
        # environment and files first (SDL's renderer; a driver script in the tests).
        -sINVOKE_RUN=0
        -sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS,ENV
        -sALLOW_MEMORY_GROWTH=1
        -sENVIRONMENT=web)
    set_property(TARGET picture-pairs APPEND PROPERTY LINK_DEPENDS
        "${PROJECT_SOURCE_DIR}/cmake/web-pixel-ratio.js")
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL pp_web_package_game)
