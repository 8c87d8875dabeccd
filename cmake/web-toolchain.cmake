# Toolchain of the browser build: Debian's emscripten, the web libraries that
# scripts/web-deps.sh built from Debian's sources, and the few things the game's build
# expects of a toolchain that emscripten's own file leaves out.
#   cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake \
#         -DRIFTGUARD_WEB_DEPS=build/web-deps/prefix -DRIFTGUARD_GENERATED_DIR=build/generated
# (scripts/web-build.sh does this.)
set(RIFTGUARD_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "emscripten's install folder")
set(RIFTGUARD_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix" CACHE PATH
    "Prefix of the web libraries (scripts/web-deps.sh)")
include("${RIFTGUARD_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

list(PREPEND CMAKE_FIND_ROOT_PATH "${RIFTGUARD_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${RIFTGUARD_WEB_DEPS}")
# emscripten's own SDL2 package file stands for its SDL2 port, which would be downloaded.
foreach(pkg SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d)
  set(${pkg}_DIR "${RIFTGUARD_WEB_DEPS}/lib/cmake/${pkg}" CACHE PATH "")
endforeach()
# glm and nlohmann-json are headers: small package files make the same targets as on the desktop.
set(glm_DIR "${CMAKE_CURRENT_LIST_DIR}/web-packages/glm" CACHE PATH "")
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/web-packages/nlohmann_json" CACHE PATH "")
# The static SDL2 add-on libraries name their targets -static; the game's build names the plain ones.
set(CMAKE_PROJECT_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/web-packages/sdl_targets.cmake")

# Debian's emscripten runs its JavaScript tools with the node modules Debian packages (acorn)
# in /usr/share/nodejs, where a node from elsewhere does not look by itself.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Component types register from static initialisers: the game links its libraries whole.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Content and save files are read with exceptions (nlohmann-json); emscripten turns them off
# unless asked. Its C++ library has coroutines only as <experimental/coroutine>
# (runtime/coroutine.hpp), which its compiler calls deprecated.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
