# Warning flags shared by every target of the project.
function(ft_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
    -Wmisleading-indentation)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wduplicated-cond -Wlogical-op)  # gcc's own
  endif()
  if(FIVETOWERS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
