#pragma once
// The framework's heartbeat. One FrameworkRoot behaviour lives in the launch scene; its Update
// (in the engine's Update phase, after every Start of the frame) ticks the registered framework
// components in `UpdateOrder` order: load completions, entities, the event drain, the
// procedure, sounds, then the game's own managers. It also holds the text source that
// asynchronous reads (data tables, config, dictionaries) come from.
//
// Set-up by the application:
//   auto* go = eng::GameObject::Create("Framework");
//   auto* root = go->AddComponent<fw::FrameworkRoot>();
//   root->SetTextSource(std::make_shared<fw::DirectoryTextSource>(contentDir));
//   go->AddComponent<fw::BaseComponent>(); go->AddComponent<fw::EventComponent>(); ...

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace fw {

class FrameworkComponent;
class ITextSource;

class FrameworkRoot final : public eng::Behaviour {
public:
    ~FrameworkRoot() override;

    void SetTextSource(std::shared_ptr<const ITextSource> source) { m_textSource = std::move(source); }
    const ITextSource* GetTextSource() const { return m_textSource.get(); }

    /// Ticks every registered framework component once; `Update` calls it with the frame's
    /// scaled and real seconds. Public so tools can drive the framework without a frame.
    void Tick(float elapseSeconds, float realElapseSeconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Rebuild(const eng::World& world);

    std::shared_ptr<const ITextSource> m_textSource;
    std::vector<FrameworkComponent*> m_order;
    uint64_t m_orderVersion = 0;
    eng::World* m_rootOf = nullptr;  // the world this one is the root of
};

}  // namespace fw
