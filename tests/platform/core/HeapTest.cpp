#include "platform/core/Heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace fl::test {
namespace {

// Blocks of every class and above it come back aligned, hold what was
// written, and a freed block is the next one given out at its size.
TEST(Heap, EverySizeIsServedAlignedAndTheNewestFreedBlockIsReusedFirst) {
    for (std::size_t size : {1u, 16u, 17u, 100u, 1024u, 1025u, 4000u, 8192u, 8193u, 100000u}) {
        SCOPED_TRACE(size);
        void* a = heap::allocate(size);
        void* b = heap::allocate(size);
        ASSERT_NE(a, b);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
        std::memset(a, 0xab, size);
        std::memset(b, 0xcd, size);
        EXPECT_EQ(static_cast<unsigned char*>(a)[size - 1], 0xab);
        heap::release(a);
        if (size <= heap::kLargestSmall) {
            void* again = heap::allocate(size);
            EXPECT_EQ(again, a);
            heap::release(again);
        }
        heap::release(b);
    }
    heap::release(nullptr);
}

// Code that took its block from the system allocator before the heap was
// set up for it (a library's first objects) may give it back here.
TEST(Heap, BlocksFromTheSystemAllocatorAreGivenBackToIt) {
    for (std::size_t size : {8u, 512u, 1u << 20}) {
        void* p = std::malloc(size);
        ASSERT_NE(p, nullptr);
        heap::release(p); // a wrong free here would be caught by the system allocator's checks
    }
}

// A dead object's id must stay readable (Object.h): a kept block keeps its
// bytes from 8 to 16 whatever its size, until another object takes it.
TEST(Heap, KeptBlocksLeaveTheIdBytesAloneAndAreReusedAtTheirSize) {
    for (std::size_t size : {64u, 20000u}) {
        SCOPED_TRACE(size);
        auto* p = static_cast<std::uint64_t*>(heap::allocateKept(size));
        p[1] = 0x1234;
        heap::releaseKept(p, size);
        EXPECT_EQ(p[1], 0x1234u);
        void* again = heap::allocateKept(size);
        EXPECT_EQ(again, p);
        heap::releaseKept(again, size);
    }
}

TEST(Heap, ThreadsAllocatingAndFreeingTogetherGetBlocksOfTheirOwn) {
    constexpr int kThreads = 4;
    constexpr int kBlocks = 5000;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            std::vector<unsigned char*> mine;
            for (int i = 0; i < kBlocks; ++i) {
                const std::size_t size = 16 + static_cast<std::size_t>((i * 37 + t) % 3000);
                auto* p = static_cast<unsigned char*>(heap::allocate(size));
                std::memset(p, t + 1, size);
                mine.push_back(p);
                if (i % 3 == 0) {
                    heap::release(mine.front());
                    mine.erase(mine.begin());
                }
            }
            for (unsigned char* p : mine) {
                if (p[0] != t + 1) ++failures[static_cast<std::size_t>(t)];
                heap::release(p);
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}

} // namespace
} // namespace fl::test
