// SDL2's functions and those of SDL2_mixer, SDL2_ttf and SDL2_image, opened at their first call
// (dynlib/LazyLibrary.h): only the window and offscreen drawing need them.
// The build includes this header first in the sources that call the library; a function not
// listed here is a link error, never a silent load.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "dynlib/LazyLibrary.h"

// SDL_image, SDL_mixer and SDL_ttf depend on SDL2 itself, and the loader maps one soname once, so
// the calls below act on the same SDL state.
#define IMG_Load NEBRIX_LAZY(::nebrix::dynlib::kSdlImage, IMG_Load)
#define IMG_SavePNG_RW NEBRIX_LAZY(::nebrix::dynlib::kSdlImage, IMG_SavePNG_RW)
#define Mix_AllocateChannels NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_AllocateChannels)
#define Mix_CloseAudio NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_CloseAudio)
#define Mix_FreeChunk NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_FreeChunk)
#define Mix_GroupChannels NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_GroupChannels)
// Gives -1 when no channel of the group is playing; check it before use, because
// Mix_HaltChannel(-1) stops every channel.
#define Mix_GroupOldest NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_GroupOldest)
#define Mix_HaltChannel NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_HaltChannel)
// The hooked function runs on the audio thread, so data it shares with other threads needs a lock
// or atomics.
#define Mix_HookMusic NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_HookMusic)
#define Mix_OpenAudioDevice NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_OpenAudioDevice)
// Channel -1 takes a free unreserved one, and loops counts repeats, so 0 plays the sound once.
#define Mix_PlayChannel NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_PlayChannel)
#define Mix_Playing NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_Playing)
// The chunk points at the caller's samples, which must outlive it and already be in the device's
// output format; Mix_FreeChunk does not free them.
#define Mix_QuickLoad_RAW NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_QuickLoad_RAW)
// Reserved channels are the lowest ones: with 8 allocated and 2 reserved, a play on -1 picks from
// 2 to 7.
#define Mix_ReserveChannels NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_ReserveChannels)
#define Mix_Volume NEBRIX_LAZY(::nebrix::dynlib::kSdlMixer, Mix_Volume)
#define SDL_ComposeCustomBlendMode NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_ComposeCustomBlendMode)
// Gives a new surface and leaves the source with its owner, so both need SDL_FreeSurface.
#define SDL_ConvertSurfaceFormat NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_ConvertSurfaceFormat)
#define SDL_CreateRGBSurfaceWithFormat \
    NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_CreateRGBSurfaceWithFormat)
// Unlike the call above, this one borrows the pixels: the buffer must outlive the surface, and
// SDL_FreeSurface does not free it.
#define SDL_CreateRGBSurfaceWithFormatFrom \
    NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_CreateRGBSurfaceWithFormatFrom)
#define SDL_CreateRenderer NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_CreateRenderer)
// Draws into the given surface, which must outlive the renderer.
#define SDL_CreateSoftwareRenderer NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_CreateSoftwareRenderer)
#define SDL_CreateTexture NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_CreateTexture)
// Copies the pixels, so the surface can be freed straight after.
#define SDL_CreateTextureFromSurface \
    NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_CreateTextureFromSurface)
#define SDL_CreateWindow NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_CreateWindow)
// Also frees the renderer's textures, so any that are destroyed by hand must go first.
#define SDL_DestroyRenderer NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_DestroyRenderer)
#define SDL_DestroyTexture NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_DestroyTexture)
#define SDL_DestroyWindow NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_DestroyWindow)
#define SDL_FreeSurface NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_FreeSurface)
#define SDL_GL_GetProcAddress NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_GL_GetProcAddress)
// IMG_GetError, Mix_GetError and TTF_GetError are macros for this name, so they too go through
// this entry.
#define SDL_GetError NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_GetError)
#define SDL_GetRendererInfo NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_GetRendererInfo)
#define SDL_GetRendererOutputSize NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_GetRendererOutputSize)
#define SDL_GetTouchDeviceType NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_GetTouchDeviceType)
#define SDL_GetWindowSize NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_GetWindowSize)
#define SDL_InitSubSystem NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_InitSubSystem)
#define SDL_LockSurface NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_LockSurface)
#define SDL_PollEvent NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_PollEvent)
#define SDL_PushEvent NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_PushEvent)
#define SDL_QueryTexture NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_QueryTexture)
// Subsystems are counted, so a successful SDL_InitSubSystem needs one matching quit.
#define SDL_QuitSubSystem NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_QuitSubSystem)
#define SDL_RWFromFP NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RWFromFP)
#define SDL_RegisterEvents NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RegisterEvents)
#define SDL_RenderClear NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderClear)
#define SDL_RenderCopy NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderCopy)
#define SDL_RenderCopyExF NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderCopyExF)
#define SDL_RenderFillRect NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderFillRect)
#define SDL_RenderFillRectF NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderFillRectF)
// Drawing is batched, so direct graphics calls, or reads of a software renderer's surface, must
// wait for this flush.
#define SDL_RenderFlush NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderFlush)
#define SDL_RenderGeometry NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderGeometry)
#define SDL_RenderPresent NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderPresent)
// Read before SDL_RenderPresent, after which the back buffer's content is undefined.
#define SDL_RenderReadPixels NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderReadPixels)
#define SDL_RenderSetClipRect NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_RenderSetClipRect)
#define SDL_SetHint NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_SetHint)
#define SDL_SetRenderDrawBlendMode NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_SetRenderDrawBlendMode)
#define SDL_SetRenderDrawColor NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_SetRenderDrawColor)
// Takes a texture created with target access; null goes back to the default target.
#define SDL_SetRenderTarget NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_SetRenderTarget)
// The value multiplies the texture's own alpha: 200 under a mod of 128 gives about 200 * 128 / 255
// = 100.
#define SDL_SetTextureAlphaMod NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_SetTextureAlphaMod)
#define SDL_SetTextureBlendMode NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_SetTextureBlendMode)
#define SDL_SetTextureColorMod NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_SetTextureColorMod)
#define SDL_SetTextureScaleMode NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_SetTextureScaleMode)
#define SDL_StartTextInput NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_StartTextInput)
#define SDL_StopTextInput NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_StopTextInput)
#define SDL_UnlockSurface NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_UnlockSurface)
// The pitch counts bytes per source row, not pixels: 10 pixels of 4 bytes need at least 40.
#define SDL_UpdateTexture NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_UpdateTexture)
#define SDL_UpdateWindowSurfaceRects \
    NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_UpdateWindowSurfaceRects)
#define SDL_WaitEventTimeout NEBRIX_LAZY(::nebrix::dynlib::kSdl, SDL_WaitEventTimeout)
// Fonts must be closed before TTF_Quit.
#define TTF_CloseFont NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_CloseFont)
#define TTF_FontLineSkip NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_FontLineSkip)
#define TTF_Init NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_Init)
#define TTF_OpenFont NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_OpenFont)
#define TTF_Quit NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_Quit)
// The wrap width is in pixels; 0 breaks only at newlines.
#define TTF_RenderUTF8_Blended_Wrapped \
    NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_RenderUTF8_Blended_Wrapped)
#define TTF_SetFontHinting NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_SetFontHinting)
// The outline stays set on the font, so it must go back to 0 before plain text is drawn with it.
#define TTF_SetFontOutline NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_SetFontOutline)
#define TTF_SetFontWrappedAlign NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_SetFontWrappedAlign)
#define TTF_SizeUTF8 NEBRIX_LAZY(::nebrix::dynlib::kSdlTtf, TTF_SizeUTF8)
