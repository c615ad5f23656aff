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

namespace nebrix::platform {

class BlockPool {
public:
    static constexpr std::size_t kMaxBlock = 512;

    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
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
