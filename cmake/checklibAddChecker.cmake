# checklib_add_checker(NAME SOURCE...): a checker executable built from its sources over the
# library. It is linked statically unless CHECKLIB_STATIC_CHECKER is OFF: a checker is started
# once per test, and a static binary skips the dynamic loader.
function(checklib_add_checker name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE checklib::checklib)
  if(NOT DEFINED CHECKLIB_STATIC_CHECKER OR CHECKLIB_STATIC_CHECKER)
    target_link_options(${name} PRIVATE -static)
  endif()
endfunction()
