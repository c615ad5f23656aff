# The layering holds: an include that points up a layer fails to build, and the same probe with
# an allowed include builds (so the failures are the layering, not the probe; small headers keep
# it quick). Each case is "layer|header|builds or fails".
set(cases
  "platform|foundation/Types.h|fails"
  "foundation|player/PlayerData.h|fails"
  "board|boosters/ExtendBoosterController.h|fails"
  "board|screens/Popup.h|fails"
  "board|platform/sdl/Window.h|fails"
  "boosters|screens/Popup.h|fails"
  "rewards|screens/PopupConfirm.h|fails"
  "shop|screens/PopupConfirm.h|fails"
  "screens|scenes/Scenes.h|fails"
  "backend|platform/Engine.h|fails"
  "dynlib|platform/Result.h|fails"
  "backend|dynlib/LazyLibrary.h|builds"
  "codec|platform/Math.h|fails"
  "codec|backend/Token.h|fails"
  "player|online/BackendManager.h|fails"
  "online|board/Card.h|fails"
  "online|ads/AdsManager.h|fails"
  "ads|board/GameController.h|fails"
  "board|foundation/Types.h|builds"
  "scenes|foundation/GameConfig.h|builds"
  "online|backend/Token.h|builds"
  "platform|codec/UrlEncode.h|builds"
  "backend|codec/Sha256.h|builds"
  "ads|online/AnalystManager.h|builds")
if(NEBRIX_WINDOW)
  list(APPEND cases "sdl|content/SpriteArt.h|fails" "sdl|platform/Math.h|builds"
       "app|platform/sdl/SpriteSource.h|builds")
endif()
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 expect)
  string(MAKE_C_IDENTIFIER "${header}" id)
  add_test(NAME "Layers.${layer}_${id}_${expect}"
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DSTAGE=${NEBRIX_STAGE}/${layer}
            -DHEADER=${header} -DEXPECT=${expect} -DOUT=${CMAKE_BINARY_DIR}/layer-probes/${layer}
            -P ${CMAKE_SOURCE_DIR}/cmake/CompileProbe.cmake)
endforeach()
