#pragma once
#include "engine/core/Ref.h"
#include "framework/objectpool/PoolObject.h"
#include "game/presentation/HPBarItem.h"

namespace Korvane {

/// One pooled HP bar; releasing it destroys the bar's object if it still exists.
class HPBarItemObject final : public fw::PoolObject {
public:
    explicit HPBarItemObject(HPBarItem& item);
    HPBarItem* Item() const { return m_item.Get(); }
    void Release(bool isShutdown) override;

private:
    eng::Ref<HPBarItem> m_item;
};

}  // namespace Korvane
