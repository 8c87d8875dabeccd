# glm for the browser build: the system's headers, through a folder that holds only them
# (the whole /usr/include would put the host's C library in front of emscripten's).
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${RIFTGUARD_WEB_DEPS}/headers")
endif()
