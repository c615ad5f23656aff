/*
 * Reads a file into memory under a byte limit, and checks how deeply JSON text nests before it is
 * parsed. ReadFile opens first and then judges the open descriptor, so the type and size checks
 * apply to the very file that is read. CheckNesting works on text already in memory and needs only
 * a depth counter and an in-string flag.
 */
#include "platform/BoundedInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nebrix::platform {
namespace {

// Closes the descriptor on every return path; copying is disabled because two owners would close
// it twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string TooLarge(const std::string& path, size_t maxBytes) {
    return path + ": larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

Result<std::string> BoundedInput::ReadFile(const std::string& path, size_t maxBytes,
                                           bool* missing) {
    if (missing) *missing = false;
    // Non-blocking so a FIFO does not hold the open until someone writes to it.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        // Saved at once, since later calls may overwrite errno.
        int err = errno;
        if (missing && err == ENOENT) *missing = true;
        return Result<std::string>::Fail(path + ": cannot open: " + std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return Result<std::string>::Fail(path + ": cannot stat: " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Result<std::string>::Fail(path + ": not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return Result<std::string>::Fail(TooLarge(path, maxBytes));

    std::string out;
    // The reported size is only a starting guess. The loop reads until end of file, so a file that
    // reports 0 bytes but has content is still read whole.
    out.resize(static_cast<size_t>(st.st_size));
    size_t used = 0;
    for (;;) {
        // One byte of room past the limit tells a file that grew from one that fits.
        if (used == out.size()) {
            if (out.size() > maxBytes) return Result<std::string>::Fail(TooLarge(path, maxBytes));
            // With a limit of 100 and a 10-byte file, the full buffer grows to min(101, 4096) =
            // 101 and the next read returns 0. Had the file grown to fill all 101 bytes, the check
            // above would reject it.
            out.resize(std::min(maxBytes + 1, std::max<size_t>(out.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Result<std::string>::Fail(path + ": cannot read: " + std::strerror(errno));
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) return Result<std::string>::Fail(TooLarge(path, maxBytes));
    out.resize(used);
    return out;
}

Status BoundedInput::CheckNesting(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps \" from ending the string, so brackets after it
            // are still not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // With maxDepth 1, [[1]] fails at its second bracket, while [1],[2] passes because
                // depth falls back to 0 between them.
                if (++depth > maxDepth)
                    return Status::Fail("nested deeper than " + std::to_string(maxDepth) +
                                        " levels");
                break;
            case ']':
            case '}':
                // Stray closers stop at 0; a negative depth would let later nesting go past the
                // limit unnoticed.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return Status::Ok();
}

}  // namespace nebrix::platform
