/*
 * Answers size queries from the current world's render registry, falling back to the defaults when
 * either is missing. The fullscreen wish is kept apart from any world.
 */
#include "engine/core/Screen.h"

#include <atomic>

#include "engine/core/RenderRegistry.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Atomic, so threads may read and write it without a data race.
std::atomic<bool> g_fullscreen{false};
}  // namespace

int Screen::Width() {
    const World* world = World::Current();
    const RenderRegistry* registry = world ? RenderRegistry::Find(*world) : nullptr;
    return registry ? registry->ScreenWidth() : DefaultWidth;
}

int Screen::Height() {
    const World* world = World::Current();
    const RenderRegistry* registry = world ? RenderRegistry::Find(*world) : nullptr;
    return registry ? registry->ScreenHeight() : DefaultHeight;
}

// Without a current world the size is dropped, not remembered.
void Screen::SetSize(int w, int h) {
    if (World* world = World::Current()) RenderRegistry::Of(*world).SetScreenSize(w, h);
}

bool Screen::Fullscreen() { return g_fullscreen.load(); }

void Screen::SetFullscreen(bool on) { g_fullscreen.store(on); }

}  // namespace eng
