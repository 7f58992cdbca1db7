# Reads the includes of the sources under SOURCE_DIR and fails, naming each one, when a
# layer includes another it may not use: the front end includes nothing from game/ (but
# for the controller, MyFrame::WindowProc, which is built into the game library), and
# content/ includes nothing from the game code or the shell.
#   cmake -DSOURCE_DIR=<src folder> -P layer_includes.cmake
cmake_minimum_required(VERSION 3.25)

set(broken 0)

# check(FOLDER FORBIDDEN [ALLOWED_FILE...]): no .h or .cpp file under FOLDER but the
# allowed ones includes a file from the folders FORBIDDEN names (a regex alternation).
function(check folder forbidden)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  if(NOT files)
    message(FATAL_ERROR "no sources under ${SOURCE_DIR}/${folder}")
  endif()
  foreach(file IN LISTS files)
    if(file IN_LIST ARGN)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*(${forbidden})/")
    foreach(include IN LISTS includes)
      message("${file}: ${include}")
      math(EXPR broken "${broken} + 1")
    endforeach()
  endforeach()
  set(broken ${broken} PARENT_SCOPE)
endfunction()

check(frontend "game" frontend/controller.cpp frontend/controller.h)
check(content "game|frontend|frame|field|audio|shell")

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} includes break the order of the layers")
endif()
