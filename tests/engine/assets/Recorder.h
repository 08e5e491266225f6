/*
 * Gives asset tests a behaviour with a plain value, two kinds of reference and an event, so
 * loaders can be checked on each kind of field. Its hooks append lines to one process-wide list
 * that tests compare as a whole.
 */
#pragma once
// A component for asset tests that records its life cycle into a shared list.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace assets_test {

// The list outlives each test, so a fixture must clear it before relying on its contents.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class Recorder final : public eng::Behaviour {
public:
    int value = 0;
    eng::Ref<eng::GameObject> other;
    eng::Ref<Recorder> peer;
    eng::Event<> OnDone;
    int hits = 0;
    void Hit() { ++hits; }

    // Names the referenced object only if it is already resolved, so the line proves whether
    // references were set before Awake.
    void Awake() override {
        Log().push_back("Awake " + GetGameObject().GetName() + (other ? " other=" + other->GetName() : std::string()));
    }
    void OnEnable() override { Log().push_back("OnEnable " + GetGameObject().GetName()); }
    void Start() override { Log().push_back("Start " + GetGameObject().GetName()); }

    static void Reflect(eng::Reflector& r) {
        r.Field("value", &Recorder::value)
            .Field("other", &Recorder::other)
            .Field("peer", &Recorder::peer)
            .Method("Hit", &Recorder::Hit)
            .EventField("OnDone", &Recorder::OnDone);
    }
};

inline void RegisterTestComponents() {
    eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
    eng::ComponentRegistry::Instance().Register<Recorder>("Recorder");
}

}  // namespace assets_test
