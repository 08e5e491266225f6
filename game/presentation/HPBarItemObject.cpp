/*
 * Binds one HP bar to its pool entry through a Ref, so a release after the bar's object is gone
 * destroys nothing.
 */
#include "game/presentation/HPBarItemObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/presentation/HPBarItem.h"

namespace Korvane {

HPBarItemObject::HPBarItemObject(HPBarItem& item) : m_item(&item) { Initialize(m_item); }

void HPBarItemObject::Release(bool /*isShutdown*/) {
    if (HPBarItem* item = m_item.Get()) eng::Object::Destroy(&item->GetGameObject());
    m_item.Reset();
}

}  // namespace Korvane
