// Frames to and from PNG files: screenshots and the render tests' references.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nebrix::platform::sdl {

namespace {

// A fresh file beside the target that nobody else can have prepared: created exclusively, never
// through a link planted at its name.
int OpenExclusiveBeside(const std::filesystem::path& target, std::string& tmpPath) {
    // Each try draws a fresh random suffix, giving a name such as .shot.png.0a1b2c3d.part. The
    // file shares the target's directory, so the later rename stays within one file system.
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        std::filesystem::path tmp =
            target.parent_path() / ("." + target.filename().string() + "." + suffix + ".part");
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; any other error goes back at once as -1
        // with errno set.
        if (fd >= 0 || errno != EEXIST) {
            tmpPath = tmp.string();
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

Status SdlRenderer::SavePng(const Frame& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0) return Status::Fail("empty frame");
    // Only a regular file is ever replaced: a FIFO, device, link or directory stays what it is.
    struct stat st {};
    // lstat looks at a link itself and not at what it points to. A path that does not exist yet
    // passes.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Status::Fail("refusing to replace " + path +
                            ": it exists and is not a regular file");
    std::string part;
    int fd = OpenExclusiveBeside(std::filesystem::path(path), part);
    if (fd < 0) return Status::Fail("couldn't write " + path + ": " + std::strerror(errno));
    // Once this succeeds the stream owns fd, and fclose closes it.
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(part.c_str());
        return Status::Fail("couldn't write " + path + ": " + std::strerror(errno));
    }
    // SDL uses these pixels in place, so the copy has to outlive the surface; it also gives SDL
    // the writable pointer it asks for.
    std::vector<uint32_t> copy = frame.argb;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), frame.width, frame.height, 32,
                                                        frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    std::string why;
    if (!s) {
        why = SDL_GetError();
    } else {
        // SDL_FALSE leaves the FILE open when the SDL stream is closed, so fflush and fclose below
        // can still report late write errors.
        SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
        if (!out || IMG_SavePNG_RW(s, out, 1) != 0) why = IMG_GetError();
        SDL_FreeSurface(s);
    }
    if (std::fflush(file) != 0 && why.empty()) why = std::strerror(errno);
    if (std::fclose(file) != 0 && why.empty()) why = std::strerror(errno);
    // Renamed only once everything is written and closed without error, so a failed write leaves
    // the target as it was. The first error is the one kept in why.
    if (why.empty() && std::rename(part.c_str(), path.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(part.c_str());
        return Status::Fail("couldn't write " + path + ": " + why);
    }
    return Status::Ok();
}

Result<Frame> SdlRenderer::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return Result<Frame>::Fail("couldn't read " + path + ": " + IMG_GetError());
    // Image files come in many pixel formats; converting gives the 0xAARRGGBB words that Frame
    // holds.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return Result<Frame>::Fail(SDL_GetError());
    Frame f;
    f.width = argb->w;
    f.height = argb->h;
    f.argb.resize(static_cast<size_t>(f.width) * f.height);
    SDL_LockSurface(argb);
    // Copied row by row because SDL may pad its rows while Frame packs them: at width 3 each row
    // gives 12 bytes, whatever the pitch.
    for (int y = 0; y < f.height; ++y)
        std::memcpy(
            &f.argb[static_cast<size_t>(y) * f.width],
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
            static_cast<size_t>(f.width) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return Result<Frame>(std::move(f));
}

}  // namespace nebrix::platform::sdl
