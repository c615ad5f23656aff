/*
 * Supplies the pool's slow path, cutting new blocks from 64 KiB chunks when a free list is empty.
 */
#include "platform/BlockPool.h"

#include <mutex>
#include <new>
#include <vector>

namespace nebrix::platform {

#ifndef NEBRIX_POOL_OFF

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Every chunk ever taken, so the memory stays reachable after its thread ends.
std::mutex& ChunkMutex() {
    static std::mutex m;
    return m;
}
std::vector<void*>& Chunks() {
    // Never deleted, so the list outlives static destruction.
    static std::vector<void*>* chunks = new std::vector<void*>();
    return *chunks;
}

}  // namespace

void* BlockPool::Carve(Lists& lists, std::size_t size) {
    // A remainder too small for the request is abandoned: 48-byte blocks fill a chunk 1365 times
    // and leave 16 bytes.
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

#endif

}  // namespace nebrix::platform
