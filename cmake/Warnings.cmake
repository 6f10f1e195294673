# Warning flags shared by every target of the project.
function(ft_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
    -Wmisleading-indentation -Wduplicated-cond -Wlogical-op)
  if(FIVETOWERS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
