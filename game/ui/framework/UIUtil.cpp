/*
 * Helpers for finding nodes and components below a transform and for fitting a reference
 * resolution to the screen. The typed finders share one template and differ only in the component
 * type. The two fitting functions compare height/width ratios, so only the shape of the screen
 * matters, not its size in pixels.
 */
#include "game/ui/framework/UIUtil.h"

#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace Korvane {

eng::Transform* UIUtil::FindTrans(const eng::Transform* node, std::string_view path) {
    if (!node) return nullptr;
    // An empty path means the node itself; the const_cast is needed because callers get a mutable
    // transform from a const one.
    if (path.empty()) return const_cast<eng::Transform*>(node);
    return node->Find(path);
}

eng::Transform* UIUtil::GetChild(const eng::Transform* node, int32_t index) {
    // Indices outside 0..ChildCount()-1 give null instead of reaching the engine call.
    if (!node || index < 0 || index >= node->ChildCount()) return nullptr;
    return node->GetChild(index);
}

// Walks up from `node` and joins the names in reverse, leaving the holder out: for c under b under
// the holder the result is "b/c". The path is empty when `node` is null or the holder itself, and
// starts at the topmost parent when the holder is null or not an ancestor.
std::string UIUtil::GetPath(const eng::Transform* node, const eng::Transform* holder) {
    std::vector<const eng::Transform*> chain;
    for (const eng::Transform* t = node; t && t != holder; t = t->GetParent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->GetGameObject().GetName();
    }
    return path;
}

eng::Text* UIUtil::FindText(const eng::Transform* node, std::string_view path) {
    return FindComponent<eng::Text>(node, path);
}
eng::Image* UIUtil::FindImage(const eng::Transform* node, std::string_view path) {
    return FindComponent<eng::Image>(node, path);
}
eng::Button* UIUtil::FindButton(const eng::Transform* node, std::string_view path) {
    return FindComponent<eng::Button>(node, path);
}
eng::TextInput* UIUtil::FindInput(const eng::Transform* node, std::string_view path) {
    return FindComponent<eng::TextInput>(node, path);
}
eng::Slider* UIUtil::FindSlider(const eng::Transform* node, std::string_view path) {
    return FindComponent<eng::Slider>(node, path);
}
eng::Selectable* UIUtil::FindSelectable(const eng::Transform* node, std::string_view path) {
    return FindComponent<eng::Selectable>(node, path);
}
eng::ClipPlayer* UIUtil::FindAnimation(const eng::Transform* node, std::string_view path) {
    return FindComponent<eng::ClipPlayer>(node, path);
}
eng::ScrollRect* UIUtil::FindScrollRect(const eng::Transform* node, std::string_view path) {
    return FindComponent<eng::ScrollRect>(node, path);
}

int32_t UIUtil::MatchCanvasScaler(eng::Vector2 resolution) {
    // The casts keep the fraction; an integer division would give 0 for every landscape screen.
    const float screen = static_cast<float>(eng::Screen::Height()) / static_cast<float>(eng::Screen::Width());
    // For 1024x768 the ratio is 0.75: a 1920x1080 screen (0.5625) gives 1, a 768x1024 screen
    // (about 1.33) gives 0. Equal ratios give 0.
    return resolution.y / resolution.x > screen ? 1 : 0;
}

eng::Rect UIUtil::MatchCameraRect(eng::Vector2 resolution) {
    const float w = static_cast<float>(eng::Screen::Width());
    const float h = static_cast<float>(eng::Screen::Height());
    if (resolution.y / resolution.x <= h / w) {
        // Screen relatively taller than the reference: full width, with equal bars above and
        // below. 1024x768 on 1000x1000 gives r = 0.75 and an offset of 0.125; equal ratios give r
        // = 1, the whole screen.
        const float r = resolution.y * w / (resolution.x * h);
        return eng::Rect{0.f, (1.f - r) / 2.f, 1.f, r};
    }
    // Screen relatively wider: full height, with equal bars at the sides. 1024x768 on 1920x1080
    // gives c = 0.75 and an offset of 0.125.
    const float c = resolution.x * h / (resolution.y * w);
    return eng::Rect{(1.f - c) / 2.f, 0.f, c, 1.f};
}

}  // namespace Korvane
