// The slot pool: every live block is its own, aligned and left alone while others of every size come
// and go across many chunks; a block goes back to the pool it came from, whichever thread frees it,
// and that pool outlives its thread; components and objects made in turn lie in memory in turn.
#include "engine/core/SlotPool.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace EngineTest {
namespace {

using Engine::SlotPool;

struct Block {
    std::byte* memory;
    std::size_t size;
    std::size_t alignment;
    unsigned char fill;
};

// On a thread of its own, so that the pool starts empty whatever ran before on the test's thread.
template <typename Body>
void OnFreshThread(Body body) {
    std::thread(body).join();
}

Block Make(std::size_t size, std::size_t alignment, unsigned char fill) {
    auto* memory = static_cast<std::byte*>(SlotPool::Allocate(size, alignment));
    std::memset(memory, fill, size);
    return {memory, size, alignment, fill};
}

bool Intact(const Block& block) {
    return std::all_of(block.memory, block.memory + block.size,
                       [&](std::byte value) { return value == std::byte{block.fill}; });
}

void Free(const Block& block) {
    SlotPool::Free(block.memory, block.size, block.alignment);
}

TEST(SlotPoolTest, LiveBlocksOfMixedSizesStayAlignedDisjointAndIntactWhileOthersAreFreedAndReused) {
    struct Case {
        std::size_t size;
        std::size_t alignment;
    };
    // Sizes that share a slot size, a line-aligned one, the largest slot, and two for the heap.
    const std::vector<Case> cases = {{1, 16},   {16, 16},   {88, 16},   {96, 16},  {100, 64},
                                     {448, 64}, {1024, 16}, {1025, 16}, {200, 128}};
    OnFreshThread([&] {
        std::vector<Block> live;
        unsigned char fill = 0;
        // Taken in turn, so that the chunks of the sizes interleave, and enough for several chunks of
        // the larger ones.
        const std::size_t rounds = 3 * SlotPool::ChunkBytes / 448 + 1;
        for (std::size_t round = 0; round < rounds; ++round)
            for (const Case& c : cases)
                live.push_back(Make(c.size, c.alignment, ++fill));
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i)
            if (i % 2 == 0)
                Free(live[i]);
            else
                kept.push_back(live[i]);
        live = std::move(kept);
        for (std::size_t round = 0; round < rounds; ++round)
            for (const Case& c : cases)
                live.push_back(Make(c.size, c.alignment, ++fill));

        for (const Block& block : live) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.memory) % block.alignment, 0u) << block.size;
            EXPECT_TRUE(Intact(block)) << "a block of " << block.size << " bytes was written through another";
        }
        std::sort(live.begin(), live.end(),
                  [](const Block& a, const Block& b) { return a.memory < b.memory; });
        for (std::size_t i = 1; i < live.size(); ++i)
            ASSERT_LE(live[i - 1].memory + live[i - 1].size, live[i].memory) << "two live blocks overlap";
        for (const Block& block : live)
            Free(block);
    });
}

TEST(SlotPoolTest, ABlockFreedOnAnotherThreadGoesBackToItsPoolWhichOutlivesItsThread) {
    OnFreshThread([] {
        const Block mine = Make(96, 16, 7);
        std::thread([&] { Free(mine); }).join();
        const Block again = Make(96, 16, 8);
        EXPECT_EQ(again.memory, mine.memory) << "the freed slot went to the freeing thread's pool";
        Free(again);
    });

    std::vector<Block> left;
    OnFreshThread([&] {
        for (unsigned char fill = 1; fill <= 50; ++fill)
            left.push_back(Make(448, 64, fill));
    });
    // Their thread has ended: the address checker reports it if its pool went with it, and the leak
    // checker if the pool is never freed once the last of them is.
    for (const Block& block : left) {
        EXPECT_TRUE(Intact(block));
        Free(block);
    }
}

TEST(SlotPoolTest, AUseOfAFreedSlotIsReportedByTheAddressChecker) {
    if (!SlotPool::GuardsSlots)
        GTEST_SKIP() << "built without the address checker";
    EXPECT_DEATH(
        {
            const Block block = Make(96, 16, 1);
            Free(block);
            std::memset(block.memory, 2, 1);
        },
        "use-after-poison");
}

class Counter : public Engine::Component {
public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};

TEST(SlotPoolTest, ComponentsAndObjectsMadeInTurnLieInMemoryInTurn) {
    OnFreshThread([] {
        Engine::Runtime runtime;
        std::vector<const std::byte*> objects;
        std::vector<const std::byte*> components;
        for (int i = 0; i < 500; ++i) {
            Engine::GameObject& object = runtime.CreateObject("Object");
            objects.push_back(reinterpret_cast<const std::byte*>(&object));
            components.push_back(reinterpret_cast<const std::byte*>(&object.AddComponent<Counter>()));
        }
        // Within a chunk the next one is one stride on; a new chunk may lie anywhere.
        const auto countInTurn = [](const std::vector<const std::byte*>& addresses, std::ptrdiff_t size) {
            int inTurn = 0;
            for (std::size_t i = 1; i < addresses.size(); ++i)
                inTurn += addresses[i] > addresses[i - 1] && addresses[i] - addresses[i - 1] < 2 * size;
            return inTurn;
        };
        EXPECT_GE(countInTurn(objects, std::ptrdiff_t{sizeof(Engine::GameObject)}), 490);
        EXPECT_GE(countInTurn(components, std::ptrdiff_t{sizeof(Counter)}), 490);
    });
}

} // namespace
} // namespace EngineTest
