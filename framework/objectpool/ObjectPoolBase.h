#pragma once
#include <limits>
#include <string>

namespace fw {

/// What the pool manager needs of every pool regardless of its object type.
class ObjectPoolBase {
public:
    ObjectPoolBase(std::string name, int capacity) : m_name(std::move(name)), m_capacity(capacity > 0 ? capacity : 0) {}
    virtual ~ObjectPoolBase() = default;
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    const std::string& Name() const { return m_name; }
    /// How many objects the pool keeps; unused objects beyond it are released.
    int Capacity() const { return m_capacity; }
    void SetCapacity(int capacity) { m_capacity = capacity > 0 ? capacity : 0; }
    /// Real seconds an unused object is kept before it is released (default: for ever).
    float ExpireTime() const { return m_expireTime; }
    void SetExpireTime(float seconds) { m_expireTime = seconds; }
    /// Real seconds between automatic releases (default 0: every framework update).
    float AutoReleaseInterval() const { return m_autoReleaseInterval; }
    void SetAutoReleaseInterval(float seconds) { m_autoReleaseInterval = seconds; }

    virtual int Count() const = 0;
    virtual int CanReleaseCount() const = 0;
    /// Releases unused objects over capacity (least recently used first) and expired ones.
    virtual void Release() = 0;
    virtual void ReleaseAllUnused() = 0;
    /// Releases every object, used or not (the pool is going away).
    virtual void Shutdown() = 0;

    /// Runs `Release` when the auto-release interval has passed.
    void Tick(float realElapseSeconds) {
        m_sinceRelease += realElapseSeconds;
        if (m_sinceRelease < m_autoReleaseInterval) return;
        m_sinceRelease = 0.f;
        Release();
    }

private:
    std::string m_name;
    int m_capacity;
    float m_expireTime = std::numeric_limits<float>::infinity();
    float m_autoReleaseInterval = 0.f;
    float m_sinceRelease = 0.f;
};

}  // namespace fw
