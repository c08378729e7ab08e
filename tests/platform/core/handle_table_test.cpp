// The table behind the platform's handles: new handles for new records, and a
// handle that was let go of, or never handed out, naming nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/handle_table.h"

namespace {

struct Thing;
using ThingHandle = Thing*;

struct Thing {
    int value = 0;
    int* destroyed = nullptr;  // counts destructions, when set
    ~Thing() {
        if (destroyed) ++*destroyed;
    }
};

std::unique_ptr<Thing> MakeThing(int value, int* destroyed = nullptr) {
    auto thing = std::make_unique<Thing>();
    thing->value = value;
    thing->destroyed = destroyed;
    return thing;
}

TEST(HandleTable, EachRecordGetsANewHandleThatFindsIt) {
    platform::HandleTable<ThingHandle, Thing> table(0x1000);
    std::vector<ThingHandle> handles;
    for (int i = 0; i < 4; ++i) handles.push_back(table.Add(MakeThing(i)));
    EXPECT_EQ(handles.front(), reinterpret_cast<ThingHandle>(0x1000));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(table.Find(handles[i]), nullptr) << i;
        EXPECT_EQ(table.Find(handles[i])->value, i);
        for (int j = 0; j < i; ++j) EXPECT_NE(handles[i], handles[j]);
    }
    std::vector<int> order;
    for (const auto& [handle, thing] : table) order.push_back(thing->value);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(HandleTable, ATakenRecordLeavesItsHandleNamingNothingForGood) {
    int destroyed = 0;
    platform::HandleTable<ThingHandle, Thing> table(0x1000);
    ThingHandle first = table.Add(MakeThing(1, &destroyed));
    ThingHandle second = table.Add(MakeThing(2, &destroyed));
    Thing* record = table.Find(first);

    std::unique_ptr<Thing> taken = table.Take(first);
    EXPECT_EQ(taken.get(), record);  // handed over, not destroyed
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Take(first), nullptr);
    ASSERT_NE(table.Find(second), nullptr);
    EXPECT_EQ(table.Find(second)->value, 2);

    // Handles are not used again, so the stale one does not reach a newer record.
    for (int i = 0; i < 8; ++i) EXPECT_NE(table.Add(MakeThing(10 + i)), first);
    EXPECT_EQ(table.Find(first), nullptr);
    taken.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(HandleTable, InventedHandlesNameNothing) {
    platform::HandleTable<ThingHandle, Thing> table(0x1000);
    ThingHandle handle = table.Add(MakeThing(1));
    // Null, below the first, between two and the next one not yet handed out.
    for (uintptr_t invented :
         {uintptr_t{0}, uintptr_t{0xFFE}, uintptr_t{0x1001}, uintptr_t{0x1002}}) {
        EXPECT_EQ(table.Find(reinterpret_cast<ThingHandle>(invented)), nullptr) << invented;
        EXPECT_EQ(table.Take(reinterpret_cast<ThingHandle>(invented)), nullptr) << invented;
    }
    EXPECT_NE(table.Find(handle), nullptr);
}

}  // namespace
