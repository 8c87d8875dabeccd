# The browser build's page: riftguard.js + .wasm + .data in <build>/site, beside the page
# web/index.html. Included by the top CMakeLists.txt when the toolchain is emscripten
# (cmake/web-toolchain.cmake); the game's libraries are the same as the desktop's.
set(RIFTGUARD_GENERATED_DIR "${CMAKE_SOURCE_DIR}/build/generated" CACHE PATH
    "The desktop build's generated art and sound, packed with the page")
if(NOT EXISTS "${RIFTGUARD_GENERATED_DIR}/.stamp")
  message(FATAL_ERROR "No generated art and sound in ${RIFTGUARD_GENERATED_DIR}: build the desktop "
                      "target generated_content first (scripts/web-build.sh does).")
endif()

set(RIFTGUARD_SITE_DIR "${CMAKE_BINARY_DIR}/site")
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.cpp)
add_executable(riftguard-web ${WEB_SOURCES})
target_link_libraries(riftguard-web PRIVATE riftguard_all)
set_target_properties(riftguard-web PROPERTIES OUTPUT_NAME riftguard RUNTIME_OUTPUT_DIRECTORY "${RIFTGUARD_SITE_DIR}")

set(WEB_PRE_JS ${CMAKE_SOURCE_DIR}/browser/js/storage.js ${CMAKE_SOURCE_DIR}/browser/js/lifecycle.js
    ${CMAKE_SOURCE_DIR}/browser/js/audio_unlock.js)
set(WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  # What SDL2's browser code calls in emscripten's library (its own port asks for the same);
  # from a file, as the names start with '$'.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/browser/js/sdl_library_funcs.json"
  # The page reads what the game exports and resumes its sound context.
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap','UTF8ToString','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${RIFTGUARD_GENERATED_DIR}@/generated"
  "SHELL:--exclude-file ${RIFTGUARD_GENERATED_DIR}/.stamp")
foreach(js ${WEB_PRE_JS})
  list(APPEND WEB_LINK_OPTIONS "SHELL:--pre-js ${js}")
endforeach()
target_link_options(riftguard-web PRIVATE ${WEB_LINK_OPTIONS})

# The packed data is made when the page links: new content or art links it again.
file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET riftguard-web APPEND PROPERTY LINK_DEPENDS ${WEB_CONTENT} ${WEB_PRE_JS}
                                                  "${RIFTGUARD_GENERATED_DIR}/.stamp")

# The page and its styles beside the program.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/browser/page/*)
foreach(f ${WEB_PAGE_FILES})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${RIFTGUARD_SITE_DIR}/${name} COPYONLY)
endforeach()
