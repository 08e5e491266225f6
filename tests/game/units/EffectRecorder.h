#pragma once
// Effects as the tests see them: shown through the entity manager like any entity, recorded
// from their show events, from a template that is one empty object.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "framework/event/EventComponent.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "game/core/GameEntry.h"
#include "game/units/EffectData.h"

namespace KorvaneTest {

/// An effect as it was shown: its record's type, place, turn and keep time.
struct ShownEffect {
    int typeId;
    eng::Vector3 at;
    eng::Quaternion rotation;
    float keep;
};

/// "Entity" rows that show every effect id the tables name from the empty template "Fx".
inline std::string EffectRows() {
    std::string rows;
    for (int id = 70001; id <= 70014; ++id) rows += "\t" + std::to_string(id) + "\tfx\tFx\n";
    return rows;
}

/// Appends each effect of the current world to `effects` once its show completes (a framework
/// update after the show was asked for).
inline void RecordEffects(std::vector<ShownEffect>& effects) {
    Korvane::GameEntry::Event()->Subscribe(
        fw::ShowEntitySuccessEventArgs::EventId,
        fw::EventHandler([&effects](eng::Object*, const fw::EventArgs& e) {
            const auto& shown = static_cast<const fw::ShowEntitySuccessEventArgs&>(e);
            if (auto data = std::dynamic_pointer_cast<Korvane::EffectData>(shown.userData))
                effects.push_back({data->TypeId(), data->Position(), data->Rotation(), data->KeepTime()});
        }));
}

/// The template the effect rows name.
inline constexpr const char* kEffectTemplatePath = "Assets/GameMain/Sources/Entities/Fx.tmpl.json";
inline constexpr const char* kEffectTemplate = R"({"format": "template/1", "objects": [{"name": "Fx"}]})";

}  // namespace KorvaneTest
