#pragma once
// A headless world with the UI installed, and short ways to build canvases and nodes and to
// drive pointers through the real input state.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

inline void ExpectNear(eng::Vector2 a, eng::Vector2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

class UiWorld {
public:
    explicit UiWorld(eng::Vector2 screen = {1080.f, 1920.f}) : input(world.AddSystem<eng::InputSystem>().State()) {
        eng::UiSystem::Of(world).SetScreenSize(screen);
    }

    eng::UiSystem& Ui() { return eng::UiSystem::Of(world); }

    /// A root canvas scaled from a 1080×1920 reference, with a raycaster.
    eng::Canvas* MakeCanvas(const char* name, int sortingOrder = 0, float match = 0.f,
                            eng::Vector2 reference = {1080.f, 1920.f}) {
        auto* go = eng::GameObject::Create(name);
        go->AddComponent<eng::RectTransform>();
        auto* canvas = go->AddComponent<eng::Canvas>();
        canvas->sortingOrder = sortingOrder;
        auto* scaler = go->AddComponent<eng::CanvasScaler>();
        scaler->referenceResolution = reference;
        scaler->match = match;
        go->AddComponent<eng::GraphicRaycaster>();
        Ui().UpdateCanvases();
        return canvas;
    }

    /// A node under `parent` with the given layout.
    static eng::RectTransform* MakeNode(const char* name, eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
                                        eng::Vector2 pivot, eng::Vector2 sizeDelta, eng::Vector2 anchoredPosition) {
        auto* go = eng::GameObject::Create(name, &parent);
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->Set(anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition);
        return rt;
    }
    /// A centred node of `size` at `position` (canvas units from the parent's centre).
    static eng::RectTransform* MakeBox(const char* name, eng::Transform& parent, eng::Vector2 size, eng::Vector2 position = {}) {
        return MakeNode(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    }

    eng::EventSystem* MakeEventSystem() {
        return eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    }

    void Frame(float dt = 1.f / 60.f) { world.Step(dt); }
    void Press(eng::Vector2 p, int id = 0) {
        input.InjectPointer(id, eng::PointerPhase::Began, p);
        Frame();
    }
    void Move(eng::Vector2 p, int id = 0) {
        input.InjectPointer(id, eng::PointerPhase::Moved, p);
        Frame();
    }
    void Release(eng::Vector2 p, int id = 0) {
        input.InjectPointer(id, eng::PointerPhase::Ended, p);
        Frame();
    }
    void Tap(eng::Vector2 p, int id = 0) {
        Press(p, id);
        Release(p, id);
    }

    eng::World world;
    eng::InputState& input;
};

}  // namespace uitest
