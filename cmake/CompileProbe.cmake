# Compiles one include the way a layer's own source would, and checks that it builds or fails as
# expected. Run by ctest: cmake -DCXX=... -DSTAGE=... -DHEADER=... -DEXPECT=builds|fails
#   -DOUT=dir -P CompileProbe.cmake
file(MAKE_DIRECTORY ${OUT})
string(MAKE_C_IDENTIFIER "${HEADER}" id)
set(probe ${OUT}/${id}.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${STAGE} ${probe}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT STREQUAL "builds")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${HEADER} should build from ${STAGE} but does not:\n${err}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "${HEADER} builds from ${STAGE}: an upward include went unnoticed")
elseif(NOT err MATCHES "${HEADER}[^\n]*(No such file|not found)")
  message(FATAL_ERROR "${HEADER} fails from ${STAGE}, but not for want of the file:\n${err}")
endif()
