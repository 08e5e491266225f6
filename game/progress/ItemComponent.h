#pragma once
// The rewards that lie in a stage as pickups, and what a pickup pays.
//
// How this works: `Init` reads the three-to-one table once per menu entry: every row becomes a
// `RewardItem`, and the rows meant for stage drops also go into the drop list. Dropping a reward
// shows a reward pickup with that item at a position; the pickup itself lives in the units
// library, above this one, so the units library hands this component the show operation
// (`SetRewardObjectShower`) when it registers its components. When a pickup reaches the
// player's car it calls `OnGetItem`, which pays money rewards into the balance and pops the
// amount over the player's HP bar.

#include <cstdint>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "framework/base/FrameworkComponent.h"

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

class ItemComponent final : public fw::FrameworkComponent {
public:
    enum class ItemType : int32_t { money = 1 };

    /// One reward: its three-to-one row (also the pickup's entity type id), kind and amount.
    struct RewardItem {
        int entityID = 0;
        ItemType itemType{};
        float itemNum = 0.f;
        bool operator==(const RewardItem&) const = default;
    };

    /// Shows a reward pickup for `item` with entity id `serialId`.
    using RewardObjectShower = void (*)(const RewardItem& item, eng::Vector3 position, eng::Quaternion rotation,
                                        int serialId);
    /// The show operation of the units library (a plain function, the same for every world): a
    /// seam, because the pickup and its record live in the units library, above this one.
    static void SetRewardObjectShower(RewardObjectShower shower);

    /// Every three-to-one row, in row order.
    std::vector<RewardItem> RewardItems;
    /// The rows that stages drop (`CanDrop` neither 0 nor 3).
    std::vector<RewardItem> RewardItems_CanDrop;

    /// Rebuilds both lists from the three-to-one table. A row whose `ItemNum` is not a number
    /// is kept with amount 0 and never dropped, with a warning naming it.
    void Init();
    /// The first item of that row id; an all-zero item when there is none.
    RewardItem FindRewardItem(int entityID) const;

    void TryGetReward(const RewardItem& item, eng::Vector3 position, eng::Quaternion rotation, int serialId);
    void TryGetReward(int entityID, eng::Vector3 position, eng::Quaternion rotation, int serialId);
    /// With a new serial id.
    void TryGetReward(int entityID, eng::Vector3 position, eng::Quaternion rotation);
    /// Drops one random stage reward (unless the draw is exactly 1); nothing when no row drops.
    void RandomDropableReward(eng::Vector3 position, eng::Quaternion rotation);
    /// Pays a reward that reached the player's car: money goes to the balance and pops over the
    /// player's bar; other kinds do nothing.
    void OnGetItem(const RewardItem& item);
};

/// Registers "ItemComponent".
void RegisterItemComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
