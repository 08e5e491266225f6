#pragma once
#include <string_view>

#include "engine/core/Vector2.h"

namespace Korvane {

/// What the runtime start-up and the scene helper need of the window manager, which lives in
/// the UI library above this one and announces itself in its world through
/// `WindowManagerAccess`.
class IWindowManager {
public:
    /// The layer that survives scene changes.
    static constexpr const char* TopLayer = "TopLayer";

    virtual ~IWindowManager() = default;
    /// Reference resolution of the layer scalers, in pixels.
    virtual void SetResolution(eng::Vector2 resolution) = 0;
    /// Keep windows at the reference size, centred, instead of stretching.
    virtual void SetFixedResolution(bool fixed) = 0;
    /// Builds the layers; once, after the two settings above.
    virtual void Startup() = 0;
    /// Closes and destroys every window outside `layer`; kept models stay unless
    /// `include_keep_model`.
    virtual void DestroyWindowExceptLayer(std::string_view layer, bool include_keep_model) = 0;
};

}  // namespace Korvane
