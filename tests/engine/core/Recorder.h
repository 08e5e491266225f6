#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace test {

/// A behaviour that appends "<label>.<Hook>" to a shared log for every hook it gets.
class Recorder : public eng::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) {
        if (log) log->push_back(label + "." + hook);
    }
};

}  // namespace test
