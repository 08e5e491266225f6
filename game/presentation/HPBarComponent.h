#pragma once
// HP bars over targetable objects and the money pop on the player's bar.
//
// How this works: when it starts, the component puts its `ShowHPBar` into the world's
// targetable-object hooks, so a shown, damaged or healed object with an HP anchor asks for its
// bar. Bars come from three pools (other, player, boss) and are cloned from the template of
// their kind under `m_HPBarInstanceRoot`, which holds the bar canvas. Each frame every active
// bar is placed over its anchor; a bar that faded out, or whose anchor was hidden or now
// stands for another entity, goes back to its pool. Money pickups pop their amount on the
// player's bar.

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/objectpool/ObjectPool.h"
#include "game/entity/HPBarPoint.h"
#include "game/presentation/HPBarItem.h"
#include "game/presentation/HPBarItemObject.h"

namespace eng {
class Canvas;
class ComponentRegistry;
class GameObject;
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

class TargetableObject;

class HPBarComponent final : public fw::FrameworkComponent {
public:
    static void Reflect(eng::Reflector& r);

    /// Templates: the player's bar, the boss bar and every other bar (inactive scene objects).
    eng::Ref<eng::GameObject> m_HPBarItemTemplate;
    eng::Ref<eng::GameObject> m_HPBarItemTemplateBoos;
    eng::Ref<eng::GameObject> m_HPBarItemTemplateEnemy;
    eng::Ref<eng::Transform> m_HPBarInstanceRoot;
    int m_InstancePoolCapacity = 16;

    /// The player's anchor, for money pops.
    eng::Ref<HPBarPoint> player;

    void ShowHPBar(HPBarPoint* point, float fromHPRatio, float toHPRatio, TargetableObject& targetable);
    void HideHPBar(HPBarItem& bar);
    HPBarItem* GetActiveHPBarItem(const HPBarPoint& point) const;
    void SetPlayerPoint(HPBarPoint* point) { player = point; }
    void ShowMoneyPop(int money);
    void HideCanvas();
    void ShowCanvas();

    /// The visible bars, oldest first.
    const std::vector<eng::Ref<HPBarItem>>& ActiveHPBarItems() const { return m_ActiveHPBarItems; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    HPBarItem* CreateHPBarItem(const HPBarPoint& point);

    std::array<fw::ObjectPool<HPBarItemObject>*, 3> m_HPBarItemObjectPool{};
    std::vector<eng::Ref<HPBarItem>> m_ActiveHPBarItems;
    // Which pooled wrapper holds which bar: the pool hands back wrappers, not bars.
    std::vector<std::pair<eng::Ref<HPBarItem>, HPBarItemObject*>> m_pooled;
    eng::Ref<eng::Canvas> m_CachedCanvas;
    bool m_started = false;
};

/// Registers "HPBarComponent", "HPBarItem", "MoneyComponent" and "BulletComponent".
void RegisterHPBarComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
