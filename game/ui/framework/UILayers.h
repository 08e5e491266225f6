#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Korvane {

/// The six fixed window layers. Each is a canvas of its own, drawn by the UI camera at its
/// plane distance with a base sorting order; layers further from the camera sort lower.
struct UILayers {
    struct Layer {
        std::string_view Name;
        int32_t PlaneDistance;  ///< [Units: world units]
        int32_t OrderInLayer;   ///< base sorting order
        bool operator==(const Layer& other) const { return Name == other.Name; }
    };

    static constexpr Layer SceneLayer{"SceneLayer", 1000, 0};
    static constexpr Layer BackgroudLayer{"BackgroudLayer", 900, 1000};
    static constexpr Layer NormalLayer{"NormalLayer", 800, 2000};
    static constexpr Layer InfoLayer{"InfoLayer", 700, 3000};
    static constexpr Layer TipLayer{"TipLayer", 600, 4000};
    static constexpr Layer TopLayer{"TopLayer", 500, 5000};

    /// Every layer, in declaration order.
    static constexpr std::array<const Layer*, 6> All{&SceneLayer, &BackgroudLayer, &NormalLayer,
                                                     &InfoLayer,  &TipLayer,       &TopLayer};

    /// The layers `predicate` accepts, in declaration order.
    static std::vector<const Layer*> Choose(const std::function<bool(const Layer&)>& predicate) {
        std::vector<const Layer*> out;
        for (const Layer* layer : All)
            if (predicate(*layer)) out.push_back(layer);
        return out;
    }
    /// Sorts `layers` by `comparison` (negative: a before b) and calls `action` on each.
    static void WalkSort(std::vector<const Layer*>& layers, const std::function<int(const Layer&, const Layer&)>& comparison,
                         const std::function<void(const Layer&)>& action) {
        std::stable_sort(layers.begin(), layers.end(),
                         [&](const Layer* a, const Layer* b) { return comparison(*a, *b) < 0; });
        for (const Layer* layer : layers) action(*layer);
    }
    /// The layer named `name`, or null.
    static const Layer* Find(std::string_view name) {
        for (const Layer* layer : All)
            if (layer->Name == name) return layer;
        return nullptr;
    }
};

}  // namespace Korvane
