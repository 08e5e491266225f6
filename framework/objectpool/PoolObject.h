#pragma once
#include <any>
#include <string>

namespace fw {

/// Base of objects kept in an ObjectPool (the HP bars). The pool owns them; `Release` runs
/// once, just before the pool destroys one (when unused objects exceed the capacity or expire,
/// or when the pool goes away with isShutdown = true).
class PoolObject {
public:
    virtual ~PoolObject() = default;

    /// What this object stands for (the scene object it wraps, say); set by its creator.
    void Initialize(std::any target) { m_target = std::move(target); }
    const std::any& Target() const { return m_target; }

    /// Called when the pool hands the object out.
    virtual void OnSpawn() {}
    /// Called when the object goes back to the pool.
    virtual void OnUnspawn() {}
    /// Frees what the object holds (destroys its scene object if it is still alive).
    virtual void Release(bool isShutdown) = 0;

private:
    std::any m_target;
};

}  // namespace fw
