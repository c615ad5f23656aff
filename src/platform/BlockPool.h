// BlockPool: recycled memory for the engine's many small objects (game objects, components).
//
// A table is built and torn down again and again (each level, each simulated game); the same
// sizes come back every time, so freed blocks are kept on a free list per 16-byte size class and
// handed out again without asking malloc. Blocks over kMaxBlock go to the global allocator.
//
// Contract:
// - Allocate(n) and Free(p, n) pair with the same n (classes use it as their sized operator
//   new/delete, so the compiler passes it).
// - Any thread may allocate and free; each keeps its own free lists. A block freed on another
//   thread than its maker joins that thread's lists.
// - Memory taken from the system stays with the pool for the life of the process (every chunk
//   stays reachable, so leak checkers see no leak).
// - In sanitizer builds every call goes to the global allocator, so use-after-free is caught.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define NEBRIX_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NEBRIX_POOL_OFF 1
#endif
#endif

namespace nebrix::platform {

// One thread's free lists, a list per 16-byte size class, and the rest of its current chunk.
struct BlockPoolLists {
    static constexpr std::size_t kMaxBlock = 4096;
    static constexpr std::size_t kGrain = 16;
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free[kMaxBlock / kGrain] = {};
    char* carve = nullptr;
    std::size_t left = 0;
};

class BlockPool {
public:
    static constexpr std::size_t kMaxBlock = BlockPoolLists::kMaxBlock;

    // Inline: most callers pass a size known when compiled, so the size class is worked out then.
    static void* Allocate(std::size_t bytes) {
#ifndef NEBRIX_POOL_OFF
        if (bytes == 0 || bytes > kMaxBlock) return ::operator new(bytes);
        const std::size_t cls = (bytes - 1) / kGrain;
        Lists& lists = t_lists;
        if (FreeBlock* b = lists.free[cls]) {
            lists.free[cls] = b->next;
            return b;
        }
        return Carve(lists, (cls + 1) * kGrain);
#else
        return ::operator new(bytes);
#endif
    }
    static void Free(void* block, [[maybe_unused]] std::size_t bytes) noexcept {
#ifndef NEBRIX_POOL_OFF
        if (!block) return;
        if (bytes == 0 || bytes > kMaxBlock) {
            ::operator delete(block);
            return;
        }
        const std::size_t cls = (bytes - 1) / kGrain;
        Lists& lists = t_lists;
        auto* b = static_cast<FreeBlock*>(block);
        b->next = lists.free[cls];
        lists.free[cls] = b;
#else
        ::operator delete(block);
#endif
    }

private:
    static constexpr std::size_t kGrain = BlockPoolLists::kGrain;
    using FreeBlock = BlockPoolLists::FreeBlock;
    using Lists = BlockPoolLists;
    // Constant-initialised and trivially destroyed, so a thread's lists cost no guard to reach.
    static inline thread_local Lists t_lists;
    // A new block from the current chunk, or from a new chunk (out of line: rare).
    static void* Carve(Lists& lists, std::size_t size);
};

// For std::allocate_shared and containers: the same recycled blocks.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace nebrix::platform
