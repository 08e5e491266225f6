#pragma once

namespace Korvane {

/// Names of the data messages broadcast through `DataCenter` (the value is what is sent).
struct DataMessageNames {
    static constexpr const char* ON_ACCOUNT_INFO_CHG = "DataOnAccountInfoChg";
    static constexpr const char* ON_LOGIN_SERVER_ID_CHG = "DataOnLoginServerIDChg";
    static constexpr const char* ON_SERVER_LIST_CHG = "DataOnServerListChg";
    static constexpr const char* ON_FOUNDRY_UPDATEOEMNET = "DataOnFoundryUpdateOemNet";
    static constexpr const char* ON_EQUIPDATA_UPDATEALLPARTS = "UpdateAllParts";
    static constexpr const char* ON_CHAPTERDATA_CHANGED = "OnChapterDataChanged";
    /// No arguments: the player's money was set.
    static constexpr const char* ON_MONEYDATA_CHANGED = "OnMoneyDataChanged";
    /// One bool: true after an HP upgrade, false after an attack or reload-speed upgrade.
    static constexpr const char* ON_UPCOST_CHANGED = "OnUpCostChanged";
    /// One bool (false): a car was bought.
    static constexpr const char* ON_CARDATA_CHANGED = "ON_CARDATA_CHANGED";
    /// One bool (true): a car was equipped.
    static constexpr const char* ON_EQUIPCARDATA_CHANGED = "ON_EQUIPCARDATA_CHANGED";
    /// No arguments: an enemy was shown or hidden.
    static constexpr const char* ON_ENEMYCOUNT_CHANGED = "OnEnemyCountChanged";
    static constexpr const char* ON_PLAYERSPEED_CHANGED = "ON_PLAYERSPEED_CHANGED";
};

}  // namespace Korvane
