# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# The layers' include roots and the flags every target of ours is built with.

# netta_include_root(TARGET PATH...) gives TARGET an include root of its own: a folder in the
# build tree holding only links to PATH (folders or headers under src/). A source sees its own
# root and those of what it links, so "game/game.h" is not found from a layer below the game:
# dependencies point down or the build fails.
function(netta_include_root target)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")  # no link left behind by an older layout
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${path}")
      message(FATAL_ERROR "netta_include_root(${target}): no src/${path}")
    endif()
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${path}" "${root}/${path}" SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# Warnings, and the sanitizers when asked for: usage requirements of two interface targets
# rather than global options, so they reach our code and nobody else's.
add_library(netta_warnings INTERFACE)
target_compile_options(netta_warnings INTERFACE -Wall -Wextra -Wpedantic)
add_library(netta_sanitize INTERFACE)
if(NETTA_SANITIZE)
  target_compile_options(netta_sanitize INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(netta_sanitize INTERFACE -fsanitize=address,undefined)
endif()
if(NETTA_FUZZ)
  # Everything instrumented for the fuzzer's coverage; only the fuzzers link its main.
  target_compile_options(netta_sanitize INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-omit-frame-pointer)
  target_link_options(netta_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# Every library and program this project builds, in every folder, links both: a target added
# later gets them without a line of its own. Run once all folders are read.
function(netta_use_flags directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE netta_warnings netta_sanitize)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    netta_use_flags("${subdirectory}")
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL netta_use_flags "${PROJECT_SOURCE_DIR}")
