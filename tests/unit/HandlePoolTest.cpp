// The storage behind the recording and browser hosts' GDI handles: a
// deleted object's address comes back, as GDI's handles do, but not before
// 64 others were deleted after it, so that a session holds a bounded number
// of objects however many it makes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "standins/common/HandlePool.h"

namespace {

struct Object {
    int value;
};

TEST(HandlePool, AGivenBackObjectComesBackAfterSixtyFourOthers) {
    HandlePool<Object> pool;
    Object* first = pool.Take(Object{1});
    pool.Give(first);
    std::vector<Object*> others;
    for (int i = 0; i < 64; ++i) {
        others.push_back(pool.Take(Object{2}));
        pool.Give(others.back());
    }
    // 65 wait, the first the longest: the next takes its storage.
    for (Object* other : others) EXPECT_NE(other, first);
    Object* again = pool.Take(Object{3});
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->value, 3);
    // The next has had 63 given back after it: it waits for one more.
    Object* fresh = pool.Take(Object{4});
    EXPECT_NE(fresh, others.front());
    pool.Give(fresh);
    EXPECT_EQ(pool.Take(Object{5}), others.front());
}

TEST(HandlePool, ASessionHoldsWhatWasAliveAtOnceAndTheDelay) {
    HandlePool<Object> pool;
    std::set<Object*> addresses;
    std::vector<Object*> live;
    // Three objects alive at once, made and given back 100,000 times.
    for (int i = 0; i < 100000; ++i) {
        live.push_back(pool.Take(Object{i}));
        addresses.insert(live.back());
        if (live.size() == 3) {
            for (Object* object : live) pool.Give(object);
            live.clear();
        }
    }
    EXPECT_LE(addresses.size(), 3u + 64u + 3u);
}

}  // namespace
