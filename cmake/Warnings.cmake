# Every target of the project is built with all warnings as errors.
function(converters_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
