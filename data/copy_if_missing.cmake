# Copies SOURCE to TARGET unless TARGET exists: a settings file the user has is never replaced.
if(NOT EXISTS "${TARGET}")
  configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
