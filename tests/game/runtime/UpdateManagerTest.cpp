// The update chains and plain objects that hook into them.

#include <stdexcept>

#include "RuntimeFixture.h"
#include "game/runtime/Updatable.h"
#include "game/runtime/UpdateManager.h"

using Korvane::Updatable;
using Korvane::UpdateManager;

namespace {

// Registers objects with the update manager in two ways, as pairs of object and member function
// and through the hooks of an Updatable, and reads the call order from a shared log. The log is
// held by raw pointer, so each test declares it before the objects that write to it.
struct Recorder {
    std::string name;
    std::vector<std::string>* log;
    void Tick() { log->push_back(name); }
    void Throw() {
        // Logged before the throw, so the log shows that the member was reached.
        log->push_back(name);
        throw std::runtime_error("tick failed");
    }
};

class Ticker final : public Updatable {
public:
    explicit Ticker(std::vector<std::string>* log)
        : Updatable(FrameTickHook | FixedFrameTickHook), m_log(log) {}

protected:
    void FrameTick() override { m_log->push_back("frame"); }
    void LateFrameTick() override { m_log->push_back("late"); }  // not declared: never called
    void FixedFrameTick() override { m_log->push_back("fixed"); }

private:
    std::vector<std::string>* m_log;
};

using UpdateManagerTest = KorvaneTest::RuntimeTest;

TEST_F(UpdateManagerTest, ChainsRunInOrderAndRemoveTheLastOccurrence) {
    std::vector<std::string> log;
    Recorder a{"A", &log}, b{"B", &log};
    UpdateManager& updates = UpdateManager::Instance();
    updates.AddUpdate({&a, &Recorder::Tick});
    updates.AddUpdate({&b, &Recorder::Tick});
    updates.AddUpdate({&a, &Recorder::Tick});
    updates.AddLateUpdate({&b, &Recorder::Tick});
    Step();
    // The first three entries come from the update chain and the last B from the late chain, which
    // runs after it.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A", "B"}));
    log.clear();
    // Taking the last A out of A, B, A leaves A, B; taking the first would leave B, A.
    updates.RemoveUpdate({&a, &Recorder::Tick});
    updates.RemoveLateUpdate({&b, &Recorder::Tick});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(UpdateManagerTest, AFailingMemberEndsItsChainForThatFrameOnly) {
    std::vector<std::string> log;
    Recorder a{"A", &log}, bad{"X", &log}, b{"B", &log};
    UpdateManager& updates = UpdateManager::Instance();
    updates.AddUpdate({&a, &Recorder::Tick});
    updates.AddUpdate({&bad, &Recorder::Throw});
    updates.AddUpdate({&b, &Recorder::Tick});
    EXPECT_NO_THROW(Step());
    EXPECT_NO_THROW(Step());
    // B is never reached, as the exception ends the chain before it. X shows up in both frames, so
    // a failing member stays registered.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "X", "A", "X"}));
}

TEST_F(UpdateManagerTest, AnUpdatableRegistersItsDeclaredHooksAndLeavesWhenDeleted) {
    std::vector<std::string> log;
    auto ticker = std::make_unique<Ticker>(&log);
    ticker->AddUpdate();
    Step(0.02f);  // one fixed step
    // The fixed pass runs before the frame pass, and "late" is absent because the constructor does
    // not name that hook.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "frame"}));
    ticker->EnableUpdate(false);
    log.clear();
    Step(0.02f);
    EXPECT_TRUE(log.empty());
    ticker->EnableUpdate(true);
    ticker->InitUpdate();  // remove then add: still registered once
    EXPECT_EQ(UpdateManager::Instance().UpdateCount(), 1u);
    // Deleting the object must take it out of both chains, or the Step below would call into freed
    // memory.
    ticker.reset();
    EXPECT_EQ(UpdateManager::Instance().UpdateCount(), 0u);
    EXPECT_EQ(UpdateManager::Instance().FixedUpdateCount(), 0u);
    EXPECT_NO_THROW(Step(0.02f));
}

}  // namespace
