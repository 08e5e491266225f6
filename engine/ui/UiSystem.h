#pragma once
// Canvas UI: how this works.
//
// Nodes are RectTransforms (exact anchor / pivot arithmetic, re-laid out at once by every
// setter). Canvases own the trees; each sorting root canvas keeps a draw list (UiDrawList) and
// a hit list built from one depth-first walk of its subtree, honouring active flags, canvas
// groups (alpha, raycast blocking) and rect masks (clip rectangles). Any change beneath a root
// marks it dirty.
//
// Each frame the UiSystem (render phase, before renderers; and first from the EventSystem when
// it has pointers to hit-test) drives root canvases to the screen through their scalers, runs layout groups and
// size fitters, and rebuilds only dirty roots. `DrawOrder` lists the roots back to front:
// camera and world canvases by (sorting layer, order), then overlay canvases by the same key.
//
// Pointer routing lives in EventSystem (a behaviour reading the engine input); widgets react
// through the PointerHandler interface. Text goes through FreeType (FontEngine), glyphs into
// one atlas texture; images draw the engine's sprites (rectangles of Texture2Ds), sheets of
// them come as SpriteAtlas assets.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class Canvas;
class World;

class UiSystem : public WorldSystem {
public:
    /// The world's UI system, added on first use.
    static UiSystem& Of(World& world);
    /// The current world's UI system, added on first use. [Limit: a current world exists]
    static UiSystem& Current();

    int Order() const override { return -50; }
    void Render(World&) override { UpdateCanvases(); }

    /// Drives root canvases, lays out and rebuilds dirty sorting roots, refreshes DrawOrder.
    void UpdateCanvases();

    explicit UiSystem(World& world) : m_world(world) {}

    /// [Units: pixels] The world's screen (see Screen: virtual headless, the window otherwise).
    Vector2 ScreenSize() const;
    /// Sets the world's screen size (what Screen::SetSize does for the current world).
    void SetScreenSize(Vector2 size);

    /// Sorting layers, lowest first; default {"Default", "UI"}. Unknown names sort as index 0.
    void SetSortingLayers(std::vector<std::string> names) { m_layers = std::move(names); }
    int SortingLayerIndex(std::string_view name) const;

    /// Enabled sorting roots, back to front, as of the last update.
    const std::vector<Canvas*>& DrawOrder() const { return m_order; }
    /// Sorting roots rebuilt since the system began (for tests and benchmarks).
    std::size_t RebuildCount() const { return m_rebuilds; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    static bool DrawsBefore(const Canvas* a, const Canvas* b);

    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_order;
    World& m_world;
    std::vector<std::string> m_layers{"Default", "UI"};
    std::size_t m_rebuilds = 0;
    std::uint32_t m_glyphGeneration = 0;
};

}  // namespace eng
