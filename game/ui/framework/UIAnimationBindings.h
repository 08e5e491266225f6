#pragma once

namespace Korvane {

/// Makes the UI properties window clips animate known to the clip player: RectTransform
/// "anchoredPosition.x/y", "sizeDelta.x/y", "pivot.x/y"; CanvasGroup "alpha"; Image and Text
/// "color.r/g/b/a". Names the engine already binds are left as they are. Safe to call often.
class UIAnimationBindings {
public:
    UIAnimationBindings() = delete;
    static void Register();
};

}  // namespace Korvane
