#pragma once
#include "engine/core/Behaviour.h"

namespace eng {

class Reflector;

/// Sizes its RectTransform to the preferred size of the layout group (or else the graphic) on
/// the same object, per axis, each time the canvas lays out (before the group places children).
/// `MinSize` uses the preferred size too: nothing here has a separate minimum.
class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Reflect(Reflector& r);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit now.
    void Fit();

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    void MarkDirty();
};

}  // namespace eng
