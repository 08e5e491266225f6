#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace eng {
class Button;
class ClipPlayer;
class ScrollRect;
class Selectable;
class Slider;
class Text;
class TextInput;
class Image;
}  // namespace eng

namespace Korvane {

/// Lookups on scene nodes by slash-separated relative path (direct children each step, not a
/// recursive search), and the screen-fit helpers of the layer scalers.
class UIUtil {
public:
    UIUtil() = delete;

    /// The node at `path` below `node` (`node` itself for the empty path); null when nothing matches.
    static eng::Transform* FindTrans(const eng::Transform* node, std::string_view path);
    /// Child `index` of `node`, or null when out of range.
    static eng::Transform* GetChild(const eng::Transform* node, int32_t index);
    /// `node`'s path below `holder` ("Bg/DollarIcon"); empty when they are the same node. A
    /// node outside `holder` gives its path from its root.
    static std::string GetPath(const eng::Transform* node, const eng::Transform* holder);

    /// The T on the node at `path`, else the first T below it (inactive objects included);
    /// null when the path matches nothing.
    template <class T>
    static T* FindComponent(const eng::Transform* node, std::string_view path) {
        eng::Transform* at = FindTrans(node, path);
        return at ? at->GetGameObject().GetComponentInChildren<T>(true) : nullptr;
    }
    static eng::Text* FindText(const eng::Transform* node, std::string_view path);
    static eng::Image* FindImage(const eng::Transform* node, std::string_view path);
    static eng::Button* FindButton(const eng::Transform* node, std::string_view path);
    static eng::TextInput* FindInput(const eng::Transform* node, std::string_view path);
    static eng::Slider* FindSlider(const eng::Transform* node, std::string_view path);
    static eng::Selectable* FindSelectable(const eng::Transform* node, std::string_view path);
    static eng::ClipPlayer* FindAnimation(const eng::Transform* node, std::string_view path);
    static eng::ScrollRect* FindScrollRect(const eng::Transform* node, std::string_view path);

    /// 1 (match height) when resolution.y / resolution.x exceeds screen height / width, else 0.
    static int32_t MatchCanvasScaler(eng::Vector2 resolution);
    /// The normalised camera viewport (x, y, w, h) that letterboxes `resolution` on the screen.
    static eng::Rect MatchCameraRect(eng::Vector2 resolution);
};

}  // namespace Korvane
