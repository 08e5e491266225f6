#pragma once
// A visual effect hung under a node: either a pooled instance of a configured template, or the
// node itself.
//
// How this works: with a config, the instance is asked of the resource pool at construction
// and set up when it arrives (under the parent node at zero pose and unit scale; a non-looping
// effect with a positive live time starts a one-shot timer that deletes it). Sorting layer and
// order apply to every renderer of the effect, inactive ones included; values set before the
// instance arrives are applied when it does. `Delete` gives a configured instance back to the
// pool; an instance arriving after `Delete` (or after this object is gone) goes straight back.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/core/Transform.h"
#include "game/runtime/EffectConfig.h"
#include "game/runtime/IDelete.h"
#include "game/runtime/TimerHandle.h"

namespace Korvane {

class BaseEffect : public IDelete {
public:
    using CreateCallback = std::function<void(eng::GameObject* instance)>;
    using TimerAction = std::function<void(BaseEffect& effect)>;

    /// With `config`, asks the pool for an instance of `EffectPath`, set up under `parent` and
    /// then passed to `create_callback` when it arrives (at once if the pool holds one).
    /// Without, `parent` itself is the effect.
    BaseEffect(eng::Transform* parent, std::optional<EffectConfig::Config> config, CreateCallback create_callback);
    /// Gives a configured instance back to the pool, as `Delete` does (without `OnDestroyed`).
    ~BaseEffect() override;
    BaseEffect(const BaseEffect&) = delete;
    BaseEffect& operator=(const BaseEffect&) = delete;

    /// Stores the layer name and sets it on every renderer of the effect.
    void SetSortingLayerName(const std::string& name);
    const std::string& GetSortingLayerName() const { return sortingLayerName; }
    /// Stores the order and sets it on every renderer of the effect.
    void SetSortingOrder(int32_t order);
    int32_t GetSortingOrder() const { return sortingOrder; }

    /// Ends the effect: `OnDestroyed`, the instance back to the pool (configured effects only),
    /// then every field dropped. Later calls do nothing.
    void Delete() override;

    /// The effect's scene object: null until a configured instance arrives, and after Delete.
    eng::GameObject* GetGameObject() const { return m_gameObject.Get(); }
    const std::vector<eng::Ref<eng::Renderer>>& GetRenderers() const { return renderers; }
    const std::optional<EffectConfig::Config>& GetConfig() const { return config; }
    bool IsDeleted() const { return m_deleted; }

protected:
    /// Runs first in `Delete`.
    virtual void OnDestroyed() {}

    std::vector<eng::Ref<eng::Renderer>> renderers;
    eng::Ref<eng::Transform> parent_trans;
    std::optional<EffectConfig::Config> config;
    std::string sortingLayerName;
    int32_t sortingOrder = 0;
    TimerHandle timer;
    TimerAction timer_action;
    CreateCallback create_callback;

private:
    void SetUp(eng::GameObject* instance);
    void CollectRenderers();
    void ApplySorting();
    void Release();

    // Shared with pending pool callbacks: null once this effect is deleted or gone.
    std::shared_ptr<BaseEffect*> m_self;
    eng::Ref<eng::GameObject> m_gameObject;
    bool m_layerSet = false;
    bool m_orderSet = false;
    bool m_deleted = false;
};

}  // namespace Korvane
