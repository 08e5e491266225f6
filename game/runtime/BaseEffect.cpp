/*
 * Carries an effect from the pool request to its return. The constructor asks for the instance,
 * `SetUp` places it and starts its timer, and both `Delete` and the destructor end in `Release`.
 * The pool and timer callbacks can outlive the effect, so they reach it through the shared cell
 * `m_self`, not through a bare `this`.
 */
#include "game/runtime/BaseEffect.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "game/runtime/ResourcePool.h"
#include "game/runtime/TimerManager.h"

namespace Korvane {

BaseEffect::BaseEffect(eng::Transform* parent, std::optional<EffectConfig::Config> config_,
                       CreateCallback create_callback_)
    : parent_trans(parent),
      config(std::move(config_)),
      timer_action([](BaseEffect& effect) { effect.Delete(); }),
      create_callback(std::move(create_callback_)),
      m_self(std::make_shared<BaseEffect*>(this)) {
    // Without a config no timer starts and `create_callback` is not called; a null parent leaves
    // the effect with no object and no renderers.
    if (!config) {
        if (parent) m_gameObject = &parent->GetGameObject();
        CollectRenderers();
        return;
    }
    std::weak_ptr<BaseEffect*> self = m_self;
    // Copied because `Release` resets `config`, while a late instance still needs its path to go
    // back to the pool.
    const std::string path = config->EffectPath;
    ResourcePool::Instance().GetInstanceAsync(path, [self, path](eng::GameObject* instance) {
        const std::shared_ptr<BaseEffect*> alive = self.lock();
        if (alive && *alive) {
            (*alive)->SetUp(instance);
        } else if (instance) {
            // Nobody wants it any more.
            ResourcePool::Instance().RecycleInstance(path, instance);
        }
    });
}

// `OnDestroyed` is left out because a derived class's part is already destroyed here, so its
// override could no longer run.
BaseEffect::~BaseEffect() {
    if (!m_deleted) Release();
}

void BaseEffect::SetUp(eng::GameObject* instance) {
    if (!instance) return;
    m_gameObject = instance;
    eng::Transform& node = instance->GetTransform();
    if (eng::Transform* parent = parent_trans.Get()) node.SetParent(parent, false);
    // A pooled instance may still carry the pose of its last use.
    node.SetLocalPosition(eng::Vector3{0.f, 0.f, 0.f});
    node.SetLocalRotation(eng::Quaternion::Identity());
    node.SetLocalScale(eng::Vector3{1.f, 1.f, 1.f});
    CollectRenderers();
    ApplySorting();
    if (!config->IsLoop && config->LiveTime > 0.f) {
        std::weak_ptr<BaseEffect*> self = m_self;
        timer = TimerManager::Instance().GetTimer(
            config->LiveTime,
            [self](eng::Object*) {
                const std::shared_ptr<BaseEffect*> alive = self.lock();
                if (alive && *alive && (*alive)->timer_action) (*alive)->timer_action(**alive);
            },
            nullptr, true);
        timer.Start();
    }
    // The callback may delete this effect; nothing after it touches the fields.
    if (create_callback) create_callback(instance);
}

void BaseEffect::CollectRenderers() {
    renderers.clear();
    eng::GameObject* go = m_gameObject.Get();
    if (!go) return;
    std::vector<eng::Renderer*> found;
    go->GetComponentsInChildren<eng::Renderer>(found, true);
    renderers.reserve(found.size());
    for (eng::Renderer* r : found) renderers.emplace_back(r);
}

// Writes only values that were set, so an effect without them keeps its template's sorting. The
// flags are needed because 0 is itself a valid order.
void BaseEffect::ApplySorting() {
    for (const eng::Ref<eng::Renderer>& ref : renderers) {
        eng::Renderer* r = ref.Get();
        if (!r) continue;
        if (m_layerSet) r->sortingLayerName = sortingLayerName;
        if (m_orderSet) r->sortingOrder = sortingOrder;
    }
}

void BaseEffect::SetSortingLayerName(const std::string& name) {
    sortingLayerName = name;
    m_layerSet = true;
    ApplySorting();
}

void BaseEffect::SetSortingOrder(int32_t order) {
    sortingOrder = order;
    m_orderSet = true;
    ApplySorting();
}

void BaseEffect::Delete() {
    if (m_deleted) return;
    OnDestroyed();
    Release();
}

void BaseEffect::Release() {
    m_deleted = true;
    // Writing null matters as well as dropping the pointer: the timer callback holds a locked copy
    // of the cell while `Delete` runs, and that copy must stop pointing here.
    if (m_self) *m_self = nullptr;
    m_self.reset();
    timer.Stop();
    timer = {};
    // Runs before `config` is reset, as the path is read from it. A node used without a config
    // belongs to the caller and is left alone.
    if (config) {
        if (eng::GameObject* go = m_gameObject.Get(); go && ResourcePool::HasInstance())
            ResourcePool::Instance().RecycleInstance(config->EffectPath, go);
    }
    m_gameObject.Reset();
    renderers.clear();
    parent_trans.Reset();
    config.reset();
    sortingLayerName.clear();
    sortingOrder = 0;
    m_layerSet = m_orderSet = false;
    timer_action = nullptr;
    create_callback = nullptr;
}

}  // namespace Korvane
