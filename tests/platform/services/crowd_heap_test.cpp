#include "platform/services/crowd_heap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace palisade {
namespace {

#if defined(__GLIBC__)
// Memory freed at the top of the heap stays with the process: giving it back unmaps pages while
// the heap's lock is held, and the helper thread freeing a battle's physics world would stall
// the menu frame's own frees for that long. The blocks are the size the physics engine takes
// its memory in; the allocator counts the bytes it holds from the system.
TEST(CrowdHeapTest, MemoryFreedAtTheTopOfTheHeapIsKeptForTheNextBattle) {
    prepareHeapForCrowds();
    constexpr std::size_t kBlock = 16 << 10, kBlocks = 512;
    std::vector<std::unique_ptr<char[]>> crowd;
    crowd.reserve(kBlocks);
    for (std::size_t i = 0; i < kBlocks; ++i) crowd.push_back(std::make_unique<char[]>(kBlock));
    const std::size_t held = mallinfo2().arena;
    while (!crowd.empty()) crowd.pop_back();
    EXPECT_GE(mallinfo2().arena + kBlock * kBlocks / 8, held);
}
#endif

} // namespace
} // namespace palisade
