/*
 * Checks an integer store held in memory: a read gives the caller's fallback until the key is
 * written, while counters, a write log and a settable flush result let a test see how the store
 * was used.
 */
#include "platform/store/memory_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace palisade {
namespace {

TEST(MemoryStoreTest, ReadsFallbackUntilWrittenThenTheValue) {
    MemoryStore store;
    EXPECT_EQ(store.getInt("Kills"), 0);
    EXPECT_EQ(store.getInt("Kills", 7), 7);
    store.setInt("Kills", std::numeric_limits<std::int32_t>::min());
    store.setInt("AP", 0);
    EXPECT_EQ(store.getInt("Kills", 7), std::numeric_limits<std::int32_t>::min());
    // A stored zero must win over the fallback, because having been written is what counts, not
    // the value.
    EXPECT_EQ(store.getInt("AP", 7), 0);
    EXPECT_EQ(store.values().size(), 2u);
}

TEST(MemoryStoreTest, CountsOnlyChangingWritesButLogsEveryWriteInOrder) {
    MemoryStore store;
    store.setInt("Kills", 1); // new key
    store.setInt("Kills", 1); // same value
    store.setInt("Casualties", 0); // new key, even at zero
    store.setInt("Kills", 2); // changed
    EXPECT_EQ(store.changedWrites(), 3u);
    EXPECT_EQ(store.writeLog(), (std::vector<std::string>{"Kills", "Kills", "Casualties", "Kills"}));
}

TEST(MemoryStoreTest, FlushesAreCountedAndCanBeMadeToFail) {
    MemoryStore store;
    EXPECT_TRUE(store.flush());
    store.setFlushResult(false);
    EXPECT_FALSE(store.flush());
    // The refused flush counts too: one success and one failure make 2.
    EXPECT_EQ(store.flushes(), 2u);
}

TEST(MemoryStoreTest, ResetCountsKeepsTheValues) {
    MemoryStore store;
    store.setInt("AP", 300);
    store.flush();
    store.resetCounts();
    EXPECT_EQ(store.changedWrites(), 0u);
    EXPECT_EQ(store.flushes(), 0u);
    EXPECT_TRUE(store.writeLog().empty());
    EXPECT_EQ(store.getInt("AP"), 300);
}

} // namespace
} // namespace palisade
