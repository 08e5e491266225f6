#pragma once
// The entity manager: everything placed in a stage is shown and hidden through it, by id, in
// named groups that pool their instances.
//
// How this works:
//   ShowEntity  records the request and returns. An idle instance of the same asset and logic
//               class in the group is reserved at once; otherwise the template is loaded through
//               the resource manager. In a later entity update (never inside the call) the
//               request completes: a new instance is made under the group's holder object, the
//               logic component is added when the template lacks it and OnInit runs (once per
//               instance); then OnShow(userData) runs and a ShowEntitySuccessEventArgs is queued
//               on the event pool, or a ShowEntityFailureEventArgs when the request failed.
//   PreloadEntities  makes idle instances ahead of their shows: each missing instance is a
//               template load that completes in a later framework update; the instance is
//               made under the group's holder, OnInit runs, and it waits in the pool inactive
//               (as after a hide) for a show of its asset and logic class to reuse it.
//   HideEntity  is synchronous: attached children are hidden first (recursively), then the
//               entity is detached from its parent, then OnHide runs (the object is deactivated
//               and its layer restored) and the instance goes back to its group's pool; a
//               HideEntityCompleteEventArgs is queued. Hiding an id that is still loading
//               cancels the show: no event follows.
//   Attach      parents the child's root under the parent's transform (world pose kept), then
//               child.OnAttachTo, then parent.OnAttached. Detach puts the root back under its
//               group, then child.OnDetachFrom, then parent.OnDetached.
// Each framework update (FrameworkUpdateOrder::Entities, after load completions and before the
// event drain) completes the ready shows in request order, then runs OnUpdate of the shown
// entities in show order, then lets each group's pool release idle instances.
//
// Groups come from the `entityGroups` field (scene configuration, read at Awake) or from
// `AddEntityGroup`. The manager needs a ResourceComponent (with its asset cache) for templates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/Referenceable.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityGroupSettings.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/EntityLogicType.h"

namespace eng {
class Asset;
class ComponentRegistry;
class Reflector;
class Transform;
}  // namespace eng

namespace fw {

class EntityComponent final : public FrameworkComponent {
public:
    EntityComponent();
    ~EntityComponent() override;

    /// Scene configuration: the groups made at Awake.
    std::vector<EntityGroupSettings> entityGroups;

    static void Reflect(eng::Reflector& r);

    int UpdateOrder() const override { return FrameworkUpdateOrder::Entities; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Awake() override;
    void OnDestroy() override;

    // Groups.
    /// Adds a group with its holder object; false (with an error) for an empty or taken name.
    bool AddEntityGroup(const EntityGroupSettings& settings);
    bool HasEntityGroup(std::string_view name) const { return GetEntityGroup(name) != nullptr; }
    EntityGroup* GetEntityGroup(std::string_view name) const;
    int EntityGroupCount() const { return static_cast<int>(m_groups.size()); }

    // Entities.
    /// Shown entities.
    int EntityCount() const { return static_cast<int>(m_shownOrder.size() - m_shownHoles); }
    bool HasEntity(int entityId) const { return m_entities.contains(entityId); }
    /// The shown entity with that id, or null (also while it is loading).
    Entity* GetEntity(int entityId) const;
    /// Shown entities in show order.
    const std::vector<Entity*>& GetAllLoadedEntities() const {
        CompactShownOrder();
        return m_shownOrder;
    }
    bool IsLoadingEntity(int entityId) const;
    std::vector<int> GetAllLoadingEntityIds() const;
    /// True when `entity` is an instance of this manager that is shown now.
    bool IsValidEntity(const Entity* entity) const;

    /// Shows an entity of `logicType` from the template `assetName` in `groupName`; completes
    /// in a later framework update. `priority` is the template's load priority. A taken or
    /// loading id, an unknown group or an invalid logic type fails (error logged, failure
    /// event queued).
    /// The names are copied into reused request records, so a steady stream of shows
    /// allocates nothing.
    void ShowEntity(int entityId, const EntityLogicType& logicType, std::string_view assetName,
                    std::string_view groupName, int priority = 0, UserData userData = {});
    template <class TLogic>
    void ShowEntity(int entityId, std::string_view assetName, std::string_view groupName, int priority = 0,
                    UserData userData = {}) {
        ShowEntity(entityId, EntityLogicType::Of<TLogic>(), assetName, groupName, priority, std::move(userData));
    }

    /// Fills `groupName`'s pool ahead of the shows: instances of `assetName` with `logicType`
    /// (shown, idle or still being preloaded) are made up to `count`, idle (see the class), so
    /// a later show of them instantiates nothing. An unknown group or an invalid logic type
    /// or asset name is an error; a template that fails to load is a warning.
    void PreloadEntities(const EntityLogicType& logicType, std::string_view assetName, std::string_view groupName,
                         int count);
    template <class TLogic>
    void PreloadEntities(std::string_view assetName, std::string_view groupName, int count) {
        PreloadEntities(EntityLogicType::Of<TLogic>(), assetName, groupName, count);
    }
    /// Preloaded instances still waiting for their template.
    int PreloadingCount() const { return static_cast<int>(m_preloading.size()); }

    /// Hides the shown entity (or cancels its loading show); an unknown id is a warning.
    void HideEntity(int entityId, UserData userData = {});
    void HideEntity(Entity* entity, UserData userData = {});
    /// Hides every shown entity, in show order (children go with their parents).
    void HideAllLoadedEntities(UserData userData = {});
    /// Cancels every show still in progress.
    void HideAllLoadingEntities();

    // Attachment.
    Entity* GetParentEntity(int childEntityId) const;
    std::vector<Entity*> GetChildEntities(int parentEntityId) const;
    /// Attaches `childEntityId` under the transform at `parentTransformPath` (slash path of
    /// direct children from the parent's root; empty: the root itself). A path that does not
    /// exist falls back to the root with a warning. A child attached elsewhere is detached
    /// first.
    void AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath = {},
                      UserData userData = {});
    void AttachEntity(Entity* child, Entity* parent, eng::Transform* parentTransform, UserData userData = {});
    void DetachEntity(int childEntityId, UserData userData = {});
    void DetachChildEntities(int parentEntityId, UserData userData = {});

private:
    struct PendingShow {
        uint64_t serial = 0;
        int entityId = 0;
        EntityLogicType logicType;
        std::string assetName;
        EntityGroup* group = nullptr;
        int priority = 0;
        UserData userData;
        float requestTime = 0.f;
        uint64_t requestUpdate = 0;  // m_updateCount when asked
        Entity* reused = nullptr;    // reserved idle instance
        eng::Asset* loaded = nullptr;
        bool ready = false;
        std::string error;
    };

    /// A preloaded instance whose template is on its way.
    struct Preloading {
        uint64_t serial = 0;
        EntityLogicType logicType;
        std::string assetName;
        EntityGroup* group = nullptr;
    };

    void CompletePreload(uint64_t serial, eng::Asset* asset);
    PendingShow* FindPending(uint64_t serial);
    PendingShow* FindPendingById(int entityId);
    void FailNow(int entityId, const EntityLogicType& logicType, std::string_view assetName,
                 std::string_view groupName, const std::string& message, const UserData& userData);
    /// Back to the spare records, its strings' capacity kept for the next show.
    void Retire(PendingShow&& pending);
    void CancelPending(PendingShow& pending);
    void CompleteShow(PendingShow& pending);
    Entity* MakeInstance(PendingShow& pending, std::string& error);
    void InternalHide(Entity& entity, bool isShutdown, const UserData& userData, bool fireEvent);
    void InternalDetach(Entity& child, const UserData& userData);
    void Recycle(std::unique_ptr<Entity> entity);
    eng::Transform* HolderOf(const Entity& entity) const;
    void CompactShownOrder() const;

    std::vector<std::unique_ptr<EntityGroup>> m_groups;
    std::unordered_map<int, Entity*> m_entities;  // shown, by id
    std::vector<std::unordered_map<int, Entity*>::node_type> m_spareNodes;  // from hides, reused by shows
    // Shown entities in show order, with their show serials (ascending); a hide leaves a hole
    // (null), found by its serial, and the holes are closed once per update or when asked for.
    mutable std::vector<Entity*> m_shownOrder;
    mutable std::vector<uint64_t> m_shownSerials;
    mutable std::size_t m_shownHoles = 0;
    mutable uint64_t m_compactions = 0;  // lets the update walk find its place again
    std::vector<PendingShow> m_pending;
    std::vector<Preloading> m_preloading;
    std::vector<PendingShow> m_spare;  // finished records, reused by ShowEntity
    std::vector<PendingShow> m_completing;  // the shows this update completes, in order
    std::size_t m_nextCompleting = 0;       // the first of them not yet completed
    // Recycled instances live until the next update, so a queued success event that still
    // points at one is delivered before it goes.
    std::vector<std::unique_ptr<Entity>> m_recycled;
    uint64_t m_nextPendingSerial = 1;
    uint64_t m_nextShowSerial = 1;
    uint64_t m_updateCount = 0;
};

/// Registers this library's components for scenes ("EntityComponent", "EntityLogic").
void RegisterEntityComponents(eng::ComponentRegistry& registry);

}  // namespace fw
