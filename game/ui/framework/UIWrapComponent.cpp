/*
 * Gets an item's list by downcasting its holder; null under other holders.
 */
#include "game/ui/framework/UIWrapComponent.h"

#include "game/ui/framework/UIWrapGroup.h"

namespace Korvane {

UIWrapGroup* UIWrapComponent::GetWrapGroup() const { return dynamic_cast<UIWrapGroup*>(GetHolder()); }

}  // namespace Korvane
