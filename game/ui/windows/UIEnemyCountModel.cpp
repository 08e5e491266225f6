/*
 * Reads the live enemy and neutral counts through the stage hooks, on enable and on each count
 * message, then broadcasts so that the view redraws.
 */
#include "game/ui/windows/UIEnemyCountModel.h"

#include "game/runtime/DataMessageNames.h"
#include "game/ui/framework/UIMessageNames.h"
#include "game/ui/windows/StageWindowHooks.h"

namespace Korvane {

void UIEnemyCountModel::OnEnabled(const UIArgs&) {
    SetEnemyCount();
    (void)AddDataListener(DataMessageNames::ON_ENEMYCOUNT_CHANGED, this, &UIEnemyCountModel::SetEnemyCount);
}

void UIEnemyCountModel::OnDisabled() { RemoveDataListener(DataMessageNames::ON_ENEMYCOUNT_CHANGED); }

void UIEnemyCountModel::SetEnemyCount() {
    const StageWindowHooks* hooks = StageWindowHooks::Find();
    // Both the hooks object and the single hook may be unset; either case gives a count of 0.
    enemyCount = hooks && hooks->enemyCount ? hooks->enemyCount() : 0;
    neutralCount = hooks && hooks->neutralCount ? hooks->neutralCount() : 0;
    UIBroadcast(UIMessageNames::ON_ENEMYCOUNT_CHANGED);
}

}  // namespace Korvane
