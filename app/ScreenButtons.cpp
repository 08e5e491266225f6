/*
 * Walks every scene root for buttons and drops those that fail a check, the cheap state tests
 * first and the raycast last. What remains is stored with its name, path and screen point, and
 * Find then searches that list without touching the scene.
 */
#include "app/ScreenButtons.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace korvane_app {

namespace {

// Builds the path backwards, putting each parent in front: a Close under Panel under Shop gives
// Shop/Panel/Close.
std::string PathOf(const eng::Transform& transform) {
    std::string path = transform.GetGameObject().GetName();
    for (const eng::Transform* up = transform.GetParent(); up; up = up->GetParent())
        path = up->GetGameObject().GetName() + "/" + path;
    return path;
}

// True when `hit` is `target` or lies below it: a press there reaches the button.
bool IsWithin(const eng::GameObject* hit, const eng::GameObject& target) {
    // A null hit, where the raycast met nothing, skips the loop and counts as not within.
    for (const eng::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->GetParent())
        if (&t->GetGameObject() == &target) return true;
    return false;
}

}  // namespace

void ScreenButtons::Collect(eng::World& world, eng::Vector2 screen, std::vector<ScreenButton>& out) {
    out.clear();
    const eng::EventSystem* events = eng::EventSystem::Current();
    std::vector<eng::Button*> buttons;
    for (const auto& scene : world.Scenes()) {
        for (eng::GameObject* root : scene->Roots()) {
            buttons.clear();
            root->GetComponentsInChildren<eng::Button>(buttons);
            for (eng::Button* button : buttons) {
                if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
                // A button without a RectTransform or a canvas has no screen place to work out, so
                // it is skipped.
                const auto* rect = dynamic_cast<const eng::RectTransform*>(&button->GetTransform());
                const eng::Canvas* canvas = rect ? eng::Canvas::Find(*rect) : nullptr;
                if (!canvas) continue;
                eng::Vector3 corners[4];
                rect->GetWorldCorners(corners);
                // Opposite corners average to the centre even when the rectangle is rotated.
                const eng::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
                eng::CameraView view;
                const bool hasView = canvas->GetCameraView(view);
                // The view is passed on only when the canvas supplied one; otherwise the
                // conversion gets null.
                const eng::Vector2 at = eng::RectTransformUtility::WorldToScreenPoint(hasView ? &view : nullptr, middle);
                // The upper bounds are exclusive: on a 1080 wide screen, x = 1080 is already
                // outside.
                if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) continue;
                // Covered by something drawn above it (a modal mask, another window): not pressable.
                if (events && !IsWithin(events->RaycastAt(at), button->GetGameObject())) continue;
                out.push_back({eng::Ref<eng::Button>(button), button->GetGameObject().GetName(), PathOf(*rect), at});
            }
        }
    }
}

// The name must match exactly, while the window may match any part of the path, and an empty one
// matches all. The result points into `buttons`, so refilling that vector invalidates it.
const ScreenButton* ScreenButtons::Find(const std::vector<ScreenButton>& buttons, std::string_view window,
                                        std::string_view name) {
    for (const ScreenButton& b : buttons)
        if (b.name == name && b.path.find(window) != std::string::npos) return &b;
    return nullptr;
}

}  // namespace korvane_app
