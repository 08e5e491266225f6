/*
 * Keeps the list of visible HP bars and decides when each is made, reused and given back. Start
 * installs a hook that leads into ShowHPBar, which finds the anchor's active bar or takes one from
 * a pool or template, then lets the bar run its own display. Update refreshes the bars and passes
 * the finished ones to HideHPBar, which resets them and returns their wrappers. The hook captures
 * this object, so OnDestroy has to take it back.
 */
#include "game/presentation/HPBarComponent.h"

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/log/Log.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "game/core/GameEntry.h"
#include "game/entity/CampType.h"
#include "game/entity/HPBarPoint.h"
#include "game/entity/TargetableObject.h"
#include "game/entity/TargetableObjectHooks.h"
#include "game/presentation/BulletComponent.h"
#include "game/presentation/HPBarItem.h"
#include "game/presentation/MoneyComponent.h"
#include "game/ui/framework/UIUtil.h"

namespace Korvane {

void HPBarComponent::Reflect(eng::Reflector& r) {
    r.Field("m_HPBarItemTemplate", &HPBarComponent::m_HPBarItemTemplate)
        .Field("m_HPBarItemTemplateBoos", &HPBarComponent::m_HPBarItemTemplateBoos)
        .Field("m_HPBarItemTemplateEnemy", &HPBarComponent::m_HPBarItemTemplateEnemy)
        .Field("m_HPBarInstanceRoot", &HPBarComponent::m_HPBarInstanceRoot)
        .Field("m_InstancePoolCapacity", &HPBarComponent::m_InstancePoolCapacity);
}

void HPBarComponent::Start() {
    eng::Transform* root = m_HPBarInstanceRoot.Get();
    // Without a root nothing is set up: m_started stays false, so ShowHPBar returns early and
    // OnDestroy leaves the hooks alone.
    if (!root) {
        fw::Log::Error("You must set HP bar instance root first.");
        return;
    }
    m_CachedCanvas = root->GetGameObject().GetComponent<eng::Canvas>();
    if (fw::ObjectPoolComponent* pools = GameEntry::ObjectPool()) {
        for (int i = 0; i < 3; ++i) {
            const std::string name = "HPBarItem" + std::to_string(i);
            // A pool that already has this name is reused, and the capacity applies only when a
            // new one is made. The number in the name is the index CreateHPBarItem chooses.
            auto* pool = pools->GetPool<HPBarItemObject>(name);
            m_HPBarItemObjectPool[static_cast<std::size_t>(i)] =
                pool ? pool : pools->CreatePool<HPBarItemObject>(name, m_InstancePoolCapacity);
        }
    } else {
        fw::Log::Warning("There is no object pool component; HP bars are made but never reused.");
    }
    m_ActiveHPBarItems.clear();
    if (auto* scaler = root->GetGameObject().GetComponent<eng::CanvasScaler>())
        scaler->match = static_cast<float>(UIUtil::MatchCanvasScaler(scaler->referenceResolution));
    TargetableObjectHooks::Current().showHPBar = [this](HPBarPoint& point, float from, float to,
                                                        TargetableObject& targetable) {
        ShowHPBar(&point, from, to, targetable);
    };
    m_started = true;
}

void HPBarComponent::OnDestroy() {
    // The entities hidden later in the same teardown must not reach this one through its slot.
    if (GameEntry::HPBar() == this) GameEntry::WorldSlots().HPBar = nullptr;
    // A component that did not start has not set the hook, which may belong to another one.
    if (!m_started) return;
    if (auto* hooks = const_cast<TargetableObjectHooks*>(TargetableObjectHooks::Find())) hooks->showHPBar = nullptr;
    m_HPBarItemObjectPool = {};
    m_ActiveHPBarItems.clear();
    m_pooled.clear();
}

void HPBarComponent::ShowHPBar(HPBarPoint* point, float fromHPRatio, float toHPRatio, TargetableObject& targetable) {
    if (!point) {
        fw::Log::Warning("Entity is invalid.");
        return;
    }
    if (!m_started) return;
    // Enemy units show only boss bars; everyone else shows a bar whenever hurt or healed.
    if (targetable.Camp() == CampType::Enemy && !point->isBoos) return;
    // An anchor has at most one active bar, so repeated hits update the bar it already has.
    HPBarItem* bar = GetActiveHPBarItem(*point);
    if (!bar) {
        bar = CreateHPBarItem(*point);
        if (!bar) return;
        m_ActiveHPBarItems.emplace_back(bar);
    }
    bar->Init(*point, m_CachedCanvas.Get(), fromHPRatio, toHPRatio, targetable);
}

void HPBarComponent::HideHPBar(HPBarItem& bar) {
    bar.Reset();
    // Also sweeps out entries whose bar has been destroyed, so the list can shrink by more than
    // one.
    std::erase_if(m_ActiveHPBarItems, [&](const eng::Ref<HPBarItem>& b) { return b.Get() == &bar || !b; });
    // A negative index turns into a huge unsigned value and fails the bounds check. A bar without
    // a pool just stays inactive after its Reset.
    const auto index = static_cast<std::size_t>(bar.PoolIndex);
    fw::ObjectPool<HPBarItemObject>* pool = index < m_HPBarItemObjectPool.size() ? m_HPBarItemObjectPool[index] : nullptr;
    if (!pool) return;
    for (const auto& [item, object] : m_pooled)
        if (item.Get() == &bar) {
            pool->Unspawn(object);
            return;
        }
}

HPBarItem* HPBarComponent::GetActiveHPBarItem(const HPBarPoint& point) const {
    for (const auto& bar : m_ActiveHPBarItems)
        if (bar && bar->Owner() == &point) return bar.Get();
    return nullptr;
}

HPBarItem* HPBarComponent::CreateHPBarItem(const HPBarPoint& point) {
    // The player flag wins over the boss flag: 1 is the player, 2 a boss, 0 everyone else. The
    // same index picks the pool here and the template below, so both mappings must agree.
    const int index = point.isPlayer ? 1 : point.isBoos ? 2 : 0;
    fw::ObjectPool<HPBarItemObject>* pool = m_HPBarItemObjectPool[static_cast<std::size_t>(index)];
    if (pool) {
        while (HPBarItemObject* object = pool->Spawn()) {
            if (HPBarItem* item = object->Item()) {
                item->PoolIndex = index;
                return item;
            }
            // The bar's object was destroyed under the pool: that wrapper is spent.
            pool->Unspawn(object);
            // Gives up after one spent wrapper and clones a new bar, as another Spawn could return
            // the wrapper just released.
            break;
        }
    }
    const eng::GameObject* original = index == 1 ? m_HPBarItemTemplate.Get()
                                      : index == 2 ? m_HPBarItemTemplateBoos.Get()
                                                   : m_HPBarItemTemplateEnemy.Get();
    eng::Transform* root = m_HPBarInstanceRoot.Get();
    if (!original || !root) {
        fw::Log::Error("HP bar template {0} is not set.", index);
        return nullptr;
    }
    eng::GameObject* clone = eng::Object::Instantiate(*original, root);
    clone->GetTransform().SetLocalScale({1.f, 1.f, 1.f});
    clone->SetActive(true);
    auto* item = clone->GetComponent<HPBarItem>();
    if (!item) {
        fw::Log::Error("HP bar template {0} has no HPBarItem.", index);
        eng::Object::Destroy(clone);
        return nullptr;
    }
    item->PoolIndex = index;
    // The pool takes ownership of the wrapper; the pair noted here lets HideHPBar find that
    // wrapper again from the bar.
    if (pool) m_pooled.emplace_back(item, pool->Register(std::make_unique<HPBarItemObject>(*item), true));
    return item;
}

void HPBarComponent::ShowMoneyPop(int money) {
    HPBarPoint* point = player.Get();
    if (!point) return;
    // No bar is made for the pop: while the player has no active bar, the amount is not shown.
    if (HPBarItem* bar = GetActiveHPBarItem(*point)) bar->MoneyPop(money);
}

void HPBarComponent::HideCanvas() {
    if (eng::Canvas* canvas = m_CachedCanvas.Get()) canvas->SetEnabled(false);
}

void HPBarComponent::ShowCanvas() {
    if (eng::Canvas* canvas = m_CachedCanvas.Get()) canvas->SetEnabled(true);
}

void HPBarComponent::Update() {
    for (std::size_t i = m_ActiveHPBarItems.size(); i-- > 0;) {
        // HideHPBar may erase dead entries further down as well. With 4 entries, 0 and 1 dead and
        // 3 finished, hiding 3 leaves one: i = 2 and i = 1 are then past the end and skipped, and
        // i = 0 reaches the survivor.
        if (i >= m_ActiveHPBarItems.size()) continue;
        HPBarItem* bar = m_ActiveHPBarItems[i].Get();
        if (!bar) {
            m_ActiveHPBarItems.erase(m_ActiveHPBarItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!bar->Refresh()) HideHPBar(*bar);
    }
}

}  // namespace Korvane

namespace Korvane {

// The bar item looks for its money and ammo components on its own object, so a template carrying
// them needs those types registered too.
void RegisterHPBarComponents(eng::ComponentRegistry& registry) {
    registry.Register<HPBarComponent>("HPBarComponent");
    registry.Register<HPBarItem>("HPBarItem");
    registry.Register<MoneyComponent>("MoneyComponent");
    registry.Register<BulletComponent>("BulletComponent");
}

}  // namespace Korvane
