#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/entity/HPBarPoint.h"
#include "game/entity/TargetableObject.h"
#include "game/presentation/BulletComponent.h"
#include "game/presentation/MoneyComponent.h"

namespace eng {
class Canvas;
class CanvasGroup;
class RectTransform;
class Reflector;
class Slider;
}  // namespace eng

namespace Korvane {

/// One HP bar on the bar canvas: a fast fill, a trailing fill and an optional shield fill,
/// placed over its owner's anchor every frame. A change jumps the fast fill, lets the trailing
/// fill follow, and fades the bar out 0.8 s later unless the owner keeps it shown. The bar's
/// rectangle is placed by its anchored position in the canvas's local space, so the template
/// anchors at the canvas's middle.
class HPBarItem final : public eng::Behaviour {
public:
    static constexpr float AnimationSeconds = 0.3f;
    static constexpr float KeepSeconds = 0.4f;
    static constexpr float FadeOutSeconds = 0.3f;
    static constexpr float HpSlowActionDuration = 0.4f;

    static void Reflect(eng::Reflector& r);

    eng::Ref<eng::Slider> m_HPBar;
    eng::Ref<eng::Slider> m_HpSlowAction;
    eng::Ref<eng::Slider> m_Shield;

    /// The point this bar draws, or null.
    HPBarPoint* Owner() const { return m_Owner.Get(); }
    int OwnerId() const { return m_OwnerId; }
    TargetableObject* Target() const { return target.Get(); }
    BulletComponent* Bullet() const { return bullet.Get(); }
    MoneyComponent* Money() const { return money.Get(); }
    float Alpha() const;
    eng::Vector2 ScreenSize() const { return screenSize; }

    /// Shows the change of `point` from one ratio to another on this bar (see the class).
    void Init(HPBarPoint& point, eng::Canvas* parentCanvas, float fromHPRatio, float toHPRatio,
              TargetableObject& targetable);
    /// Back to its pooled state: no owner, full fills, inactive.
    void Reset();
    /// Places the bar over its owner; false when it has faded out or its owner is gone, hidden
    /// or shows another entity.
    bool Refresh();
    void MoneyPop(int count);

    /// The owner's screen point clamped to the screen; behind the camera it is mirrored first.
    eng::Vector3 ParseScreenPoint(eng::Vector3 screenPoint) const;

    int PoolIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Routine HPBarCo(float value, float keep, float fade, bool keepShow);
    eng::Routine SlowActionCo(float to, float duration);
    void SetAlpha(float alpha);

    eng::Ref<eng::Canvas> m_ParentCanvas;
    eng::Ref<eng::RectTransform> m_CachedTransform;
    eng::Ref<eng::CanvasGroup> m_CachedCanvasGroup;
    eng::Ref<HPBarPoint> m_Owner;
    int m_OwnerId = 0;
    eng::Ref<TargetableObject> target;
    eng::Ref<BulletComponent> bullet;
    eng::Ref<MoneyComponent> money;
    eng::Vector2 screenSize;
};

}  // namespace Korvane
