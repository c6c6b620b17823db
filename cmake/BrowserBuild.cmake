# The game as a page (emcmake; tools/build-web sets it up): the same sources,
# scenes, assets, sounds and font, with the browser's back ends
# (platform/*/browser/) in place of the desktop's threaded ones.
# SDL2 and its libraries come from the wasm prefix tools/build-wasm-deps makes.

set(CC_HOST_SOUNDGEN "" CACHE FILEPATH "The sound generator built for this machine")
if(NOT CC_HOST_SOUNDGEN)
  message(FATAL_ERROR "The page needs CC_HOST_SOUNDGEN: a cc_soundgen built for this machine")
endif()
set(CC_SOUNDGEN_EXECUTABLE ${CC_HOST_SOUNDGEN} CACHE FILEPATH "" FORCE)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)

# Exceptions are off in wasm unless asked for at compile and link.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The same targets as on the desktop (platform/CMakeLists.txt), with the
# page's forms; the JSON headers were copied into the prefix, so the host's
# /usr/include stays off the path.
add_library(cc_wasm_json INTERFACE)
target_include_directories(cc_wasm_json SYSTEM INTERFACE ${CC_WASM_PREFIX}/include)
set(CC_JSON cc_wasm_json)
set(CC_THREADS)
set(CC_SDL SDL2::SDL2-static)
set(CC_SDL_IMAGE SDL2_image::SDL2_image-static)
set(CC_SDL_TTF SDL2_ttf::SDL2_ttf-static)
set(CC_SDL_MIXER SDL2_mixer::SDL2_mixer-static)
# wasm-ld takes whole archives as GNU ld does; CMake knows the feature only
# for the desktop's platforms.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
add_subdirectory(platform)
include(cmake/Game.cmake)

add_subdirectory(tools/soundgen)
# The page's own Ogg copies, all mono: its first load stays small. The
# effects are the same in both channels; the music loses only its slight width.
set(CC_PAGE_SOUNDS_DIR ${CMAKE_BINARY_DIR}/page-sounds)
add_custom_command(OUTPUT ${CC_PAGE_SOUNDS_DIR}/music.ogg
  COMMAND ${CMAKE_COMMAND} -DIN=${CC_SOUND_MASTERS_DIR} -DOUT=${CC_PAGE_SOUNDS_DIR} -DSOX=${CC_SOX}
    -DQUALITY=${CC_SOUND_QUALITY} -P ${CMAKE_SOURCE_DIR}/cmake/OggSounds.cmake
  DEPENDS ${CC_SOUND_MASTERS_DIR}/music.wav ${CMAKE_SOURCE_DIR}/cmake/OggSounds.cmake
  COMMENT "Encoding the page's mono sounds"
  VERBATIM)
add_custom_target(page_sounds ALL DEPENDS ${CC_PAGE_SOUNDS_DIR}/music.ogg)
add_dependencies(page_sounds sounds)

include(${CMAKE_SOURCE_DIR}/cmake/GameFont.cmake)

set(CC_PAGE_DIR ${CMAKE_SOURCE_DIR}/platform/runner/browser/page)
add_executable(cookie-cottage game/main.cpp)
target_link_libraries(cookie-cottage PRIVATE cc_game cc_program)
add_dependencies(cookie-cottage page_sounds font)
# The data is packed beside the page under /game, the game's data directory there.
target_compile_definitions(cookie-cottage PRIVATE CC_SOURCE_DIR="/game")
target_link_options(cookie-cottage PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CC_PAGE_DIR}/js-deps.txt
  "SHELL:--js-library ${CC_PAGE_DIR}/pixel-ratio.js"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/game/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/game/assets"
  "SHELL:--preload-file ${CC_PAGE_SOUNDS_DIR}@/game/sounds")
set_target_properties(cookie-cottage PROPERTIES OUTPUT_NAME index SUFFIX .js)
# The page names the sizes of the wasm and the data the link made.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DIN=${CC_PAGE_DIR}/index.html -DOUT=${CMAKE_BINARY_DIR}/index.html
    -DDIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/PageHtml.cmake
  DEPENDS cookie-cottage ${CC_PAGE_DIR}/index.html ${CMAKE_SOURCE_DIR}/cmake/PageHtml.cmake
  VERBATIM)
add_custom_target(page_html ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)

# Installable: the manifest, and the icons rasterised from the desktop's one.
# The maskable icon keeps the picture inside the circle launchers cut out,
# on the cream wall's colour.
find_program(CC_RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CC_ICON ${CMAKE_SOURCE_DIR}/assets/icon.svg)
set(CC_PAGE_ICONS icon-192.png icon-512.png icon-maskable-512.png favicon.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/manifest.webmanifest
    ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png
    ${CMAKE_BINARY_DIR}/icon-maskable-512.png ${CMAKE_BINARY_DIR}/favicon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CC_PAGE_DIR}/manifest.webmanifest ${CMAKE_BINARY_DIR}/
  COMMAND ${CC_RSVG_CONVERT} -w 192 -h 192 ${CC_ICON} -o ${CMAKE_BINARY_DIR}/icon-192.png
  COMMAND ${CC_RSVG_CONVERT} -w 512 -h 512 ${CC_ICON} -o ${CMAKE_BINARY_DIR}/icon-512.png
  COMMAND ${CC_RSVG_CONVERT} -w 410 -h 410 --page-width 512 --page-height 512 --left 51 --top 51
    --background-color "#FFF3D6" ${CC_ICON} -o ${CMAKE_BINARY_DIR}/icon-maskable-512.png
  COMMAND ${CC_RSVG_CONVERT} -w 32 -h 32 ${CC_ICON} -o ${CMAKE_BINARY_DIR}/favicon.png
  DEPENDS ${CC_PAGE_DIR}/manifest.webmanifest ${CC_ICON}
  COMMENT "Rasterising the page's icons"
  VERBATIM)
add_custom_target(page_icons ALL DEPENDS ${CMAKE_BINARY_DIR}/manifest.webmanifest)

# Offline: the worker lists the page's files and is written again when any changes.
set(CC_PAGE_FILES index.html index.js index.wasm index.data manifest.webmanifest ${CC_PAGE_ICONS})
# A list would split the command line: the script gets it comma-separated.
string(REPLACE ";" "," CC_PAGE_FILES_ARG "${CC_PAGE_FILES}")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DIN=${CC_PAGE_DIR}/service-worker.js.in -DOUT=${CMAKE_BINARY_DIR}/service-worker.js
    -DDIR=${CMAKE_BINARY_DIR} -DFILES=${CC_PAGE_FILES_ARG} -P ${CMAKE_SOURCE_DIR}/cmake/PageServiceWorker.cmake
  # The link makes index.js, .wasm and .data together: the target stands for the three.
  DEPENDS cookie-cottage ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/manifest.webmanifest
    ${CC_PAGE_DIR}/service-worker.js.in
    ${CMAKE_SOURCE_DIR}/cmake/PageServiceWorker.cmake
  COMMENT "Writing the page's service worker"
  VERBATIM)
add_custom_target(page_service_worker ALL DEPENDS ${CMAKE_BINARY_DIR}/service-worker.js)

# Compressed copies beside the files a browser takes compressed, for a
# server that sends them as they are (tools/serve-web): gzip -9 and brotli at
# its best. The icons are PNGs, compressed already.
find_program(CC_GZIP gzip NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(CC_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CC_PAGE_COMPRESSED)
foreach(file index.html index.js index.wasm index.data manifest.webmanifest service-worker.js)
  set(plain ${CMAKE_BINARY_DIR}/${file})
  # index.js, .wasm and .data come from the link together: the target stands for them.
  set(made_by ${plain})
  if(file MATCHES "^index\\.(js|wasm|data)$")
    set(made_by cookie-cottage)
  endif()
  add_custom_command(OUTPUT ${plain}.gz ${plain}.br
    COMMAND ${CC_GZIP} -9 -n -k -f ${plain}
    COMMAND ${CC_BROTLI} -q 11 -k -f ${plain}
    DEPENDS ${made_by}
    VERBATIM)
  list(APPEND CC_PAGE_COMPRESSED ${plain}.gz ${plain}.br)
endforeach()
add_custom_target(page_compressed ALL DEPENDS ${CC_PAGE_COMPRESSED})
# The packed data is made by the link: it is made again when a file in it changes.
file(GLOB_RECURSE CC_PAGE_DATA CONFIGURE_DEPENDS scenes/* assets/*)
set_property(TARGET cookie-cottage APPEND PROPERTY LINK_DEPENDS ${CC_PAGE_DATA}
  ${CC_PAGE_SOUNDS_DIR}/music.ogg ${CC_PAGE_DIR}/pixel-ratio.js)

# The fetch back end's check in a browser (tests/browser/page-check.js).
add_executable(fetch-check tests/browser/page/FetchCheck.cpp)
target_link_libraries(fetch-check PRIVATE cc_app_browser)
target_link_options(fetch-check PRIVATE -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CC_PAGE_DIR}/js-deps.txt)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fetch-check.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/browser/page/fetch-check.html
    ${CMAKE_BINARY_DIR}/fetch-check.html
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/browser/page/fetch-check.html
  VERBATIM)
add_custom_target(fetch_check_html ALL DEPENDS ${CMAKE_BINARY_DIR}/fetch-check.html)
