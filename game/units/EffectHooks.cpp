/*
 * Fills three hooks of the current world's UnitServices with lambdas that capture nothing, so
 * their callers need not know the effect, view-ring or HP-bar classes.
 */
#include "game/units/EffectHooks.h"

#include <memory>

#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"
#include "game/presentation/HPBarComponent.h"
#include "game/units/UnitServices.h"
#include "game/units/Effect.h"
#include "game/units/ViewRange.h"

namespace Korvane {

void InstallEffectHooks() {
    UnitServices& hooks = UnitServices::Current();
    hooks.showEffect = [](int typeId, eng::Vector3 position, eng::Quaternion rotation, float keepTime) {
        auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), typeId);
        data->SetPosition(position);
        data->SetRotation(rotation);
        data->SetKeepTime(keepTime);
        EntityExtension::ShowEffect(data);
    };
    hooks.isViewRange = [](const Entity& child) { return dynamic_cast<const ViewRange*>(&child) != nullptr; };
    hooks.setPlayerAnchor = [](HPBarPoint* point) {
        // The component is looked up on each call, not at install time; while there is none, the
        // call does nothing.
        if (HPBarComponent* bars = GameEntry::HPBar()) bars->SetPlayerPoint(point);
    };
}

}  // namespace Korvane
