#pragma once

namespace Korvane {

/// Window messages of the UI message center (values as sent; some keep their historic spelling).
struct UIMessageNames {
    /// Argument: the `UIWindow*` record, when it is created.
    static constexpr const char* UIFRAME_ON_WINDOW_CREATE = "UIFrameOnWindowCreeate";
    /// Argument: the `UIWindow*` record, when its view is shown.
    static constexpr const char* UIFRAME_ON_WINDOW_OPEN = "UIFrameOnWindowOpen";
    /// Argument: the `UIWindow*` record, when it closes.
    static constexpr const char* UIFRAME_ON_WINDOW_CLOSE = "UIFrameOnWindowClose";
    /// Argument: the `UIWindow*` record, before it is destroyed.
    static constexpr const char* UIFRAME_ON_WINDOW_DESTROY = "UIFrameOnWindowDestroy";
    static constexpr const char* UILAUNCH_ON_STATUS_CHG = "UILaunchOnStatusChg";
    static constexpr const char* UIEQUIPDATA_UPDATE_SUIT = "UpdateSuit";
    static constexpr const char* UIEQUIPDATADESC_REFRESH = "EquipDesRefresh";
    static constexpr const char* UIRQUIPDATADESC_OPENALLSLOTS = "OpenSelentSlots";
    static constexpr const char* ON_CHAPTERVIEW_CHANGED = "OnChapterViewChanged";
    static constexpr const char* ON_MONEYVIEW_CHANGED = "OnMoneyViewChanged";
    static constexpr const char* ON_UPCOSTDATA_CHANGED = "OnUpCostDataChanged";
    static constexpr const char* ON_CARDATA_CHANGED = "OnCarDataChanged";
    static constexpr const char* ON_ENEMYCOUNT_CHANGED = "OnEnemyCountChanged";
    static constexpr const char* ON_EQUIPCARDATA_CHANGED = "OnEquipCarDataChanged";
    static constexpr const char* ON_CURSHOWCARTYPE_CHANGED = "OnCurShowCarTypeChaned";
};

}  // namespace Korvane
