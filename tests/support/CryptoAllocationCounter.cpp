#include "CryptoAllocationCounter.h"

#include <openssl/crypto.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long long> g_allocations{0};

void* CountedMalloc(std::size_t size, const char*, int) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// A realloc may move the block: it counts as an allocation, as a vector's growth would.
void* CountedRealloc(void* block, std::size_t size, const char*, int) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(block, size);
}

void CountedFree(void* block, const char*, int) { std::free(block); }

// Before main, so before the program's first cipher.
const bool g_counting = CRYPTO_set_mem_functions(CountedMalloc, CountedRealloc, CountedFree) == 1;

}  // namespace

namespace counting {

bool CryptoCounting() { return g_counting; }
long long CryptoAllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace counting
