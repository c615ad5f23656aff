# Outside libraries that only some commands need are not linked: their functions are opened at the
# first call (src/dynlib/LazyLibrary.h), so a headless run maps only what it uses.
#
#   nebrix_lazy_link(TARGET NAME name PACKAGE imported-target LIBRARIES file... HEADERS header...
#                    [DEFINES macro...] [MATCH regex])
#
# The target compiles against the package's headers without linking it. Its sources (only those
# whose text matches MATCH, when given) are built with build/dynlib/Lazy<NAME>.h included first:
# made here from the HEADERS and the LIBRARIES' exports, it includes the headers and turns every
# function they declare that a library exports into NEBRIX_LAZY(its soname, function). DEFINES
# are set to 1 before the headers. A call into a header not listed stays an undefined symbol, so
# the link says so.

find_program(NEBRIX_NM nm REQUIRED)
find_program(NEBRIX_READELF readelf REQUIRED)

function(_nebrix_lazy_header name package out)
  cmake_parse_arguments(L "" "" "LIBRARIES;HEADERS;DEFINES" ${ARGN})
  # What each library exports, by name: _export_<fn> holds the soname.
  set(sonames "")
  foreach(lib ${L_LIBRARIES})
    if(NOT lib MATCHES "\\.so")
      continue()
    endif()
    execute_process(COMMAND ${NEBRIX_READELF} -d ${lib} OUTPUT_VARIABLE dyn)
    string(REGEX MATCH "Library soname: \\[([^]]+)\\]" _ "${dyn}")
    set(soname ${CMAKE_MATCH_1})
    if(NOT soname)
      message(FATAL_ERROR "nebrix_lazy_link: no soname in ${lib}")
    endif()
    list(APPEND sonames ${soname})
    # An upgraded library makes the header again.
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lib})
    execute_process(COMMAND ${NEBRIX_NM} -D --defined-only ${lib} OUTPUT_VARIABLE syms)
    string(REGEX MATCHALL "[0-9a-f]+ [TWi] [A-Za-z_][A-Za-z0-9_]*" funcs "${syms}")
    foreach(f ${funcs})
      string(REGEX REPLACE "^[0-9a-f]+ . " "" f "${f}")
      if(NOT DEFINED _export_${f})
        set(_export_${f} ${soname})
      endif()
    endforeach()
  endforeach()

  # The headers as the sources see them: every name that is called or declared, and the macros.
  set(probe ${CMAKE_BINARY_DIR}/dynlib/Lazy${name}.probe.cpp)
  set(includes "")
  foreach(d ${L_DEFINES})
    string(APPEND includes "#define ${d} 1\n")
  endforeach()
  foreach(h ${L_HEADERS})
    string(APPEND includes "#include <${h}>\n")
  endforeach()
  file(WRITE ${probe} "${includes}")
  get_target_property(dirs ${package} INTERFACE_INCLUDE_DIRECTORIES)
  get_target_property(options ${package} INTERFACE_COMPILE_OPTIONS)
  set(flags "")
  foreach(d ${dirs})
    if(d)
      list(APPEND flags -I${d})
    endif()
  endforeach()
  foreach(o ${options})
    if(o)
      list(APPEND flags ${o})
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -P ${flags} ${probe}
                  OUTPUT_VARIABLE text RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "nebrix_lazy_link: ${L_HEADERS} do not preprocess: ${error}")
  endif()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -dM ${flags} ${probe}
                  OUTPUT_VARIABLE macros)
  string(REGEX MATCHALL "#define [A-Za-z_][A-Za-z0-9_]*" defined "${macros}")
  foreach(m ${defined})
    string(SUBSTRING "${m}" 8 -1 m)
    set(_macro_${m} 1)
  endforeach()
  # A macro that only wraps the function of its name (curl's type checks) gives way to the lazy
  # one; any other macro of a function's name stays what the header made it.
  string(REGEX MATCHALL "#define [A-Za-z_][A-Za-z0-9_]*\\([^)]*\\) *[A-Za-z_][A-Za-z0-9_]*\\("
         wrappers "${macros}")
  foreach(w ${wrappers})
    string(REGEX MATCH "^#define ([A-Za-z_0-9]+)\\([^)]*\\) *([A-Za-z_0-9]+)\\($" _ "${w}")
    if(CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
      set(_wrapper_${CMAKE_MATCH_1} 1)
    endif()
  endforeach()

  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*\\(" used "${text}")
  list(TRANSFORM used REPLACE "[ \t\r\n]*\\($" "")
  list(REMOVE_DUPLICATES used)
  list(SORT used)
  set(lines "")
  foreach(fn ${used})
    if(NOT DEFINED _export_${fn})
      continue()
    endif()
    if(DEFINED _macro_${fn})
      if(NOT DEFINED _wrapper_${fn})
        continue()
      endif()
      string(APPEND lines "#undef ${fn}\n")
    endif()
    string(APPEND lines "#define ${fn} NEBRIX_LAZY(\"${_export_${fn}}\", ${fn})\n")
  endforeach()
  file(WRITE ${out}.new
    "// Made by cmake/LazyLink.cmake from ${L_HEADERS} and ${sonames}: do not edit.\n"
    "#pragma once\n\n${includes}\n#include \"dynlib/LazyLibrary.h\"\n\n${lines}")
  file(COPY_FILE ${out}.new ${out} ONLY_IF_DIFFERENT)
  file(REMOVE ${out}.new ${probe})
endfunction()

function(nebrix_lazy_link tgt)
  cmake_parse_arguments(L "" "NAME;PACKAGE;MATCH" "LIBRARIES;HEADERS;DEFINES" ${ARGN})
  set(header ${CMAKE_BINARY_DIR}/dynlib/Lazy${L_NAME}.h)
  get_property(made GLOBAL PROPERTY NEBRIX_LAZY_${L_NAME})
  if(NOT made)
    _nebrix_lazy_header(${L_NAME} ${L_PACKAGE} ${header} LIBRARIES ${L_LIBRARIES}
                        HEADERS ${L_HEADERS} DEFINES ${L_DEFINES})
    set_property(GLOBAL PROPERTY NEBRIX_LAZY_${L_NAME} 1)
  endif()
  target_include_directories(${tgt} SYSTEM PRIVATE
    $<TARGET_PROPERTY:${L_PACKAGE},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${tgt} PRIVATE $<TARGET_PROPERTY:${L_PACKAGE},INTERFACE_COMPILE_OPTIONS>)
  get_target_property(sources ${tgt} SOURCES)
  foreach(src ${sources})
    if(L_MATCH)
      file(STRINGS ${src} hit REGEX "${L_MATCH}")
      if(NOT hit)
        continue()
      endif()
    endif()
    set_property(SOURCE ${src} TARGET_DIRECTORY ${tgt} APPEND PROPERTY COMPILE_OPTIONS
      -include ${header})
  endforeach()
endfunction()
