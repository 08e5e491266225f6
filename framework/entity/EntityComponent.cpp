/*
 * Shows, hides, preloads and attaches pooled entities, finishing shows in OnFrameworkUpdate
 * instead of inside ShowEntity. ShowEntity reserves an idle instance or starts a template load and
 * queues a record in m_pending; an update moves ready records to m_completing, and CompleteShow
 * enters the entity in m_entities and in the parallel lists m_shownOrder and m_shownSerials.
 * InternalHide undoes this and returns the instance to its group, whose callback leads to Recycle.
 * Logic hooks run in the middle of these steps and may call back in, so loops work by id, serial
 * or index and check state again.
 */
#include "framework/entity/EntityComponent.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/event/EventComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "framework/event/ShowEntityFailureEventArgs.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"

namespace fw {

EntityComponent::EntityComponent() = default;

EntityComponent::~EntityComponent() = default;

void EntityComponent::Reflect(eng::Reflector& r) { r.Field("entityGroups", &EntityComponent::entityGroups); }

void EntityComponent::Awake() {
    for (const EntityGroupSettings& settings : entityGroups) AddEntityGroup(settings);
}

bool EntityComponent::AddEntityGroup(const EntityGroupSettings& settings) {
    if (settings.name.empty()) {
        Log::Error("Entity group name is invalid.");
        return false;
    }
    if (HasEntityGroup(settings.name)) {
        Log::Error("Entity group '{0}' is already exist.", settings.name);
        return false;
    }
    // The holder object sits under this component and is the parent for the group's instances.
    // Groups are kept by unique_ptr because entities and pending records store raw group pointers,
    // which must survive growth of m_groups.
    eng::GameObject* holder = eng::GameObject::Create(Log::Format("Entity Group - {0}", settings.name), &GetTransform());
    m_groups.push_back(std::make_unique<EntityGroup>(settings, &holder->GetTransform(), [this](std::unique_ptr<Entity> e) { Recycle(std::move(e)); }));
    return true;
}

EntityGroup* EntityComponent::GetEntityGroup(std::string_view name) const {
    for (const auto& group : m_groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

Entity* EntityComponent::GetEntity(int entityId) const {
    auto it = m_entities.find(entityId);
    return it == m_entities.end() ? nullptr : it->second;
}

bool EntityComponent::IsLoadingEntity(int entityId) const {
    // A serial of 0 marks a show cancelled in place within m_completing. Entries before
    // m_nextCompleting have already been taken up, so they no longer count as loading.
    const auto same = [&](const PendingShow& p) { return p.serial != 0 && p.entityId == entityId; };
    return std::any_of(m_pending.begin(), m_pending.end(), same) ||
           std::any_of(m_completing.begin() + static_cast<std::ptrdiff_t>(m_nextCompleting), m_completing.end(), same);
}

std::vector<int> EntityComponent::GetAllLoadingEntityIds() const {
    std::vector<int> ids;
    for (std::size_t i = m_nextCompleting; i < m_completing.size(); ++i)
        if (m_completing[i].serial != 0) ids.push_back(m_completing[i].entityId);
    for (const PendingShow& p : m_pending) ids.push_back(p.entityId);
    return ids;
}

bool EntityComponent::IsValidEntity(const Entity* entity) const {
    // Checking that the id maps back to this very pointer rejects an entity that is not the one
    // registered under its id. The pointer is read first, so it must still refer to a living
    // record.
    return entity && entity->m_shown && GetEntity(entity->m_id) == entity;
}

EntityComponent::PendingShow* EntityComponent::FindPending(uint64_t serial) {
    for (PendingShow& p : m_pending)
        if (p.serial == serial) return &p;
    return nullptr;
}

EntityComponent::PendingShow* EntityComponent::FindPendingById(int entityId) {
    for (PendingShow& p : m_pending)
        if (p.entityId == entityId) return &p;
    return nullptr;
}

void EntityComponent::FailNow(int entityId, const EntityLogicType& logicType, std::string_view assetName,
                              std::string_view groupName, const std::string& message, const UserData& userData) {
    // Requests refused up front are reported at once and never enter m_pending, unlike load
    // failures, which wait for an update.
    Log::Error("{0}", message);
    EventComponent::FireIfPresent(this, ShowEntityFailureEventArgs::Create(entityId, logicType.Type(), assetName, groupName, message, userData));
}

void EntityComponent::Retire(PendingShow&& pending) {
    // A spare record may lie idle for long, so it must not keep the caller's data alive or carry
    // pointers and an error into its next use.
    pending.userData.reset();
    pending.reused = nullptr;
    pending.loaded = nullptr;
    pending.error.clear();
    m_spare.push_back(std::move(pending));
}

void EntityComponent::ShowEntity(int entityId, const EntityLogicType& logicType, std::string_view assetName,
                                 std::string_view groupName, int priority, UserData userData) {
    if (!logicType.IsValid())
        return FailNow(entityId, logicType, assetName, groupName, Log::Format("Entity logic type of entity '{0}' is invalid.", entityId), userData);
    if (assetName.empty())
        return FailNow(entityId, logicType, assetName, groupName, Log::Format("Entity asset name of entity '{0}' is invalid.", entityId), userData);
    if (HasEntity(entityId))
        return FailNow(entityId, logicType, assetName, groupName, Log::Format("Entity id '{0}' is already exist.", entityId), userData);
    if (IsLoadingEntity(entityId))
        return FailNow(entityId, logicType, assetName, groupName, Log::Format("Entity '{0}' is already being loaded.", entityId), userData);
    EntityGroup* group = GetEntityGroup(groupName);
    if (!group)
        return FailNow(entityId, logicType, assetName, groupName, Log::Format("Entity group '{0}' is not exist.", groupName), userData);

    PendingShow pending;
    // Reusing a retired record saves building its strings anew. The error and loaded fields are
    // not set below; they rely on Retire having cleared them.
    if (!m_spare.empty()) {
        pending = std::move(m_spare.back());
        m_spare.pop_back();
    }
    pending.serial = m_nextPendingSerial++;
    pending.entityId = entityId;
    pending.logicType = logicType;
    pending.assetName.assign(assetName);
    pending.ready = false;
    pending.group = group;
    pending.priority = priority;
    pending.userData = std::move(userData);
    pending.requestTime = eng::Time::UnscaledTime();
    pending.requestUpdate = m_updateCount;
    // The idle instance is reserved now, not at completion, so another show queued meanwhile can
    // not take it. CancelPending has to hand it back if the show is called off.
    pending.reused = group->Spawn(pending.assetName, *logicType.Type());
    pending.ready = pending.reused != nullptr;
    const uint64_t serial = pending.serial;
    // Queued before the load starts, because the callbacks find the record by serial and would
    // miss it if the load finished inside LoadAsset. They capture the serial and not a pointer,
    // since m_pending may reallocate or shift.
    m_pending.push_back(std::move(pending));
    if (m_pending.back().ready) return;
    const std::string name(assetName);

    ResourceComponent* resource = Registry::Get<ResourceComponent>();
    if (!resource) {
        // A missing resource component is stored as a finished load with an error, so the failure
        // event comes from CompleteShow in an update, as for a failed load.
        m_pending.back().ready = true;
        m_pending.back().error = Log::Format("Can not load entity asset '{0}': the resource component is missing.", name);
        return;
    }
    eng::Ref<EntityComponent> self(this);
    LoadAssetCallbacks callbacks;
    // The weak reference covers a component destroyed during the load, and the lookup by serial
    // covers a cancelled show. In both cases nobody will take the asset, so its reference is given
    // back here.
    callbacks.success = [self, serial](const std::string&, eng::Asset* asset, float, const UserData&) {
        PendingShow* p = self ? self->FindPending(serial) : nullptr;
        if (!p) return ResourceComponent::ReleaseIfPresent(asset);  // cancelled meanwhile
        p->loaded = asset;
        p->ready = true;
    };
    callbacks.failure = [self, serial](const std::string&, LoadResourceStatus, const std::string& message, const UserData&) {
        if (PendingShow* p = self ? self->FindPending(serial) : nullptr) {
            p->error = message;
            p->ready = true;
        }
    };
    resource->LoadAsset(name, typeid(eng::Template), priority, std::move(callbacks));
}

void EntityComponent::PreloadEntities(const EntityLogicType& logicType, std::string_view assetName,
                                      std::string_view groupName, int count) {
    EntityGroup* group = GetEntityGroup(groupName);
    if (!logicType.IsValid() || assetName.empty() || !group) {
        Log::Error("Can not preload entity asset '{0}' in group '{1}': {2}.", assetName, groupName,
                   !group ? "no such group" : "the logic type or asset name is invalid");
        return;
    }
    ResourceComponent* resource = Registry::Get<ResourceComponent>();
    if (!resource) {
        Log::Error("Can not preload entity asset '{0}': the resource component is missing.", assetName);
        return;
    }
    // The count is a target for the total, not a number to add. With count 5, two instances in the
    // group and one load in flight, have reaches 3 and two more loads start.
    int have = group->InstanceCountOf(assetName, *logicType.Type());
    for (const Preloading& p : m_preloading)
        if (p.group == group && p.assetName == assetName && *p.logicType.Type() == *logicType.Type()) ++have;
    eng::Ref<EntityComponent> self(this);
    for (; have < count; ++have) {
        const uint64_t serial = m_nextPendingSerial++;
        // Each wanted instance gets its own load, because each instance keeps one resource
        // reference of its own. The entry goes in before the load so that CompletePreload can find
        // it.
        m_preloading.push_back({serial, logicType, std::string(assetName), group});
        LoadAssetCallbacks callbacks;
        callbacks.success = [self, serial](const std::string&, eng::Asset* asset, float, const UserData&) {
            if (self) return self->CompletePreload(serial, asset);
            ResourceComponent::ReleaseIfPresent(asset);
        };
        callbacks.failure = [self, serial](const std::string&, LoadResourceStatus, const std::string&, const UserData&) {
            if (self) self->CompletePreload(serial, nullptr);  // the load already warned
        };
        resource->LoadAsset(std::string(assetName), typeid(eng::Template), 0, std::move(callbacks));
    }
}

void EntityComponent::CompletePreload(uint64_t serial, eng::Asset* asset) {
    auto it = std::find_if(m_preloading.begin(), m_preloading.end(), [&](const Preloading& p) { return p.serial == serial; });
    if (it == m_preloading.end()) return ResourceComponent::ReleaseIfPresent(asset);
    // A temporary record lets preloading share MakeInstance with shows. It has no user data, so
    // OnInit receives an empty value for a preloaded instance.
    PendingShow made;
    made.logicType = it->logicType;
    made.assetName = std::move(it->assetName);
    made.group = it->group;
    made.loaded = asset;
    // Removed before MakeInstance, whose OnInit hook might preload more and reallocate
    // m_preloading. From then on the instance is counted by the group and no longer as a load in
    // flight.
    m_preloading.erase(it);
    if (!asset) return;
    std::string error;
    Entity* entity = MakeInstance(made, error);
    ResourceComponent::ReleaseIfPresent(made.loaded);  // set only when no instance took it
    if (!entity) {
        Log::Warning("Preload entity failure, asset name '{0}', error message '{1}'.", made.assetName, error);
        return;
    }
    // Idle and out of sight, as a hidden instance waits: the show that reuses it turns it on.
    made.group->Unspawn(*entity);
    entity->Root()->SetActive(false);
}

void EntityComponent::OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    ++m_updateCount;
    // Recycled records are freed here and not in Recycle, so code that still uses an Entity
    // reference after Unspawn, as InternalHide does, reads a living object.
    m_recycled.clear();

    // Shows asked before this update whose instance is at hand, in request order, move to
    // m_completing in one stable pass. Shows asked by the hooks below wait for the next update;
    // a hook that hides one still waiting here cancels it in place (serial 0).
    m_completing.clear();
    // Records that stay slide down over the gaps. With A waiting, B ready and C waiting, B moves
    // out, C moves to slot 1 and the resize to 2 drops the emptied tail. The test against i avoids
    // moving a record onto itself.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        PendingShow& p = m_pending[i];
        if (p.ready && p.requestUpdate < m_updateCount) {
            m_completing.push_back(std::move(p));
            continue;
        }
        if (kept != i) m_pending[kept] = std::move(p);
        ++kept;
    }
    m_pending.resize(kept);
    for (m_nextCompleting = 0; m_nextCompleting < m_completing.size();) {
        // The index advances before the show runs, so a hook that hides or queries loading
        // entities sees just those still waiting. Hooks queue new shows in m_pending and leave the
        // size of m_completing alone, which keeps this reference valid.
        PendingShow& pending = m_completing[m_nextCompleting++];
        if (pending.serial == 0) continue;
        CompleteShow(pending);
        Retire(std::move(pending));
    }
    m_completing.clear();
    m_nextCompleting = 0;

    // Straight down the show order: an entity hidden meanwhile is a hole, one shown by a hook
    // (also one hidden and shown again) has a later serial and waits for the next update. When
    // a hook closes the holes, the walk picks up after the last serial it ran.
    CompactShownOrder();
    // Taken after the shows above completed, so an entity shown in this update already lies below
    // the bound and can get its first OnUpdate now.
    const uint64_t firstLater = m_nextShowSerial;
    for (std::size_t i = 0; i < m_shownOrder.size();) {
        Entity* e = m_shownOrder[i];
        const uint64_t serial = m_shownSerials[i];
        if (serial >= firstLater) break;
        ++i;
        if (!e) continue;
        const uint64_t compactions = m_compactions;
        if (EntityLogic* logic = e->Logic(); logic && logic->Available()) logic->OnUpdate(elapseSeconds, realElapseSeconds);
        // Compaction shifts the positions, but the serials still ascend, so the walk resumes at
        // the first serial above the one just run. If 3, 5, 8 shrinks to 5, 8 while 5 runs, the
        // search gives position 1; if 5 went too, it gives 0. Both lead to 8.
        if (compactions != m_compactions)
            i = static_cast<std::size_t>(std::upper_bound(m_shownSerials.begin(), m_shownSerials.end(), serial) - m_shownSerials.begin());
    }

    // Indexing is used because a tick that recycles an instance runs OnRecycle, and a hook that
    // adds a group would invalidate iterators into m_groups.
    for (std::size_t i = 0; i < m_groups.size(); ++i) m_groups[i]->Tick(realElapseSeconds);
}

// Builds an instance from the loaded template and registers it with the group. On null, error is
// set and pending.loaded still holds the asset reference, which both callers then release; on
// success that reference has passed to the instance.
Entity* EntityComponent::MakeInstance(PendingShow& pending, std::string& error) {
    auto* tmpl = dynamic_cast<eng::Template*>(pending.loaded);
    if (!tmpl) {
        error = Log::Format("Entity asset '{0}' is not a template.", pending.assetName);
        return nullptr;
    }
    eng::Transform* holder = pending.group->Holder();
    if (!holder) {
        error = Log::Format("Entity group '{0}' has lost its holder object.", pending.group->Name());
        return nullptr;
    }
    eng::GameObject* root = tmpl->Instantiate(holder);
    if (!root) {
        error = Log::Format("Entity asset '{0}' could not be instantiated.", pending.assetName);
        return nullptr;
    }
    // A logic component already on the template is preferred; a new one is added only when none is
    // found.
    EntityLogic* logic = pending.logicType.FindOn(*root);
    if (!logic) logic = pending.logicType.AddTo(*root);
    if (!logic) {
        eng::Object::Destroy(root);
        error = Log::Format("Entity logic type '{0}' can not be added to entity asset '{1}'.", pending.logicType.Name(),
                            pending.assetName);
        return nullptr;
    }
    std::unique_ptr<Entity> made(new Entity());
    made->m_id = pending.entityId;
    made->m_assetName = pending.assetName;
    made->m_root = root;
    made->m_logic = logic;
    made->m_logicType = pending.logicType.Type();
    made->m_template = pending.loaded;
    pending.loaded = nullptr;  // the instance holds the reference now
    Entity* entity = pending.group->Register(std::move(made));
    // The logic is linked to its entity before OnInit, so the hook can reach it. Registration has
    // also happened by then, so the group owns the record while the hook runs.
    logic->m_entity = entity;
    logic->OnInit(pending.userData);
    return entity;
}

void EntityComponent::CompleteShow(PendingShow& pending) {
    std::string error = pending.error;
    Entity* entity = nullptr;
    if (error.empty()) {
        if (pending.reused) {
            entity = pending.reused;
            // Something outside the pool may have destroyed the object or its logic while the
            // instance was idle or reserved. The instance is handed back to the group and the show
            // fails; no fresh load is tried in its place.
            if (!entity->Root() || !entity->Logic()) {
                pending.group->Unspawn(*entity);
                entity = nullptr;
                error = Log::Format("The pooled instance of entity asset '{0}' was destroyed.", pending.assetName);
            }
        } else {
            entity = MakeInstance(pending, error);
        }
    }
    ResourceComponent::ReleaseIfPresent(pending.loaded);  // set only when no instance took it
    if (!entity) {
        Log::Warning("Show entity '{0}' failure, asset name '{1}', error message '{2}'.", pending.entityId, pending.assetName, error);
        EventComponent::FireIfPresent(this, ShowEntityFailureEventArgs::Create(pending.entityId, pending.logicType.Type(), pending.assetName,
                                                      pending.group->Name(), error, pending.userData));
        return;
    }
    // A reused instance still carries the id of its previous show, or the default one from a
    // preload. The new serial tells this show apart from earlier ones of the same instance.
    entity->m_id = pending.entityId;
    entity->m_shown = true;
    entity->m_showSerial = m_nextShowSerial++;
    if (!m_spareNodes.empty()) {  // a map node from an earlier hide: no allocation
        auto node = std::move(m_spareNodes.back());
        m_spareNodes.pop_back();
        // The extracted node can be given a new key before it is inserted again, which an element
        // inside the map does not allow.
        node.key() = entity->m_id;
        node.mapped() = entity;
        m_entities.insert(std::move(node));
    } else {
        m_entities[entity->m_id] = entity;
    }
    // Both lists grow together and serials only rise, so m_shownSerials stays sorted, as the
    // binary searches in InternalHide and OnFrameworkUpdate require.
    m_shownOrder.push_back(entity);
    m_shownSerials.push_back(entity->m_showSerial);
    // The entity is fully registered by now, so OnShow can look it up by id, attach it or hide it.
    // The success event is fired after the hook returns.
    entity->Logic()->OnShow(pending.userData);
    EventComponent::FireIfPresent(this, ShowEntitySuccessEventArgs::Create(entity->m_id, entity->Logic(), pending.logicType.Type(),
                                                  eng::Time::UnscaledTime() - pending.requestTime, pending.userData));
}

void EntityComponent::CancelPending(PendingShow& pending) {
    // A pending show holds either a reserved instance or a loaded asset, or neither while its load
    // is running. A running load is not stopped; its callback later finds no record and releases
    // the asset.
    if (pending.reused) pending.group->Unspawn(*pending.reused);
    ResourceComponent::ReleaseIfPresent(pending.loaded);
    pending.reused = nullptr;
    pending.loaded = nullptr;
}

void EntityComponent::HideEntity(int entityId, UserData userData) {
    // The id is sought among shown entities first, then in m_pending, then among the shows of the
    // current update that have not run yet.
    if (Entity* entity = GetEntity(entityId)) return InternalHide(*entity, false, userData, true);
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingShow& p) { return p.entityId == entityId; });
    if (it != m_pending.end()) {
        CancelPending(*it);
        PendingShow cancelled = std::move(*it);
        m_pending.erase(it);
        Retire(std::move(cancelled));
        return;
    }
    for (std::size_t i = m_nextCompleting; i < m_completing.size(); ++i) {
        PendingShow& waiting = m_completing[i];
        if (waiting.serial == 0 || waiting.entityId != entityId) continue;
        CancelPending(waiting);
        Retire(std::move(waiting));
        // Moving the record out leaves its integer serial behind, so it is zeroed to mark the slot
        // as cancelled. The slot itself stays, because the completion loop is walking this vector
        // by index.
        waiting.serial = 0;
        return;
    }
    Log::Warning("Can not find entity '{0}'.", entityId);
}

void EntityComponent::HideEntity(Entity* entity, UserData userData) {
    if (!IsValidEntity(entity)) {
        Log::Warning("Entity is invalid (not shown by this entity manager).");
        return;
    }
    InternalHide(*entity, false, userData, true);
}

// Closes the holes left by hides while keeping the order and the pairing of both lists. It is
// called at chosen points instead of on each hide, and the raised m_compactions count tells a
// running update walk that its position is stale.
void EntityComponent::CompactShownOrder() const {
    if (m_shownHoles == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_shownOrder.size(); ++i) {
        if (!m_shownOrder[i]) continue;
        m_shownOrder[kept] = m_shownOrder[i];
        m_shownSerials[kept] = m_shownSerials[i];
        ++kept;
    }
    m_shownOrder.resize(kept);
    m_shownSerials.resize(kept);
    m_shownHoles = 0;
    ++m_compactions;
}

void EntityComponent::HideAllLoadedEntities(UserData userData) {
    CompactShownOrder();
    // Ids are copied first because hiding a parent also hides its children, and hooks may hide
    // others. The lookup in the loop skips those already gone; entities that hooks show under
    // other ids are left alone.
    std::vector<int> ids;
    for (const Entity* e : m_shownOrder) ids.push_back(e->m_id);
    for (int id : ids)
        if (Entity* e = GetEntity(id)) InternalHide(*e, false, userData, true);
}

void EntityComponent::HideAllLoadingEntities() {
    // The records leave m_pending before any is cancelled, so callbacks of loads still running no
    // longer find them. Shows already moved to m_completing are marked with serial 0 instead,
    // since the update may be iterating over them.
    std::vector<PendingShow> cancelled = std::move(m_pending);
    m_pending.clear();
    for (PendingShow& p : cancelled) CancelPending(p);
    for (std::size_t i = m_nextCompleting; i < m_completing.size(); ++i) {
        if (m_completing[i].serial == 0) continue;
        CancelPending(m_completing[i]);
        m_completing[i].serial = 0;
    }
}

// Hides an entity together with everything attached to it. With C on B on A, hiding A runs OnHide
// for C, then B, then A. A child leaves its parent just before its own OnHide, so every pass of
// the loop shortens m_children and the loop ends.
void EntityComponent::InternalHide(Entity& entity, bool isShutdown, const UserData& userData, bool fireEvent) {
    if (!entity.m_shown || entity.m_hiding) return;  // a hook asked to hide it again
    entity.m_hiding = true;
    // Children first, each with its own children; a hook may detach some meanwhile.
    while (!entity.m_children.empty()) {
        Entity* child = entity.m_children.front();
        if (child->m_hiding || !child->m_shown) {
            InternalDetach(*child, userData);  // already on its way out
            continue;
        }
        InternalHide(*child, isShutdown, userData, fireEvent);
    }
    if (entity.m_parent) InternalDetach(entity, userData);
    // The entity still counts as shown and is still in m_entities here, so OnHide can look it up.
    // The m_hiding flag makes a second hide request from the hook return at once.
    if (EntityLogic* logic = entity.Logic()) logic->OnHide(isShutdown, userData);

    entity.m_shown = false;
    entity.m_hiding = false;
    // The map node is kept for a later show instead of being freed.
    if (auto node = m_entities.extract(entity.m_id)) m_spareNodes.push_back(std::move(node));
    const auto at = std::lower_bound(m_shownSerials.begin(), m_shownSerials.end(), entity.m_showSerial);
    if (at != m_shownSerials.end() && *at == entity.m_showSerial) {
        // The slot is nulled, not erased, so positions hold for an update walk that may be
        // running. Its serial stays in place, which keeps the list sorted for later searches.
        m_shownOrder[static_cast<std::size_t>(at - m_shownSerials.begin())] = nullptr;
        ++m_shownHoles;
    }
    // Returned to the pool only after it has left the lookup structures, so no id leads to an
    // instance that another show could reserve. The event below still reads the record.
    entity.m_group->Unspawn(entity);
    if (fireEvent)
        EventComponent::FireIfPresent(this, HideEntityCompleteEventArgs::Create(entity.m_id, entity.m_assetName, entity.m_group->Name(), userData));
}

Entity* EntityComponent::GetParentEntity(int childEntityId) const {
    const Entity* child = GetEntity(childEntityId);
    return child ? child->m_parent : nullptr;
}

std::vector<Entity*> EntityComponent::GetChildEntities(int parentEntityId) const {
    const Entity* parent = GetEntity(parentEntityId);
    // Returns a copy, so the caller can attach or detach while going through it.
    return parent ? parent->m_children : std::vector<Entity*>{};
}

void EntityComponent::AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                                   UserData userData) {
    Entity* child = GetEntity(childEntityId);
    if (!child) {
        Log::Error("Can not find child entity '{0}'.", childEntityId);
        return;
    }
    Entity* parent = GetEntity(parentEntityId);
    if (!parent) {
        Log::Error("Can not find parent entity '{0}'.", parentEntityId);
        return;
    }
    eng::GameObject* parentRoot = parent->Root();
    if (!parentRoot) {
        Log::Error("Parent entity '{0}' has no object.", parentEntityId);
        return;
    }
    eng::Transform* parentTransform = &parentRoot->GetTransform();
    if (!parentTransformPath.empty()) {
        if (eng::Transform* found = parentTransform->Find(parentTransformPath)) {
            parentTransform = found;
        } else {
            Log::Warning("Can not find transform path '{0}' on parent entity '{1}'; attached to its root.",
                         parentTransformPath, parentEntityId);
        }
    }
    AttachEntity(child, parent, parentTransform, std::move(userData));
}

void EntityComponent::AttachEntity(Entity* child, Entity* parent, eng::Transform* parentTransform, UserData userData) {
    if (!IsValidEntity(child) || !IsValidEntity(parent)) {
        Log::Error("Can not attach: the child or the parent entity is not shown.");
        return;
    }
    if (child == parent) {
        Log::Error("Can not attach entity '{0}' to itself.", child->m_id);
        return;
    }
    // Climbs from the new parent to the top. With C on B on A, attaching A to C visits C, B, A and
    // finds the child, so it is refused; such a ring would make this walk, and others along
    // m_parent, endless.
    for (const Entity* e = parent; e; e = e->m_parent)
        if (e == child) {
            Log::Error("Can not attach entity '{0}' under its own child entity '{1}'.", child->m_id, parent->m_id);
            return;
        }
    eng::GameObject* childRoot = child->Root();
    eng::GameObject* parentRoot = parent->Root();
    if (!childRoot || !parentRoot) {
        Log::Error("Can not attach entity '{0}' to '{1}': an object is gone.", child->m_id, parent->m_id);
        return;
    }
    // The attachment point must be the parent's root or lie beneath it; a null or foreign
    // transform falls back to the root with a warning instead of failing.
    if (!parentTransform || (parentTransform != &parentRoot->GetTransform() && !parentTransform->IsChildOf(parentRoot->GetTransform()))) {
        Log::Warning("Parent transform is not part of parent entity '{0}'; attached to its root.", parent->m_id);
        parentTransform = &parentRoot->GetTransform();
    }
    // A child has at most one parent, so the old link is cut first and its detach hooks run before
    // the attach hooks.
    if (child->m_parent) InternalDetach(*child, userData);

    child->m_parent = parent;
    parent->m_children.push_back(child);
    childRoot->GetTransform().SetParent(parentTransform, true);
    // Links and transform are in place before either hook runs, and the child is told before the
    // parent.
    if (EntityLogic* logic = child->Logic()) logic->OnAttachTo(parent->Logic(), parentTransform, userData);
    if (EntityLogic* logic = parent->Logic()) logic->OnAttached(child->Logic(), parentTransform, userData);
}

void EntityComponent::DetachEntity(int childEntityId, UserData userData) {
    Entity* child = GetEntity(childEntityId);
    if (!child) {
        Log::Warning("Can not find child entity '{0}'.", childEntityId);
        return;
    }
    InternalDetach(*child, userData);
}

// Releases the direct children and leaves their own children attached to them. Taking the front
// anew on each pass tolerates hooks that change the list.
void EntityComponent::DetachChildEntities(int parentEntityId, UserData userData) {
    Entity* parent = GetEntity(parentEntityId);
    if (!parent) {
        Log::Warning("Can not find parent entity '{0}'.", parentEntityId);
        return;
    }
    while (!parent->m_children.empty()) InternalDetach(*parent->m_children.front(), userData);
}

void EntityComponent::InternalDetach(Entity& child, const UserData& userData) {
    Entity* parent = child.m_parent;
    if (!parent) return;
    // Both links are cut before the hooks run, so a hook sees the child as free and may attach it
    // elsewhere. The local parent pointer keeps the former parent reachable for the two calls
    // below.
    std::erase(parent->m_children, &child);
    child.m_parent = nullptr;
    // The object goes back under its group's holder, so destroying the former parent's object
    // later does not take the child along.
    if (eng::GameObject* root = child.Root()) root->GetTransform().SetParent(HolderOf(child), true);
    if (EntityLogic* logic = child.Logic()) logic->OnDetachFrom(parent->Logic(), userData);
    if (EntityLogic* logic = parent->Logic()) logic->OnDetached(child.Logic(), userData);
}

eng::Transform* EntityComponent::HolderOf(const Entity& entity) const {
    return entity.m_group ? entity.m_group->Holder() : nullptr;
}

void EntityComponent::Recycle(std::unique_ptr<Entity> entity) {
    if (EntityLogic* logic = entity->Logic()) {
        // The hook runs while the logic can still reach its entity; the link is cleared afterwards
        // because the record is about to go away.
        logic->OnRecycle();
        logic->m_entity = nullptr;
    }
    if (eng::GameObject* root = entity->Root()) eng::Object::Destroy(root);
    // Gives back the single template reference that MakeInstance passed to this instance.
    ResourceComponent::ReleaseIfPresent(entity->m_template.Get());
    entity->m_template.Reset();
    // Parked instead of freed, since the caller may be inside a method that still uses the record.
    m_recycled.push_back(std::move(entity));
}

void EntityComponent::OnDestroy() {
    // Shutting down: cancel what is loading, hide what is shown (isShutdown, no events), then
    // every instance is recycled.
    HideAllLoadingEntities();
    CompactShownOrder();
    // Hiding a parent takes its children with it, so ids are collected first and looked up again,
    // as in HideAllLoadedEntities.
    std::vector<int> ids;
    for (const Entity* e : m_shownOrder) ids.push_back(e->m_id);
    for (int id : ids)
        if (Entity* e = GetEntity(id)) InternalHide(*e, true, {}, false);
    // Groups go last, because cancelling and hiding both return instances to them. Records that
    // Recycle parks during the shutdown are freed by the final clear.
    for (auto& group : m_groups) group->Shutdown();
    m_groups.clear();
    m_recycled.clear();
}

void RegisterEntityComponents(eng::ComponentRegistry& registry) {
    registry.Register<EntityLogic>("EntityLogic");
    registry.Register<EntityComponent>("EntityComponent");
}

}  // namespace fw
