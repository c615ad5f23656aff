#include "platform/BlockPool.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define NEBRIX_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NEBRIX_POOL_OFF 1
#endif
#endif

namespace nebrix::platform {

#ifndef NEBRIX_POOL_OFF

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = BlockPool::kMaxBlock / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Every chunk ever taken, so the memory stays reachable after its thread ends.
std::mutex& ChunkMutex() {
    static std::mutex m;
    return m;
}
std::vector<void*>& Chunks() {
    static std::vector<void*>* chunks = new std::vector<void*>();
    return *chunks;
}

struct ThreadLists {
    FreeBlock* free[kClasses] = {};
    char* carve = nullptr;  // the rest of the current chunk
    std::size_t left = 0;
};

thread_local ThreadLists t_lists;

// Out of line: inlined, its calls made every Allocate save and restore six registers.
[[gnu::noinline, gnu::cold]] void* Carve(ThreadLists& lists, std::size_t size) {
    if (lists.left < size) {
        void* chunk = ::operator new(kChunkBytes);
        {
            std::lock_guard lock(ChunkMutex());
            Chunks().push_back(chunk);
        }
        lists.carve = static_cast<char*>(chunk);
        lists.left = kChunkBytes;
    }
    void* block = lists.carve;
    lists.carve += size;
    lists.left -= size;
    return block;
}

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kMaxBlock) return ::operator new(bytes);
    std::size_t cls = (bytes - 1) / kGrain;
    ThreadLists& lists = t_lists;
    if (FreeBlock* b = lists.free[cls]) {
        lists.free[cls] = b->next;
        return b;
    }
    return Carve(lists, (cls + 1) * kGrain);
}

void BlockPool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0 || bytes > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    std::size_t cls = (bytes - 1) / kGrain;
    ThreadLists& lists = t_lists;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.free[cls];
    lists.free[cls] = b;
}

#else

void* BlockPool::Allocate(std::size_t bytes) {
    return ::operator new(bytes);
}

void BlockPool::Free(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

#endif

}  // namespace nebrix::platform
