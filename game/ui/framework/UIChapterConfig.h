/*
 * Describes a window on the tip layer rather than the normal one, so UIBaseRecordModel does not
 * remember it; Collect exposes the entry by pointer.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIChapter".
class UIChapterConfig : public UIConfigModule {
public:
    UIConfig::Config UIChapter{"UIChapter", &UILayers::TipLayer, "UIChapterModel", "UIChapterCtrl", "UIChapterView", UIConfig::TemplatePathOf("UIChapter")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIChapter); }
};

}  // namespace Korvane
