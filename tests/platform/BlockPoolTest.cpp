#include "platform/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace nebrix::platform {
namespace {

struct Live {
    unsigned char* p;
    std::size_t n;
    unsigned char fill;
};

// Blocks handed out at once never overlap, keep what was written into them, are aligned for any
// object, and come back whole after being freed and handed out again, whatever their size.
TEST(BlockPool, LiveBlocksNeverOverlapAndKeepTheirContents) {
    const std::size_t sizes[] = {1, 15, 16, 17, 48, 100, 256, 511, 512, 513, 4000};
    std::vector<Live> live;
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 200; ++k)
            for (std::size_t n : sizes) {
                auto* p = static_cast<unsigned char*>(BlockPool::Allocate(n));
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
                unsigned char fill = static_cast<unsigned char>(live.size() * 7 + 1);
                std::memset(p, fill, n);
                live.push_back({p, n, fill});
            }
        for (const Live& b : live)
            for (std::size_t i = 0; i < b.n; ++i)
                ASSERT_EQ(b.p[i], b.fill) << "a block of " << b.n << " was overwritten";
        // Free every other block, so the next round reuses them among live ones.
        std::vector<Live> kept;
        for (std::size_t i = 0; i < live.size(); ++i)
            if (i % 2)
                BlockPool::Free(live[i].p, live[i].n);
            else
                kept.push_back(live[i]);
        live = kept;
    }
    for (const Live& b : live) BlockPool::Free(b.p, b.n);
}

TEST(BlockPool, ABlockMadeOnOneThreadMayBeFreedAndReusedOnAnother) {
    std::vector<void*> made;
    std::thread maker([&] {
        for (int i = 0; i < 1000; ++i) made.push_back(BlockPool::Allocate(64));
    });
    maker.join();
    for (void* p : made) BlockPool::Free(p, 64);
    std::vector<void*> again;
    for (int i = 0; i < 1000; ++i) {
        again.push_back(BlockPool::Allocate(64));
        std::memset(again.back(), 0xAB, 64);
    }
    for (void* p : again) BlockPool::Free(p, 64);
}

}  // namespace
}  // namespace nebrix::platform
