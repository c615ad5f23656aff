# One static library per layer of the game, so that an include pointing up a layer fails to build.
#
#   nebrix_layer(NAME [DIR folder] [DEPENDS layer...] [SKIP subfolder...] [EXCLUDE file...])
#
# The layer's sources are src/DIR (default src/NAME), subfolders included except those in SKIP
# (which belong to other layers). It compiles against a staging folder that holds links to its own
# folder and to the folders of every layer below it, and nothing else: "#include "screens/..."
# from the board finds no file. A layer whose folder has no sources yet makes no target, but still
# passes on what lies below it, so folders can appear in any order.

set(NEBRIX_STAGE ${CMAKE_BINARY_DIR}/layers)
file(REMOVE_RECURSE ${NEBRIX_STAGE})

# Links stage/DIR to src/DIR; with SKIP, stage/DIR is a real folder of links to every entry but those.
function(_nebrix_stage_folder stage dir skip)
  set(src ${CMAKE_SOURCE_DIR}/src/${dir})
  if(NOT IS_DIRECTORY ${src})
    return()
  endif()
  get_filename_component(parent ${stage}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT skip)
    if(NOT EXISTS ${stage}/${dir})
      file(CREATE_LINK ${src} ${stage}/${dir} SYMBOLIC)
    endif()
    return()
  endif()
  file(MAKE_DIRECTORY ${stage}/${dir})
  file(GLOB entries RELATIVE ${src} ${src}/*)
  foreach(entry ${entries})
    if(NOT entry IN_LIST skip AND NOT EXISTS ${stage}/${dir}/${entry})
      file(CREATE_LINK ${src}/${entry} ${stage}/${dir}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(nebrix_layer name)
  cmake_parse_arguments(L "" "DIR" "DEPENDS;SKIP;EXCLUDE" ${ARGN})
  if(NOT L_DIR)
    set(L_DIR ${name})
  endif()

  # What this layer may see: its folder, and everything each layer below it sees.
  string(REPLACE ";" "|" skip_text "${L_SKIP}")
  set(seen "${L_DIR}|${skip_text}")
  set(below "")
  foreach(dep ${L_DEPENDS})
    get_property(defined GLOBAL PROPERTY NEBRIX_LAYER_${dep} DEFINED)
    if(NOT defined)
      message(FATAL_ERROR "layer ${name} names ${dep}, which is not declared before it")
    endif()
    get_property(dep_seen GLOBAL PROPERTY NEBRIX_LAYER_${dep})
    get_property(dep_link GLOBAL PROPERTY NEBRIX_LAYER_LINK_${dep})
    list(APPEND seen ${dep_seen})
    list(APPEND below ${dep_link})
  endforeach()
  list(REMOVE_DUPLICATES seen)
  list(REMOVE_DUPLICATES below)
  define_property(GLOBAL PROPERTY NEBRIX_LAYER_${name} BRIEF_DOCS "folders" FULL_DOCS "folders")
  set_property(GLOBAL PROPERTY NEBRIX_LAYER_${name} "${seen}")

  set(src ${CMAKE_SOURCE_DIR}/src/${L_DIR})
  # Headers are globbed too so that a new header shows up in the staging folder.
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${src}/*.cpp ${src}/*.h)
  set(sources "")
  foreach(f ${files})
    file(RELATIVE_PATH rel ${src} ${f})
    string(REGEX MATCH "^[^/]+" top ${rel})
    get_filename_component(base ${f} NAME)
    if(f MATCHES "\\.cpp$" AND NOT (rel MATCHES "/" AND top IN_LIST L_SKIP)
       AND NOT base IN_LIST L_EXCLUDE)
      list(APPEND sources ${f})
    endif()
  endforeach()

  if(NOT sources)
    set_property(GLOBAL PROPERTY NEBRIX_LAYER_LINK_${name} "${below}")
    return()
  endif()
  set_property(GLOBAL PROPERTY NEBRIX_LAYER_LINK_${name} nebrix_${name})

  set(stage ${NEBRIX_STAGE}/${name})
  foreach(entry ${seen})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 dir)
    list(SUBLIST parts 1 -1 skip)
    _nebrix_stage_folder(${stage} ${dir} "${skip}")
  endforeach()

  add_library(nebrix_${name} STATIC ${sources})
  target_compile_options(nebrix_${name} PRIVATE ${NEBRIX_WARNINGS})
  target_include_directories(nebrix_${name} PRIVATE ${stage})
  if(below)
    target_link_libraries(nebrix_${name} PUBLIC ${below})
  endif()
endfunction()
