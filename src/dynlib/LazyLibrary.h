// LazyLibrary: outside libraries that only some commands need are opened with dlopen at their
// first call instead of being mapped at start, so a headless run maps only what it uses.
//
// Contract:
// - Symbol(library, name) opens `library` (a soname; once per process, from any thread) and
//   returns the address of `name`. When either cannot be found the process ends with status 127
//   and a line naming the file and dlerror(), as the loader does at start for a missing library.
// - MissingLibraries(libraries) opens each and returns "" when all load, else one line per
//   failure naming the file and dlerror(): a command checks what it needs with it up front, so
//   a broken install gives a clear error before any work, not an exit in the middle.
// - NEBRIX_LAZY(library, fn) is a call-through to `fn` of `library` with fn's own type; the
//   Lazy*.h headers define each function a layer calls as one, and the build includes them
//   first in the sources that call those libraries.
#pragma once

#include <initializer_list>
#include <string>

namespace nebrix::dynlib {

inline constexpr const char* kCairo = "libcairo.so.2";
inline constexpr const char* kCurl = "libcurl.so.4";
inline constexpr const char* kNotify = "libnotify.so.4";
inline constexpr const char* kPq = "libpq.so.5";
inline constexpr const char* kSdl = "libSDL2-2.0.so.0";
inline constexpr const char* kSdlMixer = "libSDL2_mixer-2.0.so.0";
inline constexpr const char* kSdlTtf = "libSDL2_ttf-2.0.so.0";
inline constexpr const char* kSdlImage = "libSDL2_image-2.0.so.0";

void* Symbol(const char* library, const char* name);
std::string MissingLibraries(std::initializer_list<const char*> libraries);

}  // namespace nebrix::dynlib

#define NEBRIX_LAZY(library, fn)                                                       \
    (*[] {                                                                             \
        static const auto address =                                                    \
            reinterpret_cast<decltype(&::fn)>(::nebrix::dynlib::Symbol(library, #fn)); \
        return address;                                                                \
    }())
