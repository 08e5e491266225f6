#pragma once

namespace Korvane {

/// Window names; each value is the constant's own name. "UINoticeTip", "EquipDataPanel" and
/// "UIEquipDataDes" have no entry in the window table.
struct UIWindowNames {
    static constexpr const char* UIMain = "UIMain";
    static constexpr const char* UILaunch = "UILaunch";
    static constexpr const char* UILoading = "UILoading";
    static constexpr const char* UINoticeTip = "UINoticeTip";
    static constexpr const char* UIChoose = "UIChoose";
    static constexpr const char* UIChapter = "UIChapter";
    static constexpr const char* UIDollar = "UIDollar";
    static constexpr const char* UIChangeCar = "UIChangeCar";
    static constexpr const char* UIPreStart = "UIPreStart";
    static constexpr const char* UIFailed = "UIFailed";
    static constexpr const char* UIBossEnd = "UIBossEnd";
    static constexpr const char* UIEnemyCount = "UIEnemyCount";
    static constexpr const char* UIGiftCar = "UIGiftCar";
    static constexpr const char* UISetting = "UISetting";
    static constexpr const char* EquipDataPanel = "EquipDataPanel";
    static constexpr const char* UIEquipDataDes = "UIEquipDataDes";
};

}  // namespace Korvane
