# nlohmann-json for the browser build: the system's headers, through a folder that holds only
# them (see glmConfig.cmake).
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RIFTGUARD_WEB_DEPS}/headers")
endif()
