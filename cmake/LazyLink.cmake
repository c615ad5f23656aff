# Outside libraries that only some commands need are not linked: their functions are opened at the
# first call (src/dynlib/LazyLibrary.h), so a headless run maps only what it uses.
#
#   nebrix_lazy_link(TARGET PACKAGE imported-target HEADER Lazy*.h [MATCH regex])
#
# The target compiles against the package's headers without linking it, and its sources (only
# those whose text matches MATCH, when given) are built with HEADER included first. A function
# HEADER does not list stays an undefined symbol, so the link says so.
function(nebrix_lazy_link tgt)
  cmake_parse_arguments(L "" "PACKAGE;HEADER;MATCH" "" ${ARGN})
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
      -include ${CMAKE_SOURCE_DIR}/src/dynlib/${L_HEADER})
  endforeach()
endfunction()
