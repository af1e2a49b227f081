/*
 * Checks a pool that stores values in reusable slots and names each by an index and a generation.
 * An id finds its value only while both parts match a live slot. Freeing a slot changes its
 * generation, so an old id misses even after the slot is filled again, and the caller gets a null
 * pointer, false or an empty optional instead of another value.
 */
#include "platform/base/slot_pool.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace reef {
namespace {

using Pool = SlotPool<SlotId, std::string>;

TEST(SlotPool, DefaultIdNamesNothingEvenWhenSlotZeroIsLive) {
  Pool pool;
  SlotId first = pool.insert("a");
  EXPECT_EQ(first.index, 0u);
  // Index 0 is a real slot, so the nonzero generation is what keeps a default id from matching it.
  EXPECT_NE(first.generation, 0u);
  EXPECT_EQ(pool.get(SlotId{}), nullptr);
  EXPECT_FALSE(pool.erase(SlotId{}));
  EXPECT_EQ(pool.size(), 1u);
}

TEST(SlotPool, ErasedIdReadsAbsentAndReusedSlotGetsNewGeneration) {
  Pool pool;
  SlotId a = pool.insert("a");
  SlotId b = pool.insert("b");
  ASSERT_TRUE(pool.erase(a));
  EXPECT_EQ(pool.get(a), nullptr);
  EXPECT_FALSE(pool.erase(a)) << "a second erase of the same id must miss";

  SlotId c = pool.insert("c");
  // The freed slot is filled before a new one is opened, so a and c share an index and differ in
  // generation alone.
  EXPECT_EQ(c.index, a.index);
  EXPECT_NE(c.generation, a.generation);
  EXPECT_EQ(pool.get(a), nullptr) << "the stale id must not see the slot's new value";
  ASSERT_NE(pool.get(c), nullptr);
  EXPECT_EQ(*pool.get(c), "c");
  EXPECT_EQ(*pool.get(b), "b");
  EXPECT_EQ(pool.size(), 2u);
}

TEST(SlotPool, OutOfRangeAndWrongGenerationMiss) {
  Pool pool;
  SlotId a = pool.insert("a");
  EXPECT_EQ(pool.get({a.index + 1, a.generation}), nullptr);
  EXPECT_EQ(pool.get({a.index, a.generation + 1}), nullptr);
  EXPECT_FALSE(pool.erase({a.index, a.generation + 1}));
  EXPECT_EQ(pool.size(), 1u);
}

TEST(SlotPool, TakeHandsBackTheValueOnceAndReleasesTheSlot) {
  SlotPool<SlotId, std::unique_ptr<int>> pool;
  SlotId id = pool.insert(std::make_unique<int>(7));
  std::optional<std::unique_ptr<int>> out = pool.take(id);
  // Both levels are checked, since a filled optional could still hold a null pointer.
  ASSERT_TRUE(out && *out);
  EXPECT_EQ(**out, 7);
  EXPECT_FALSE(pool.take(id).has_value());
  EXPECT_EQ(pool.size(), 0u);
}

TEST(SlotPool, EraseReleasesWhatTheValueOwned) {
  auto owned = std::make_shared<int>(1);
  SlotPool<SlotId, std::shared_ptr<int>> pool;
  SlotId id = pool.insert(owned);
  // One reference is the test's and one the pool's; the fall to 1 shows that erase destroys the
  // value without waiting for the slot's reuse.
  ASSERT_EQ(owned.use_count(), 2);
  pool.erase(id);
  EXPECT_EQ(owned.use_count(), 1);
}

TEST(SlotPool, ForEachVisitsOnlyLiveValuesWithTheirIds) {
  Pool pool;
  SlotId a = pool.insert("a");
  SlotId b = pool.insert("b");
  SlotId c = pool.insert("c");
  // Erasing the middle value leaves a hole at index 1 that the walk has to skip.
  pool.erase(b);

  std::vector<std::pair<SlotId, std::string>> seen;
  pool.for_each([&](SlotId id, std::string& value) { seen.emplace_back(id, value); });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, a);
  EXPECT_EQ(seen[0].second, "a");
  EXPECT_EQ(seen[1].first, c);
  EXPECT_EQ(seen[1].second, "c");
}

TEST(SlotPool, SlotIndexViewReportsFreeSlots) {
  Pool pool;
  SlotId a = pool.insert("a");
  pool.erase(a);
  ASSERT_EQ(pool.slot_count(), 1u);
  EXPECT_FALSE(pool.live_at(a.index));
  EXPECT_NE(pool.generation_at(a.index), a.generation);
  EXPECT_EQ(pool.value_at(a.index), "") << "a free slot holds a default value";
}

}  // namespace
}  // namespace reef
