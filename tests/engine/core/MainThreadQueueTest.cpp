/*
 * Checks that work posted by another thread waits for Drain, which runs it in post order and
 * returns how many items ran.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

TEST(MainThreadQueue, WorkFromOtherThreadsRunsAtTheNextDrainInPostOrder) {
    eng::MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first guarantees that all 100 items are queued before the drain.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs off the main thread";
    EXPECT_EQ(queue.Drain(), 100);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);

    // Work posted while draining runs in the same drain.
    queue.Post([&] { queue.Post([&] { ran.push_back(-1); }); });
    EXPECT_EQ(queue.Drain(), 2);
    EXPECT_EQ(ran.back(), -1);
    EXPECT_EQ(queue.Drain(), 0);
}
