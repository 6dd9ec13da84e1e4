# The headers the build writes: the project's version, for the cover and the user record,
# and the build stamp a kept game carries, written at every build (when it changes).
configure_file(cmake/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)
set(ZV_STAMP_COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}
  -DOUT=${CMAKE_BINARY_DIR}/generated/BuildStamp.h -DVERSION=${PROJECT_VERSION}
  -P ${CMAKE_SOURCE_DIR}/cmake/BuildStamp.cmake)
execute_process(COMMAND ${ZV_STAMP_COMMAND})
add_custom_target(build_stamp COMMAND ${ZV_STAMP_COMMAND}
  BYPRODUCTS ${CMAKE_BINARY_DIR}/generated/BuildStamp.h)
