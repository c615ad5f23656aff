/*
 * Keeps one process-wide table of pictures behind a mutex, keyed by a name derived from their
 * content. Decode runs the installed decoder and checks its output but registers nothing; that
 * takes a separate Add, whose returned name Find later resolves. No entry is ever removed.
 */
#include "platform/Pictures.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace nebrix::platform {

namespace {

struct Registry {
    std::mutex mutex;
    Pictures::Decoder decoder;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// The sides go in before the pixels, so a 2x3 and a 3x2 picture with equal pixels do not share a
// name.
uint64_t Hash(const Picture& p) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<uint64_t>(p.width));
    mix(static_cast<uint64_t>(p.height));
    for (uint32_t px : p.argb) mix(px);
    return h;
}

}  // namespace

void Pictures::SetDecoder(Decoder decoder) {
    std::lock_guard lock(Reg().mutex);
    Reg().decoder = std::move(decoder);
}

bool Pictures::Decode(std::string_view bytes, Picture& out) {
    // Copied under the lock and run outside it, so a slow decode does not hold up Find or Add.
    Decoder decoder;
    {
        std::lock_guard lock(Reg().mutex);
        decoder = Reg().decoder;
    }
    if (!decoder || bytes.empty() || !decoder(bytes, out)) return false;
    return out.width > 0 && out.height > 0 && out.width <= kMaxSide && out.height <= kMaxSide &&
           out.argb.size() == static_cast<size_t>(out.width) * out.height;
}

std::string Pictures::Add(Picture picture) {
    char name[32];
    std::snprintf(name, sizeof name, "picture_%016llx",
                  static_cast<unsigned long long>(Hash(picture)));
    std::lock_guard lock(Reg().mutex);
    auto& slot = Reg().pictures[name];
    if (!slot) slot = std::make_shared<const Picture>(std::move(picture));
    return name;
}

std::shared_ptr<const Picture> Pictures::Find(std::string_view sprite) {
    std::lock_guard lock(Reg().mutex);
    auto it = Reg().pictures.find(sprite);
    return it == Reg().pictures.end() ? nullptr : it->second;
}

size_t Pictures::Count() {
    std::lock_guard lock(Reg().mutex);
    return Reg().pictures.size();
}

}  // namespace nebrix::platform
