/*
 * Keeps one non-owning window manager pointer in the current world's context. A manager must leave
 * before it is destroyed, or later lookups would return a dangling pointer.
 */
#include "game/runtime/WindowManagerAccess.h"

#include "engine/core/World.h"
#include "game/runtime/SingletonWorld.h"

namespace Korvane {

namespace {
// The current world's window manager.
struct WindowManagerSlot {
    IWindowManager* manager = nullptr;
};
}  // namespace

void WindowManagerAccess::Set(IWindowManager* manager) {
    SingletonWorld::Require(typeid(WindowManagerAccess)).Context<WindowManagerSlot>().manager = manager;
}

void WindowManagerAccess::Leave(const IWindowManager* manager) {
    const eng::World* world = eng::World::Current();
    WindowManagerSlot* slot = world ? world->FindContext<WindowManagerSlot>() : nullptr;
    // The comparison protects a successor: if another manager has been set since, the departing
    // one must not clear it.
    if (slot && slot->manager == manager) slot->manager = nullptr;
}

IWindowManager* WindowManagerAccess::Get() {
    const eng::World* world = eng::World::Current();
    const WindowManagerSlot* slot = world ? world->FindContext<WindowManagerSlot>() : nullptr;
    return slot ? slot->manager : nullptr;
}

}  // namespace Korvane
