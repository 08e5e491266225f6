/*
 * Loads the reward rows into two lists, drops rewards into the stage and pays them out on pickup.
 * The dropping overloads fill in what the caller left out, an item or a serial id, and end in one
 * call to a registered function that shows the pickup. `Init` has to fill the lists and the
 * function has to be registered before a drop can appear. Payment is a separate path that starts
 * from the item handed back by the pickup.
 */
#include "game/progress/ItemComponent.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/data/DRThreeToOne.h"
#include "game/entity/EntityExtension.h"
#include "game/presentation/HPBarComponent.h"
#include "game/progress/PlayerMoneyComponent.h"

namespace Korvane {

namespace {

// Shared by all instances of the component and null until a function is registered.
ItemComponent::RewardObjectShower g_shower = nullptr;

// The whole text must be a finite number: "25" passes, while "25%" and "inf" do not. On failure
// `out` may already have been changed, as "5x" leaves 5 in it.
bool ParseAmount(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

void ItemComponent::SetRewardObjectShower(RewardObjectShower shower) { g_shower = shower; }

void ItemComponent::Init() {
    // Cleared before the table is looked up, so a missing table leaves both lists empty instead of
    // holding the previous rows.
    RewardItems.clear();
    RewardItems_CanDrop.clear();
    fw::DataTableComponent* tables = GameEntry::DataTable();
    const fw::DataTable<DRThreeToOne>* table = tables ? tables->GetDataTable<DRThreeToOne>() : nullptr;
    if (!table) {
        fw::Log::Warning("The item component found no \"ThreeToOne\" table; there are no rewards to drop.");
        return;
    }
    for (const DRThreeToOne* row : table->GetAllDataRows()) {
        float amount = 0.f;
        const bool parsed = ParseAmount(row->ItemNum(), amount);
        if (!parsed) {
            fw::Log::Warning("ThreeToOne row {0}: ItemNum '{1}' is not a number; the reward pays nothing and is not dropped.",
                             row->Id(), row->ItemNum());
            // Needed because a partly numeric text may have left its leading number in `amount`.
            amount = 0.f;
        }
        // A kind other than `money` is kept as its plain number, which the enum's fixed underlying
        // type allows; `OnGetItem` later ignores it.
        const RewardItem item{row->Id(), static_cast<ItemType>(row->ItemType()), amount};
        RewardItems.push_back(item);
        // A `CanDrop` of 1 or 2 enters the drop list, 0 or 3 does not. The amount must also have
        // parsed, so a drop never carries the substitute 0.
        if (parsed && row->CanDrop() != 0 && row->CanDrop() != 3) RewardItems_CanDrop.push_back(item);
    }
}

ItemComponent::RewardItem ItemComponent::FindRewardItem(int entityID) const {
    for (const RewardItem& item : RewardItems)
        if (item.entityID == entityID) return item;
    return {};
}

void ItemComponent::TryGetReward(const RewardItem& item, eng::Vector3 position, eng::Quaternion rotation,
                                 int serialId) {
    if (!g_shower) {
        fw::Log::Error("Reward {0} can not be dropped: no reward pickup is registered.", item.entityID);
        return;
    }
    g_shower(item, position, rotation, serialId);
}

// An id without a row is not stopped here: the all-zero item is passed on.
void ItemComponent::TryGetReward(int entityID, eng::Vector3 position, eng::Quaternion rotation, int serialId) {
    TryGetReward(FindRewardItem(entityID), position, rotation, serialId);
}

void ItemComponent::TryGetReward(int entityID, eng::Vector3 position, eng::Quaternion rotation) {
    TryGetReward(entityID, position, rotation, EntityExtension::GenerateSerialId());
}

void ItemComponent::RandomDropableReward(eng::Vector3 position, eng::Quaternion rotation) {
    // Drawing an index into an empty list would read past it: no drop rows, no drop.
    if (RewardItems_CanDrop.empty()) return;
    if (eng::Random::Value01() >= 1.f) return;
    // The upper bound is the list's size, so the draw must exclude it: three drop rows allow the
    // indexes 0 to 2.
    const int index = eng::Random::Range(0, static_cast<int>(RewardItems_CanDrop.size()));
    TryGetReward(RewardItems_CanDrop[static_cast<std::size_t>(index)], position, rotation,
                 EntityExtension::GenerateSerialId());
}

void ItemComponent::OnGetItem(const RewardItem& item) {
    if (item.itemType != ItemType::money) return;
    PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
    if (!money) {
        fw::Log::Error("Reward {0} of {1} money can not be paid: there is no money component.", item.entityID,
                       item.itemNum);
        return;
    }
    // A refused payment shows no amount, so the pop appears only for money that was credited.
    if (!money->AddMoney(item.itemNum)) return;
    // The bar is optional, because the money is already paid by now. The pop drops the fraction: a
    // reward of 12.7 is passed to the balance as 12.7 and shown as 12.
    if (HPBarComponent* bars = GameEntry::HPBar()) bars->ShowMoneyPop(static_cast<int>(std::trunc(item.itemNum)));
}

void RegisterItemComponents(eng::ComponentRegistry& registry) { registry.Register<ItemComponent>("ItemComponent"); }

}  // namespace Korvane
