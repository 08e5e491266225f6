/*
 * Checks the order in which queued and immediate events reach their handlers, also when a handler
 * fires or unsubscribes during delivery. The fixture puts the framework root and the event
 * component on one object, and both listeners append to one shared log, so the order of entries is
 * the order of delivery. Tests subscribe, queue events through FireHide, then step the world or
 * drain directly, and compare the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/event/EventComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "framework/event/LoadConfigSuccessEventArgs.h"
#include "tests/support/AllocCounter.h"

namespace {

// Records every delivery as "<handler>:<entityId>".
class Listener {
public:
    // Borrowed from the fixture, which points both listeners at one vector. OnHide dereferences it
    // unchecked, so it must be set before the first delivery.
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void(int)> onEvent;

    void OnHide(eng::Object* /*sender*/, const fw::EventArgs& e) {
        // The cast is unchecked, so this handler may only be subscribed under the hide event's id.
        const int id = static_cast<const fw::HideEntityCompleteEventArgs&>(e).entityId;
        log->push_back(name + ":" + std::to_string(id));
        // Runs after the entry is written, so events delivered from inside the hook are logged
        // behind the one that caused them.
        if (onEvent) onEvent(id);
    }
};

class EventComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        events = go->AddComponent<fw::EventComponent>();
        a.log = b.log = &log;
        a.name = "a";
        b.name = "b";
    }
    // Builds a new delegate on each call. Unsubscribing with one works because delegates match by
    // object and method, not by identity.
    fw::EventHandler HandlerOf(Listener& l) { return fw::EventHandler(&l, &Listener::OnHide); }
    void FireHide(int id) { events->Fire(nullptr, fw::HideEntityCompleteEventArgs::Create(id, {}, {}, {})); }

    eng::World world;
    fw::EventComponent* events = nullptr;
    std::vector<std::string> log;
    Listener a, b;
};

constexpr int kHide = fw::HideEntityCompleteEventArgs::EventId;

}  // namespace

TEST_F(EventComponentTest, FireQueuesUntilTheFrameworkUpdateAndHandlerFiredEventsFollowInTheSameDrain) {
    events->Subscribe(kHide, HandlerOf(a));
    a.onEvent = [&](int id) {
        // The guard ends the chain: without it the delivery of 3 would queue another 3, and so on.
        if (id == 1) FireHide(3);  // fired while draining: after 2, which was queued before it
    };
    FireHide(1);
    FireHide(2);
    EXPECT_TRUE(log.empty());  // nothing inside Fire
    EXPECT_EQ(events->QueuedCount(), 2u);

    world.Step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "a:3"}));
    EXPECT_EQ(events->QueuedCount(), 0u);
}

TEST_F(EventComponentTest, HandlerUnsubscribedDuringADrainIsNotCalledAfterwards) {
    events->Subscribe(kHide, HandlerOf(a));
    events->Subscribe(kHide, HandlerOf(b));
    // a removes b (a delegate rebuilt from the same object and method) on the first event,
    // before b's turn for that event.
    a.onEvent = [&](int id) {
        if (id == 1) {
            EXPECT_TRUE(events->Unsubscribe(kHide, fw::EventHandler(&b, &Listener::OnHide)));
        }
    };
    FireHide(1);
    FireHide(2);
    world.Step(1 / 60.f);
    // There is no "b:1", although b was subscribed when event 1 was queued: a removal already
    // counts for the event being delivered.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2"}));
    EXPECT_EQ(events->Count(kHide), 1u);
    EXPECT_FALSE(events->Unsubscribe(kHide, HandlerOf(b)));  // already gone
}

TEST_F(EventComponentTest, FireNowDeliversInsideTheCallEvenDuringADrain) {
    events->Subscribe(kHide, HandlerOf(a));
    events->FireNow(nullptr, fw::HideEntityCompleteEventArgs::Create(5, {}, {}, {}));
    // No step has run yet, so this entry can only come from inside FireNow.
    EXPECT_EQ(log, (std::vector<std::string>{"a:5"}));

    a.onEvent = [&](int id) {
        if (id == 1) events->FireNow(nullptr, fw::HideEntityCompleteEventArgs::Create(9, {}, {}, {}));
    };
    FireHide(1);
    FireHide(2);
    world.Step(1 / 60.f);
    // "a:5" is left from the first part. Event 9 is delivered while 1 is still being handled, so
    // it overtakes 2, which was already queued.
    EXPECT_EQ(log, (std::vector<std::string>{"a:5", "a:1", "a:9", "a:2"}));
}

TEST_F(EventComponentTest, EventsReachOnlyTheirIdAndCarrySenderAndUserData) {
    struct Tag : fw::Referenceable {};
    auto tag = std::make_shared<Tag>();
    eng::Object* seenSender = nullptr;
    fw::UserData seenData;
    events->Subscribe(kHide, HandlerOf(a));
    events->Subscribe(fw::LoadConfigSuccessEventArgs::EventId, fw::EventHandler([&](eng::Object* s, const fw::EventArgs& e) {
                          seenSender = s;
                          seenData = static_cast<const fw::LoadConfigSuccessEventArgs&>(e).userData;
                      }));
    events->Fire(events, fw::LoadConfigSuccessEventArgs::Create("Configs/DefaultConfig.txt", 0.f, tag));
    world.Step(1 / 60.f);
    // The hide handler stays silent because the fired event has another id.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(seenSender, events);
    EXPECT_EQ(seenData, tag);
}

TEST_F(EventComponentTest, SteadyStateFireAndDrainDoesNotAllocate) {
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in this build";
    int delivered = 0;
    // The handler only counts, since building log strings here could allocate and spoil the
    // measurement.
    events->Subscribe(kHide, fw::EventHandler([&](eng::Object*, const fw::EventArgs&) { ++delivered; }));
    auto frame = [&] {
        for (int i = 0; i < 200; ++i) FireHide(i);
        events->Drain();
    };
    for (int i = 0; i < 3; ++i) frame();  // the queue and the argument pool reach their size
    testsupport::AllocationScope scope;
    frame();
    EXPECT_EQ(scope.Count(), 0u);
    // Four frames of 200 events each: three to warm up and one measured.
    EXPECT_EQ(delivered, 800);
}
