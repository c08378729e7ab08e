# Strict warnings for the project's own targets (not for third-party headers).
# Warnings stop our own builds (the Makefile and CI turn ZOLT_WERROR on); a
# plain cmake build, in any build type and with any compiler, only shows them.
option(ZOLT_WERROR "Treat warnings of the project's own code as errors" OFF)
function(zolt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZOLT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
