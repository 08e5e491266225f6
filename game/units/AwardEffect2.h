#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/units/IEffect.h"

namespace eng {
class Reflector;
class WorldText;
}  // namespace eng

namespace Korvane {

/// A floating award text: shows the effect's extra data as text for 1.5 s.
class AwardEffect2 final : public eng::Behaviour, public IEffect {
public:
    static void Reflect(eng::Reflector& r);

    /// The text mesh among the children, found when it wakes.
    eng::Ref<eng::WorldText> text;

    static constexpr float KeepSeconds = 1.5f;

    void Awake() override;
    void OnActive(Effect& entity, EffectData& data) override;
    void OnInactive() override {}
};

}  // namespace Korvane
