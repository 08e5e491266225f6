/*
 * Keeps the list of registered canvases and, once per pass, turns it into a sorted draw order. A
 * pass resolves each canvas's place in the hierarchy, drives the roots to the screen size,
 * rebuilds the dirty sorting roots and then sorts them. The order holds raw pointers, so a canvas
 * must unregister before it goes away.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/RenderRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontEngine.h"

namespace eng {

UiSystem& UiSystem::Of(World& world) {
    if (UiSystem* existing = world.GetSystem<UiSystem>()) return *existing;
    return world.AddSystem<UiSystem>(world);
}

Vector2 UiSystem::ScreenSize() const {
    // Find is used so that asking for the size doesn't need a render registry to exist; the
    // defaults stand in until there is one.
    if (const RenderRegistry* registry = RenderRegistry::Find(m_world))
        return {static_cast<float>(registry->ScreenWidth()), static_cast<float>(registry->ScreenHeight())};
    return {static_cast<float>(Screen::DefaultWidth), static_cast<float>(Screen::DefaultHeight)};
}

void UiSystem::SetScreenSize(Vector2 size) {
    // Fractions are cut off by the cast: 1279.9 becomes 1279.
    RenderRegistry::Of(m_world).SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

UiSystem& UiSystem::Current() { return Of(*World::Current()); }

int UiSystem::SortingLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i] == name) return static_cast<int>(i);
    // An unknown name shares index 0 with the lowest layer. With duplicate names the first match
    // wins.
    return 0;
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) m_canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    // Both lists are purged, so DrawOrder holds no pointer to the canvas even before the next
    // update.
    std::erase(m_canvases, &canvas);
    std::erase(m_order, &canvas);
}

// True when a draws before b.
bool UiSystem::DrawsBefore(const Canvas* a, const Canvas* b) {
    // A canvas counts as an overlay also when the pass found no camera for it, whatever its render
    // mode says.
    const bool aOverlay = a->renderMode == CanvasRenderMode::ScreenSpaceOverlay || !a->m_passUsesCamera;
    const bool bOverlay = b->renderMode == CanvasRenderMode::ScreenSpaceOverlay || !b->m_passUsesCamera;
    if (aOverlay != bOverlay) return !aOverlay;
    if (a->SortingLayerIndex() != b->SortingLayerIndex()) return a->SortingLayerIndex() < b->SortingLayerIndex();
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Creation order breaks the last tie, so equal canvases don't depend on the order in which
    // they were registered.
    return a->CreationSequence() < b->CreationSequence();
}

void UiSystem::UpdateCanvases() {
    m_order.clear();
    const Vector2 screen = ScreenSize();
    // A refilled glyph atlas moves every glyph: every canvas with text draws again.
    const std::uint32_t glyphs = FontEngine::Of(m_world).Atlas().Generation();
    if (glyphs != m_glyphGeneration) {
        m_glyphGeneration = glyphs;
        for (Canvas* canvas : m_canvases) canvas->m_dirty = true;
    }
    // One walk up the hierarchy per canvas; the rest of the pass reads what it found.
    for (Canvas* canvas : m_canvases) canvas->ResolveForPass();
    for (Canvas* canvas : m_canvases) {
        const bool root = canvas->m_passParent == nullptr;
        if (root) canvas->DriveRoot(screen);
        // A nested canvas that doesn't override sorting gets no draw-order entry of its own.
        if (!root && !canvas->overrideSorting) continue;
        canvas->m_layerIndex = SortingLayerIndex(canvas->sortingLayerName);
        if (canvas->m_passHidden) continue;  // a root under a disabled canvas stays hidden
        CameraView view;
        // This is refreshed for each listed canvas, dirty or not, because DrawsBefore reads it in
        // the sort below.
        canvas->m_passUsesCamera = Canvas::RootCameraView(*canvas->m_passRoot, view);
        if (canvas->m_dirty) {
            canvas->Rebuild(screen);
            ++m_rebuilds;
        }
        m_order.push_back(canvas);
    }
    // Insertion sort: few canvases, and it never allocates.
    for (std::size_t i = 1; i < m_order.size(); ++i) {
        Canvas* c = m_order[i];
        std::size_t j = i;
        // Larger entries shift right until `c` fits, so an order that is already sorted costs one
        // comparison per canvas.
        for (; j > 0 && DrawsBefore(c, m_order[j - 1]); --j) m_order[j] = m_order[j - 1];
        m_order[j] = c;
    }
}

}  // namespace eng
