#pragma once
// A pool of objects of type T (a PoolObject). Objects are made by the user and handed to the
// pool with `Register`; `Spawn` hands out an unused one (null when all are in use, so the user
// makes and registers a new one), `Unspawn` takes it back. In a single-spawn pool an object is
// out to one user at a time; otherwise `Spawn` may hand out the same object again and it is
// unused once every spawn was matched by an unspawn. Unused objects over capacity, and unused
// objects older than the expire time, are released (PoolObject::Release, then destroyed).

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "framework/objectpool/ObjectPoolBase.h"
#include "framework/objectpool/PoolObject.h"

namespace fw {

template <class T>
class ObjectPool final : public ObjectPoolBase {
    static_assert(std::is_base_of_v<PoolObject, T>, "pooled objects derive from fw::PoolObject");

public:
    ObjectPool(std::string name, int capacity, bool singleSpawn = true)
        : ObjectPoolBase(std::move(name), capacity), m_singleSpawn(singleSpawn) {}
    ~ObjectPool() override { Shutdown(); }

    bool AllowMultiSpawn() const { return !m_singleSpawn; }
    int Count() const override { return static_cast<int>(m_entries.size()); }
    int CanReleaseCount() const override {
        return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.spawnCount == 0; }));
    }

    /// Adds a new object; `spawned` means the caller is already using it.
    T* Register(std::unique_ptr<T> object, bool spawned) {
        if (!object) {
            Log::Error("Object pool '{0}': can not register a null object.", Name());
            return nullptr;
        }
        T* raw = object.get();
        m_entries.push_back({std::move(object), spawned ? 1 : 0, Now()});
        if (spawned) raw->OnSpawn();
        return raw;
    }

    /// An object to use: an unused one (or, without single spawn, any); null when none.
    T* Spawn() {
        for (Entry& e : m_entries) {
            if (m_singleSpawn && e.spawnCount > 0) continue;
            ++e.spawnCount;
            e.lastUseTime = Now();
            e.object->OnSpawn();
            return e.object.get();
        }
        return nullptr;
    }
    bool CanSpawn() const {
        return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return !m_singleSpawn || e.spawnCount == 0; });
    }

    /// Takes `object` back; an object this pool does not hold, or one not spawned, is an error.
    void Unspawn(T* object) {
        Entry* e = Find(object);
        if (!e || e->spawnCount == 0) {
            Log::Error("Object pool '{0}': can not unspawn an object it did not spawn.", Name());
            return;
        }
        --e->spawnCount;
        e->lastUseTime = Now();
        e->object->OnUnspawn();
    }

    void Release() override {
        const float now = Now();
        // Most ticks release nothing: find that out without building the lists.
        if (Count() <= Capacity() && std::none_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
                return e.spawnCount == 0 && now - e.lastUseTime > ExpireTime();
            }))
            return;
        std::vector<std::size_t> unused;
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].spawnCount == 0) unused.push_back(i);
        std::stable_sort(unused.begin(), unused.end(),
                         [&](std::size_t a, std::size_t b) { return m_entries[a].lastUseTime < m_entries[b].lastUseTime; });
        int over = Count() - Capacity();
        std::vector<bool> release(m_entries.size(), false);
        for (std::size_t i : unused) {
            if (over > 0) {
                release[i] = true;
                --over;
            } else if (now - m_entries[i].lastUseTime > ExpireTime()) {
                release[i] = true;
            }
        }
        ReleaseWhere(release, false);
    }

    void ReleaseAllUnused() override {
        std::vector<bool> release(m_entries.size(), false);
        for (std::size_t i = 0; i < m_entries.size(); ++i) release[i] = m_entries[i].spawnCount == 0;
        ReleaseWhere(release, false);
    }

    void Shutdown() override {
        std::vector<Entry> entries = std::move(m_entries);
        m_entries.clear();
        for (Entry& e : entries) e.object->Release(true);
    }

private:
    struct Entry {
        std::unique_ptr<T> object;
        int spawnCount;
        float lastUseTime;
    };

    static float Now() { return eng::Time::UnscaledTime(); }

    Entry* Find(const T* object) {
        for (Entry& e : m_entries)
            if (e.object.get() == object) return &e;
        return nullptr;
    }

    void ReleaseWhere(const std::vector<bool>& release, bool isShutdown) {
        std::vector<std::unique_ptr<T>> gone;
        std::size_t keep = 0;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (release[i]) {
                gone.push_back(std::move(m_entries[i].object));
            } else {
                if (keep != i) m_entries[keep] = std::move(m_entries[i]);
                ++keep;
            }
        }
        m_entries.resize(keep);
        // After the list is consistent, so a Release hook may use the pool.
        for (auto& object : gone) object->Release(isShutdown);
    }

    bool m_singleSpawn;
    std::vector<Entry> m_entries;
};

}  // namespace fw
