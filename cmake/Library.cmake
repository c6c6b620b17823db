# cc_library(NAME [DIRS dir...] [TREES dir...] [EXCLUDE regex] [LINKS target...])
#
# A static library of the sources in DIRS (each folder alone) and TREES (with
# every folder below), folders of the source root. Its headers are linked
# into an include tree of its own in the build folder, which is its only
# public include path: a file sees a header only through a link to the
# library that holds it, so an include across the layers fails to build.
function(cc_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "DIRS;TREES;LINKS")
  set(sources)
  set(headers)
  foreach(dir IN LISTS arg_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.hpp)
    list(APPEND headers ${found})
  endforeach()
  foreach(dir IN LISTS arg_TREES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.hpp)
    list(APPEND headers ${found})
  endforeach()
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  cc_include_tree(${name} PUBLIC ${headers})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
endfunction()

# cc_include_tree(TARGET PUBLIC|PRIVATE header...): the headers, as links
# under their paths from the source root, in a folder that is on TARGET's
# include path and on no other.
function(cc_include_tree target scope)
  set(tree ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${tree})
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${header})
    get_filename_component(folder ${tree}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${tree}/${path} SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY ${tree})
  target_include_directories(${target} ${scope} ${tree})
endfunction()

# cc_whole(target...): the targets linked whole, each object of theirs in
# whoever links them. The forms (desktop/, browser/) define what the layers
# below them declare and call, so nothing above names what is in them.
function(cc_whole out)
  set(items)
  foreach(target IN LISTS ARGN)
    list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()
