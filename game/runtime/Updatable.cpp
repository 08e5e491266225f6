/*
 * Registers the tick methods selected by the m_hooks bits with UpdateManager and unregisters them
 * again. The delegates are kept as members because removal needs the one that was added, and an
 * empty one means that hook is not registered.
 */
#include "game/runtime/Updatable.h"

#include "game/runtime/UpdateManager.h"

namespace Korvane {

// The delegates point at this object, so they must leave the manager before it is gone.
Updatable::~Updatable() { RemoveUpdate(); }

void Updatable::AddUpdate() {
    UpdateManager& manager = UpdateManager::Instance();
    // Clears the delegates without unregistering them, so RemoveUpdate has to run first, as
    // InitUpdate and EnableUpdate do.
    m_updateHandle = {};
    m_lateUpdateHandle = {};
    m_fixedUpdateHandle = {};
    if (m_hooks & FrameTickHook) {
        m_updateHandle = eng::Delegate<void()>(this, &Updatable::FrameTick);
        manager.AddUpdate(m_updateHandle);
    }
    if (m_hooks & LateFrameTickHook) {
        m_lateUpdateHandle = eng::Delegate<void()>(this, &Updatable::LateFrameTick);
        manager.AddLateUpdate(m_lateUpdateHandle);
    }
    if (m_hooks & FixedFrameTickHook) {
        m_fixedUpdateHandle = eng::Delegate<void()>(this, &Updatable::FixedFrameTick);
        manager.AddFixedUpdate(m_fixedUpdateHandle);
    }
}

void Updatable::RemoveUpdate() {
    // Only the manager that exists: a torn-down world leaves nothing to unregister from.
    if (UpdateManager* manager = UpdateManager::Current()) {
        if (m_updateHandle) manager->RemoveUpdate(m_updateHandle);
        if (m_lateUpdateHandle) manager->RemoveLateUpdate(m_lateUpdateHandle);
        if (m_fixedUpdateHandle) manager->RemoveFixedUpdate(m_fixedUpdateHandle);
    }
    m_updateHandle = {};
    m_lateUpdateHandle = {};
    m_fixedUpdateHandle = {};
}

void Updatable::InitUpdate() {
    RemoveUpdate();
    AddUpdate();
}

void Updatable::DeleteUpdate() { RemoveUpdate(); }

void Updatable::EnableUpdate(bool enable) {
    // Removing first even when enabling means that enabling twice still leaves one registration
    // per hook.
    RemoveUpdate();
    if (enable) AddUpdate();
}

}  // namespace Korvane
