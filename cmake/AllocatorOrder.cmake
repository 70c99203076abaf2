# Run after each link of a program given mimalloc (velmora_program_allocator): fails the
# build unless the program's needed list has the C library before mimalloc and mimalloc
# before libstdc++. Out of that order, malloc would be mimalloc's or operator new the C
# library's, and a block made by one allocator and freed by the other would crash.
#   cmake -DREADELF=<readelf> -DPROGRAM=<program file> -P AllocatorOrder.cmake
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" entries "${dynamic}")
set(needed "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" name "${entry}")
  list(APPEND needed "${name}")
endforeach()

function(place pattern out)
  set(at -1)
  set(i 0)
  foreach(name IN LISTS needed)
    if(at EQUAL -1 AND name MATCHES "${pattern}")
      set(at ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${at} PARENT_SCOPE)
endfunction()
place("^libc\\.so\\." c)
place("^libmimalloc\\.so" mimalloc)
place("^libstdc\\+\\+\\.so\\." cxx)

if(c EQUAL -1 OR mimalloc EQUAL -1 OR NOT c LESS mimalloc OR (NOT cxx EQUAL -1 AND NOT mimalloc LESS cxx))
  list(JOIN needed ", " shown)
  message(FATAL_ERROR "${PROGRAM} must load the C library, then mimalloc, then libstdc++; "
                      "its needed libraries are, in order: ${shown}")
endif()
