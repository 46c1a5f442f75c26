# Every library takes the sources of its folders by glob, so a new file needs no edit here.
# A file named program_main.cpp is the entry point of a program and stays out of its library.
function(kvr_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  list(FILTER all EXCLUDE REGEX "/program_main\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# A static library of one program's code; an empty folder still yields a library.
function(kvr_library name)
  kvr_sources(srcs ${ARGN})
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// This program has no code yet.\n")
    endif()
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
endfunction()
