#pragma once
// The normal-game world with a stage producer built in code, and the concrete modes with their
// windows and analytics recorded instead of opened and sent. A window shows as its name, with
// its first argument after a space when it has one ("UIChapter 0", "UIChoose false").

#include <any>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/entity/EntityProducer.h"
#include "game/entity/ProduceBatch.h"
#include "game/entity/ProduceModel.h"
#include "game/entity/ProducePhase.h"
#include "game/modes/AdventureGame.h"
#include "game/modes/RestGame.h"
#include "game/runtime/TimerManager.h"
#include "tests/game/modes/NormalGameFixture.h"

namespace KorvaneTest {

template <class Mode>
class Recorded final : public Mode {
public:
    std::vector<std::string> opened;
    std::vector<std::string> closed;
    std::vector<std::string> traced;

    bool Opened(const std::string& window) const {
        return std::find(opened.begin(), opened.end(), window) != opened.end();
    }

protected:
    void OpenWindow(std::string_view name, const UIArgs& args) override {
        std::string entry(name);
        if (!args.empty()) {
            if (const int* i = std::any_cast<int>(&args[0])) entry += " " + std::to_string(*i);
            if (const bool* b = std::any_cast<bool>(&args[0])) entry += *b ? " true" : " false";
        }
        opened.push_back(entry);
    }
    void CloseWindow(std::string_view name) override { closed.emplace_back(name); }
    void Trace(std::string_view eventName) override { traced.emplace_back(eventName); }
};

struct Spawn {
    int id;
    float birth;
    bool record;
    eng::Vector3 at{80.f, 0.f, 0.f};  // out of every weapon's reach of the start pose
};

class ModeTest : public NormalGameTest {
protected:
    static constexpr eng::Vector3 kStart{0.f, 0.f, -20.f};

    ModeTest() { TimerManager::Instance().Startup(); }

    /// A producer whose one phase starts the car at `kStart` and holds `batches` in order.
    EntityProducer* MakeProducer(const std::vector<std::vector<Spawn>>& batches) {
        auto* go = eng::GameObject::Create("Producer");
        auto* producer = go->AddComponent<EntityProducer>();
        auto* phase = eng::GameObject::Create("Phase", &go->GetTransform())->AddComponent<ProducePhase>();
        auto* start = eng::GameObject::Create("Start", &phase->GetTransform());
        start->GetTransform().SetPosition(kStart);
        phase->phaseLocation = &start->GetTransform();
        for (const auto& spawns : batches) {
            auto* batch = eng::GameObject::Create("Batch", &phase->GetTransform())->AddComponent<ProduceBatch>();
            for (const Spawn& s : spawns) {
                auto* marker = eng::GameObject::Create("Marker", &batch->GetTransform())->AddComponent<ProduceModel>();
                marker->ID = s.id;
                marker->birthTime = s.birth;
                marker->record = s.record;
                marker->GetTransform().SetPosition(s.at);
            }
            phase->batchs.emplace_back(batch);
        }
        producer->phases.emplace_back(phase);
        return producer;
    }

    /// Living enemy cars, in the order shown.
    std::vector<EnemyChariot*> EnemyCars() {
        std::vector<EnemyChariot*> out;
        for (int id : shownEnemies)
            if (auto* car = dynamic_cast<EnemyChariot*>(EntityExtension::GetGameEntity(id));
                car && car->Available() && !car->IsDead())
                out.push_back(car);
        return out;
    }
    /// Whether a spawned enemy car is still shown, alive or not.
    bool AnyEnemyShown() {
        for (int id : shownEnemies)
            if (auto* car = dynamic_cast<EnemyChariot*>(EntityExtension::GetGameEntity(id)); car && car->Available())
                return true;
        return false;
    }

    /// Ids the producer asked for, in order (every spawn request of the stage).
    void WatchSpawns(EntityProducer& producer) {
        producer.OnCreateEntity.AddListener(eng::Delegate<void(const CreateEntity&)>(
            [this](const CreateEntity& c) { shownEnemies.push_back(c.serial); }));
    }

    std::vector<int> shownEnemies;
};

}  // namespace KorvaneTest
