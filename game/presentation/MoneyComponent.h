#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace eng {
class CanvasGroup;
class ClipPlayer;
class Reflector;
class Text;
class Transform;
}  // namespace eng

namespace Korvane {

/// The money pop on the player's HP bar: "+{0}" with the amount picked up, adding up while
/// pickups follow each other, then fading out.
class MoneyComponent final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    static constexpr float KeepSeconds = 0.5f;
    static constexpr float FadeSeconds = 0.5f;

    eng::Ref<eng::Transform> moneyParent;
    eng::Ref<eng::Text> moneyText;
    /// The amount shown; 0 once a pop has faded.
    int popValue = 0;

    /// Restarts the pop with `count` more.
    void Pop(int count);

    void Awake() override;
    void OnEnable() override;

private:
    eng::Routine PopCo(int value, float keep, float fade);
    void SetAlpha(float alpha);

    eng::Ref<eng::CanvasGroup> m_CachedCanvasGroup;
    eng::Ref<eng::ClipPlayer> m_CachedAnimation;
    eng::RoutineHandle m_popRoutine{};
};

}  // namespace Korvane
