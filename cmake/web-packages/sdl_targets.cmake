# Run right after project() in the browser build: the static SDL2 add-on libraries name
# their targets <lib>::<lib>-static; the game's build links <lib>::<lib>.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
