# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# The layer test of a library only the page's build has (frontend_web): configures that build in
# BUILD_DIR, then compiles the probe with Emscripten's compiler and the include paths that build
# gives the library's source, as the other layer tests do with a native library's.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DEMCMAKE=... -DSOURCE=src/... -DOWN=... -DABOVE=...
#         -DPROBE=... -P web_layer.cmake
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs "${EMCMAKE}" "${CMAKE_COMMAND}"
          -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNETTA_TESTS=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the page's build did not configure:\n${output}")
endif()
file(READ "${BUILD_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(command)
foreach(index RANGE ${last})
  string(JSON file GET "${commands}" ${index} file)
  if(file STREQUAL "${SOURCE_DIR}/${SOURCE}")
    string(JSON command GET "${commands}" ${index} command)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "no compile command for ${SOURCE} in the page's build")
endif()
separate_arguments(words UNIX_COMMAND "${command}")
list(GET words 0 compiler)
set(includes)
foreach(word IN LISTS words)
  if(word MATCHES "^-I")
    list(APPEND includes "${word}")
  endif()
endforeach()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs "${compiler}" -std=c++20
          -fsyntax-only ${includes} "-DNETTA_OWN=\"${OWN}\"" "-DNETTA_ABOVE=\"${ABOVE}\"" "${PROBE}"
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
