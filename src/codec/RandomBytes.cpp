/*
 * Fills a buffer of exactly n bytes with getrandom, looping because one call may deliver fewer
 * bytes than it was asked for.
 */
#include "codec/RandomBytes.h"

#include <cerrno>
#include <system_error>

#include <sys/random.h>

namespace nebrix::codec {

std::vector<unsigned char> RandomBytes(std::size_t n) {
    std::vector<unsigned char> out(n);
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = getrandom(out.data() + got, n - got, 0);
        if (r < 0) {
            // A signal interrupted the call before it gave anything; ask again.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<std::size_t>(r);
    }
    return out;
}

}  // namespace nebrix::codec
