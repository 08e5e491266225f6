/*
 * Drives a producer frame by frame and checks when its spawns come, what they carry and where it
 * stops to wait. The fixture hangs markers under batches and batches under phases, and listeners
 * write spawns with their frame number to one list and start and end events to another. A test
 * lays out its phases and batches first, then calls Run, then advances frames. Hides are only
 * reported through the hide event, which is what a batch uses to clear its recorded spawns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "game/entity/EntityProducer.h"
#include "game/entity/ProduceBatch.h"
#include "game/entity/ProduceModel.h"
#include "game/entity/ProducePhase.h"
#include "tests/game/entity/EntityFixture.h"

namespace KorvaneTest {

namespace {

// One marker's settings. The birth time is in seconds on the batch clock, and the repeat number
// counts extra spawns, so 2 gives three in all. A recorded spawn has its entity id kept by the
// batch until that id is reported hidden.
struct Marker {
    int id;
    float birth;
    int repeat;
    bool record;
    bool active = true;
};

/// A producer built in code, the way a stage scene lays it out: phases under the producer,
/// batches under their phase, markers under their batch. Spawns and the producer's events are
/// logged with the frame they happen in.
class ProducerTest : public EntityTest {
protected:
    ProducerTest() { MakeProducer(); }

    /// A fresh producer; the one before goes with its phases.
    void MakeProducer() {
        if (producer) eng::Object::Destroy(&producer->GetGameObject());
        spawns.clear();
        log.clear();
        // Frame numbers restart with each producer, so expected frames count from its own first
        // step.
        frame = 0;
        auto* go = eng::GameObject::Create("Producer");
        producer = go->AddComponent<EntityProducer>();
        // The listener reads the frame counter at the moment of the spawn, which is why Frames
        // raises the counter before it steps.
        producer->OnCreateEntity.AddListener(eng::Delegate<void(const CreateEntity&)>([this](const CreateEntity& c) {
            spawns.push_back({c.id, c.serial, frame});
        }));
        producer->OnBatchStart.AddListener(eng::Delegate<void(ProduceBatch&)>(
            [this](ProduceBatch& b) { log.push_back("batch start " + b.GetGameObject().GetName()); }));
        producer->OnBatchEnd.AddListener(eng::Delegate<void(ProduceBatch&)>(
            [this](ProduceBatch& b) { log.push_back("batch end " + b.GetGameObject().GetName()); }));
        producer->OnPhaseStart.AddListener(eng::Delegate<void(ProducePhase&)>(
            [this](ProducePhase& p) { log.push_back("phase start " + p.GetGameObject().GetName()); }));
        producer->OnPhaseEnd.AddListener(eng::Delegate<void(ProducePhase&)>(
            [this](ProducePhase& p) { log.push_back("phase end " + p.GetGameObject().GetName()); }));
    }

    // Phases play in the order they are added here.
    ProducePhase* AddPhase(const std::string& name) {
        auto* go = eng::GameObject::Create(name, &producer->GetTransform());
        auto* phase = go->AddComponent<ProducePhase>();
        producer->phases.emplace_back(phase);
        return phase;
    }
    ProduceBatch* AddBatch(ProducePhase& phase, const std::string& name, const std::vector<Marker>& markers) {
        auto* go = eng::GameObject::Create(name, &phase.GetTransform());
        auto* batch = go->AddComponent<ProduceBatch>();
        for (const Marker& m : markers) {
            auto* marker = eng::GameObject::Create("Marker", &go->GetTransform())->AddComponent<ProduceModel>();
            marker->ID = m.id;
            marker->birthTime = m.birth;
            marker->repeatNumber = m.repeat;
            marker->record = m.record;
            marker->GetTransform().SetPosition({1.f, 0.f, static_cast<float>(m.id)});
            // An inactive marker stays in the batch as a child, which lets a test check that it is
            // passed over.
            if (!m.active) marker->GetGameObject().SetActive(false);
        }
        phase.batchs.emplace_back(batch);
        return batch;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before the step, so whatever happens in the very first step is logged as
            // frame 1.
            ++frame;
            Step();
        }
    }
    void Hide(int entityId) {
        // Fired at once instead of queued, so the batch has already dropped the id when this
        // returns. No entity needs to exist under that id.
        events->FireNow(nullptr, fw::HideEntityCompleteEventArgs::Create(entityId, "", "", {}));
    }
    std::vector<int> SpawnFrames() const {
        std::vector<int> out;
        for (const Spawn& s : spawns) out.push_back(s.frame);
        return out;
    }

    struct Spawn {
        int id;
        int serial;
        int frame;
    };
    EntityProducer* producer = nullptr;
    std::vector<Spawn> spawns;
    std::vector<std::string> log;
    int frame = 0;
};

// The hide is sent after the named frame has run, so its effect can show only in later frames.
struct TimelineCase {
    const char* name;
    std::vector<Marker> markers;
    int hideFrame;  // after this frame the first spawn is reported hidden (0: never)
    int hideId;     // 0: the first spawn's own id
    std::vector<int> expectFrames;
};

// Frames are 1/60 s; a spawn due at t comes in the first frame whose batch clock reaches t.
TEST_F(ProducerTest, SpawnTimeLine) {
    // At 60 frames a second 1.01 s is 60.6 frames, so the spawn comes in frame 61, and its repeats
    // follow 18 frames (0.3 s) apart. Likewise 0.51 s gives frame 31 and 20.01 s gives 1201. The
    // extra hundredth keeps each due time off a frame boundary. When the only recorded spawn is
    // cleared after frame 300, the next comes in 302 instead of 1201.
    const TimelineCase cases[] = {
        {"repeats follow repeatInvoke apart", {{10101, 1.01f, 2, false}}, 0, 0, {61, 79, 97}},
        {"spawns due together come on consecutive frames", {{10101, 0.51f, 0, false}, {60001, 0.51f, 0, false}}, 0, 0,
         {31, 32}},
        {"clearing every recorded spawn brings the next at once",
         {{10101, 0.01f, 0, true}, {60001, 20.01f, 0, false}}, 300, 0, {1, 302}},
        {"without a recorded spawn the next one waits for its time",
         {{10101, 0.01f, 0, false}, {60001, 20.01f, 0, false}}, 300, 0, {1, 1201}},
        {"a hide of an id the batch did not record changes nothing",
         {{10101, 0.01f, 0, true}, {60001, 20.01f, 0, false}}, 300, 12345, {1, 1201}},
        {"an inactive marker spawns nothing", {{10101, 0.01f, 3, false, false}, {60001, 0.51f, 0, false}}, 0, 0, {31}},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProducer();
        ProducePhase* phase = AddPhase("P");
        AddBatch(*phase, "B", c.markers);
        producer->Run();
        // Runs well past 1201, the latest expected frame, so a surplus spawn would also be caught.
        while (frame < 1300) {
            Frames(1);
            // The id 12345 can match no spawn, since generated ids are negative.
            if (frame == c.hideFrame && !spawns.empty()) Hide(c.hideId ? c.hideId : spawns.front().serial);
        }
        EXPECT_EQ(SpawnFrames(), c.expectFrames);
    }
}

TEST_F(ProducerTest, ASpawnCarriesTheMarkersIdPoseAndAFreshEntityId) {
    ProduceBatch* batch = AddBatch(*AddPhase("P"), "B", {{85000, 0.01f, 1, true}});
    producer->Run();
    // Long enough for both spawns: the first comes in frame 1 and its repeat about 18 frames
    // later.
    Frames(40);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].id, 85000);
    EXPECT_NE(spawns[0].serial, spawns[1].serial);
    EXPECT_LT(spawns[0].serial, 0) << "entity ids count down from -1";
    EXPECT_EQ(batch->entities, (std::vector<int>{spawns[0].serial, spawns[1].serial}));
    EXPECT_TRUE(batch->earlier);
    // The later spawn is hidden first, so the batch has to remove by id and not simply drop the
    // front of its list.
    Hide(spawns[1].serial);
    EXPECT_EQ(batch->entities, std::vector<int>{spawns[0].serial});
    // With no marker left to spawn, emptying the list lets the batch end on the next frame.
    Hide(spawns[0].serial);
    Frames(1);
    EXPECT_TRUE(batch->IsEnded());
}

// Follows two phases through the whole cycle. The producer halts after each batch end and again
// after each phase end, and nothing further starts until Continue is called.
TEST_F(ProducerTest, EveryBatchAndPhaseEndPausesUntilContinued) {
    ProducePhase* first = AddPhase("P1");
    AddBatch(*first, "B1", {{10101, 0.01f, 0, false}});
    AddBatch(*first, "B2", {{10101, 0.01f, 0, false}});
    AddBatch(*AddPhase("P2"), "B3", {{10101, 0.01f, 0, false}});
    producer->Run();
    // Both start events come from within Run, before any frame has passed.
    EXPECT_EQ(log, (std::vector<std::string>{"phase start P1", "batch start B1"}));
    EXPECT_EQ(producer->phases.size(), 1u) << "a started phase leaves the list";
    Frames(30);
    EXPECT_EQ(log.back(), "batch end B1");
    EXPECT_TRUE(producer->inPausing());
    EXPECT_TRUE(producer->HasMoreBatches());
    // The 30 frames would have been enough for B2 as well, so a single spawn shows that the pause
    // held it back.
    EXPECT_EQ(spawns.size(), 1u);

    log.clear();
    producer->Continue();
    EXPECT_EQ(log, std::vector<std::string>{"batch start B2"}) << "the next batch starts on the same call";
    Frames(30);
    EXPECT_EQ(log.back(), "batch end B2");
    EXPECT_TRUE(producer->HasMoreBatches()) << "a phase is still to come";

    log.clear();
    producer->Continue();
    Frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"phase end P1"}) << "the phase ends on the tick after its last batch";
    // The log was not cleared, so the end of P1 is still its first entry. The new phase and its
    // first batch both start inside this call.
    producer->Continue();
    EXPECT_EQ(log, (std::vector<std::string>{"phase end P1", "phase start P2", "batch start B3"}));
    Frames(30);
    EXPECT_EQ(log.back(), "batch end B3");
    EXPECT_FALSE(producer->HasMoreBatches());

    // Even with no batch left, the last phase needs this call and a tick before it reports its
    // end.
    producer->Continue();
    Frames(2);
    EXPECT_EQ(log.back(), "phase end P2");
    // This clears the current phase, but the producer still counts as running until its next frame
    // finds nothing to start.
    producer->Continue();
    EXPECT_EQ(producer->CurrentPhase(), nullptr);
    EXPECT_TRUE(producer->inRunning());
    Frames(1);
    EXPECT_FALSE(producer->inRunning()) << "with no phase left the producer finishes on its next frame";
    EXPECT_EQ(spawns.size(), 3u);

    // Running again plays only phases not yet started: none.
    producer->Run();
    Frames(30);
    EXPECT_EQ(spawns.size(), 3u);
    EXPECT_FALSE(producer->inRunning());
}

TEST_F(ProducerTest, APausedProducerStopsTheBatchClock) {
    AddBatch(*AddPhase("P"), "B", {{10101, 1.01f, 0, false}});
    producer->Run();
    // Paused before the first frame, so the batch clock is still at 0.
    producer->Pause();
    // 120 frames are 2 s, well past the due time of 1.01 s, so a clock that kept running would
    // have spawned.
    Frames(120);
    EXPECT_TRUE(spawns.empty());
    producer->Continue();
    // 60 frames bring the clock to 1.0 s, just short of 1.01; the 61st passes it. Any time leaked
    // during the pause would make the spawn come early.
    Frames(60);
    EXPECT_TRUE(spawns.empty()) << "the clock stood still while paused";
    Frames(1);
    EXPECT_EQ(spawns.size(), 1u);
}

}  // namespace

}  // namespace KorvaneTest
