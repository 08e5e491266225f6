/*
 * Pools entity instances for one group, so a hidden entity can serve a later show of the same
 * asset and logic type. Register puts a new instance in already marked in use, Unspawn makes it
 * idle, and Spawn hands an idle match out again. Tick runs Release at intervals to drop idle
 * instances that are dead, expired or over capacity. All removals go through ReleaseWhere, which
 * passes ownership to the recycle hook.
 */
#include "framework/entity/EntityGroup.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/entity/Entity.h"

namespace fw {

namespace {
float Now() { return eng::Time::UnscaledTime(); }
}  // namespace

// A negative capacity becomes 0, which keeps nothing idle past a release.
EntityGroup::EntityGroup(EntityGroupSettings settings, eng::Transform* holder,
                         std::function<void(std::unique_ptr<Entity>)> recycle)
    : m_settings(std::move(settings)), m_holder(holder), m_recycle(std::move(recycle)) {
    if (m_settings.instanceCapacity < 0) m_settings.instanceCapacity = 0;
}

// Instances still pooled here are destroyed without the recycle hook; Shutdown is what sends them
// through it.
EntityGroup::~EntityGroup() = default;

int EntityGroup::IdleInstanceCount() const {
    return static_cast<int>(std::count_if(m_instances.begin(), m_instances.end(), [](const Instance& i) { return !i.inUse; }));
}

// Counts idle and in-use instances alike.
int EntityGroup::InstanceCountOf(std::string_view assetName, const std::type_info& logicType) const {
    return static_cast<int>(std::count_if(m_instances.begin(), m_instances.end(), [&](const Instance& i) {
        return i.entity->m_assetName == assetName && i.entity->m_logicType && *i.entity->m_logicType == logicType;
    }));
}

Entity* EntityGroup::Spawn(std::string_view assetName, const std::type_info& logicType) {
    for (Instance& i : m_instances) {
        if (i.inUse || i.entity->m_assetName != assetName || !i.entity->m_logicType || *i.entity->m_logicType != logicType)
            continue;
        // An idle instance whose objects were destroyed from outside is useless: skip it, the
        // next release drops it.
        if (!i.entity->Root() || !i.entity->Logic()) continue;
        i.inUse = true;
        i.lastUseTime = Now();
        return i.entity.get();
    }
    return nullptr;
}

// The returned pointer stays valid when the vector grows, since each entity is held by its own
// unique_ptr. An instance meant to wait idle needs an Unspawn afterwards.
Entity* EntityGroup::Register(std::unique_ptr<Entity> entity) {
    Entity* raw = entity.get();
    raw->m_group = this;
    m_instances.push_back({std::move(entity), true, Now()});
    // Release's scratch grows with the pool, here where an instance is made anyway: the
    // periodic release never allocates, even the first.
    m_idleBuffer.reserve(m_instances.capacity());
    m_releaseBuffer.reserve(m_instances.capacity());
    return raw;
}

void EntityGroup::Unspawn(Entity& entity) {
    for (Instance& i : m_instances)
        if (i.entity.get() == &entity) {
            i.inUse = false;
            // Expiry is measured from here, so time spent in use doesn't count.
            i.lastUseTime = Now();
            return;
        }
}

bool EntityGroup::Contains(const Entity* entity) const {
    return std::any_of(m_instances.begin(), m_instances.end(), [&](const Instance& i) { return i.entity.get() == entity; });
}

void EntityGroup::Tick(float realElapseSeconds) {
    m_sinceRelease += realElapseSeconds;
    if (m_sinceRelease < m_settings.instanceAutoReleaseInterval) return;
    // The remainder is dropped: with an interval of 5, a 12-second step gives one release, not
    // two.
    m_sinceRelease = 0.f;
    Release();
}

void EntityGroup::Release() {
    const float now = Now();
    // Member buffers, and a sort stable by index without stable_sort's scratch: a periodic
    // release that lets nothing go allocates nothing.
    std::vector<std::size_t>& idle = m_idleBuffer;
    idle.clear();
    for (std::size_t k = 0; k < m_instances.size(); ++k)
        if (!m_instances[k].inUse) idle.push_back(k);
    std::sort(idle.begin(), idle.end(), [&](std::size_t a, std::size_t b) {
        const float ta = m_instances[a].lastUseTime, tb = m_instances[b].lastUseTime;
        return ta < tb || (ta == tb && a < b);
    });
    // In-use instances count towards capacity but are never released here. With 10 instances, 4 of
    // them idle, and a capacity of 8, the two longest idle go; the other two go only if dead or
    // expired.
    int over = InstanceCount() - m_settings.instanceCapacity;
    std::vector<bool>& release = m_releaseBuffer;
    release.assign(m_instances.size(), false);
    for (std::size_t k : idle) {
        const Instance& i = m_instances[k];
        const bool dead = !i.entity->Root();
        if (dead || over > 0 || now - i.lastUseTime >= m_settings.instanceExpireTime) {
            release[k] = true;
            --over;
        }
    }
    ReleaseWhere(release);
}

void EntityGroup::ReleaseAllUnused() {
    std::vector<bool> release(m_instances.size(), false);
    for (std::size_t k = 0; k < m_instances.size(); ++k) release[k] = !m_instances[k].inUse;
    ReleaseWhere(release);
}

void EntityGroup::Shutdown() { ReleaseWhere(std::vector<bool>(m_instances.size(), true)); }

// Needs one flag per instance. Survivors keep their order: for A, B, C with only B flagged, C
// moves to slot 1 and the size becomes 2. Without a hook, the removed entities are destroyed on
// return.
void EntityGroup::ReleaseWhere(const std::vector<bool>& release) {
    std::vector<std::unique_ptr<Entity>> gone;
    std::size_t keep = 0;
    for (std::size_t k = 0; k < m_instances.size(); ++k) {
        if (release[k]) {
            gone.push_back(std::move(m_instances[k].entity));
        } else {
            if (keep != k) m_instances[keep] = std::move(m_instances[k]);
            ++keep;
        }
    }
    m_instances.resize(keep);
    // The pool is consistent before any recycle hook runs.
    for (auto& entity : gone)
        if (m_recycle) m_recycle(std::move(entity));
}

}  // namespace fw
