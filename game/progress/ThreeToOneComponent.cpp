/*
 * Draws up to three rewards from a table-driven catalogue, applies the chosen one and counts how
 * often each was taken. Init fills the catalogue and the counts; each GetChooseItem then trims a
 * working copy by those counts, the car's state and the offers already drawn. OnGetItem raises a
 * count in memory, and SaveRewardChooseItem writes the counts to the settings.
 * GetThreeToOnePropertyEffect turns the same counts into a multiplier, so they steer both later
 * draws and the car's properties.
 */
#include "game/progress/ThreeToOneComponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Random.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/data/DRThreeToOne.h"
#include "game/progress/IRewardCar.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/progress/ProgressKeys.h"

namespace Korvane {

namespace {

using ItemType = ThreeToOneComponent::ItemType;

constexpr float kMinPropertyEffect = 0.1f;
// Heals are forced below these HP ratios: one at 40 % or less, two at 20 % or less.
constexpr float kOneHealRatio = 0.4f;
constexpr float kTwoHealsRatio = 0.2f;

// Must pass before the table's number is cast to ItemType, because the later switches and
// comparisons expect a named kind.
bool KnownType(int32_t value) {
    return value >= 1 && value <= 8;
}

// For `u` spread evenly over 0 to 1 this gives level 3 in 10 %, level 2 in 30 % and level 1 in 60
// % of draws; 0.25, for example, gives 2.
int WantedLevel(float u) {
    if (u < 0.1f) return 3;
    if (u < 0.4f) return 2;
    return 1;
}

// Takes the first match in list order, not a random one, so among rows of the same type and level
// the earlier table row wins while it is still in the list. The result is a copy and survives
// later removals.
std::optional<ThreeToOneComponent::ChooseItem> FirstOf(
    const std::vector<ThreeToOneComponent::ChooseItem>& items, ItemType type, int level) {
    for (const auto& item : items)
        if (item.ChooseItemType == type && item.ItemLevel == level) return item;
    return std::nullopt;
}

}  // namespace

// Accepts only text that is a finite number from start to end: "0.15" passes, while "15%" and
// "0.15 " do not. The finite check is needed because from_chars also reads "inf" and "nan".
std::optional<float> ParseRewardAmount(std::string_view text) {
    float value = 0.f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string_view ThreeToOneComponent::TypeName(ItemType type) {
    switch (type) {
        case ItemType::Money:
            return "Money";
        case ItemType::Shield:
            return "Shield";
        case ItemType::Weapon:
            return "Weapon";
        case ItemType::Skill:
            return "Skill";
        case ItemType::Item:
            return "Item";
        case ItemType::MoveSpeed:
            return "MoveSpeed";
        case ItemType::ReloadSpeed:
            return "ReloadSpeed";
        case ItemType::HpReply:
            return "HpReply";
    }
    return "Unknown";
}

ThreeToOneComponent::ThreeToOneComponent() = default;
// Defined where IRewardCar is a complete type, which unique_ptr needs to delete the car.
ThreeToOneComponent::~ThreeToOneComponent() = default;

void ThreeToOneComponent::SetPlayerCar(std::unique_ptr<IRewardCar> car) {
    m_PlayerCar = std::move(car);
}

// Loads once: a filled catalogue makes later calls return at once. After a missing table the
// catalogue is still empty, so a later call tries again.
void ThreeToOneComponent::Init() {
    if (!AllChooseItem.empty()) return;
    fw::DataTableComponent* tables = GameEntry::DataTable();
    const fw::DataTable<DRThreeToOne>* table = tables ? tables->GetDataTable<DRThreeToOne>() : nullptr;
    if (!table) {
        fw::Log::Error("The reward choice found no \"ThreeToOne\" table; there is nothing to offer.");
        return;
    }
    for (const DRThreeToOne* row : table->GetAllDataRows()) {
        if (row->CanDrop() == 2 || row->CanDrop() == 3) continue;
        // The checks run in this order because the weapon check dereferences the parsed amount,
        // which is valid only once the number check has passed. The first fault found is the one
        // logged.
        const char* fault = nullptr;
        if (!KnownType(row->ItemType()))
            fault = "ItemType is not a reward kind (1 to 8)";
        else if (row->ItemLv() < 1 || row->ItemLv() > 3)
            fault = "ItemLv is not 1, 2 or 3";
        else if (!ParseRewardAmount(row->ItemNum()))
            fault = "ItemNum is not a number";
        else if (row->ItemType() == static_cast<int32_t>(ItemType::Weapon) &&
                 std::trunc(*ParseRewardAmount(row->ItemNum())) != *ParseRewardAmount(row->ItemNum()))
            fault = "ItemNum of a weapon reward is not a weapon id";
        if (fault) {
            fw::Log::Error("ThreeToOne row {0}: {1} ('{2}'); the row is never offered.", row->Id(), fault,
                           row->ItemNum());
            continue;
        }
        AllChooseItem.push_back({row->Name(), row->Description(), static_cast<ItemType>(row->ItemType()),
                                 row->ItemNum(), row->ItemLv(), row->CarLevel(), row->Id()});
    }
    const fw::SettingComponent* store = GameEntry::Setting();
    // emplace leaves an existing entry alone, so a count already in memory is not overwritten by
    // the stored one.
    for (const ChooseItem& item : AllChooseItem)
        AlredayGetItem.emplace(item.ID, Settings::Get(store, ProgressKeys::AlreadtGetReward, item.ID));
}

// Starts a new draw from the full catalogue. The taken counts are left alone, since they must
// outlast a single choice.
void ThreeToOneComponent::InitChooseItem() {
    CanChooseItem = AllChooseItem;
    replyHpTimes = 0;
    showReplyHpTimes = 0;
    CurTimeGetItem.clear();
}

void ThreeToOneComponent::RemoveIf(const std::function<bool(const ChooseItem&)>& drop) {
    std::erase_if(CanChooseItem, drop);
}

// Narrows the pool first and draws afterwards. The returned reference is to the member list, which
// the next call clears and refills, so a caller that needs the offers longer must copy them.
const std::vector<ThreeToOneComponent::ChooseItem>& ThreeToOneComponent::GetChooseItem() {
    InitChooseItem();
    // Taken rare rows and taken weapons stay gone for the chapter.
    RemoveIf([this](const ChooseItem& item) {
        const auto taken = AlredayGetItem.find(item.ID);
        return taken != AlredayGetItem.end() && taken->second > 0 &&
               (item.ItemLevel == 3 || item.ChooseItemType == ItemType::Weapon);
    });
    const bool hasCar = m_PlayerCar && m_PlayerCar->Present();
    if (!hasCar)
        fw::Log::Warning(
            "The reward choice draws without a player car: no weapons and no heals are offered.");
    const int carLevel = hasCar ? m_PlayerCar->ChariotLevel() : -1;
    RemoveIf([carLevel](const ChooseItem& item) {
        return item.ChooseItemType == ItemType::Weapon && item.ItemCarLevel != carLevel;
    });
    // A missing car counts as full HP, which takes the heals out of the pool.
    const float ratio = hasCar ? m_PlayerCar->HPRatio() : 1.f;
    if (ratio > kOneHealRatio) {
        replyHpTimes = 0;
        RemoveIf([](const ChooseItem& item) { return item.ChooseItemType == ItemType::HpReply; });
    } else {
        // A ratio of 0.3 forces one heal and 0.15 forces two; exactly 0.2 already counts as two.
        replyHpTimes = ratio > kTwoHealsRatio ? 1 : 2;
    }
    for (int i = 0; i < 3; ++i) {
        std::optional<ChooseItem> offer = GetOneChooseItem();
        if (!offer) {
            fw::Log::Error("The reward catalogue ran out after {0} offers; the choice shows only those.",
                           CurTimeGetItem.size());
            break;
        }
        // Each offer must be stored before the next draw, because GetOneChooseItem works out its
        // exclusions from this list.
        CurTimeGetItem.push_back(std::move(*offer));
    }
    return CurTimeGetItem;
}

// Removes what the earlier offers rule out, picks a type, then looks for a row of that type and
// level, with wider fallbacks. It gives nothing only when the pool is empty.
std::optional<ThreeToOneComponent::ChooseItem> ThreeToOneComponent::GetOneChooseItem() {
    int level = WantedLevel(eng::Random::Value01());
    // Counted anew from the offers on each call, so the loop below must start from 0.
    showReplyHpTimes = 0;
    for (const ChooseItem& offered : CurTimeGetItem) {
        const bool heal = offered.ChooseItemType == ItemType::HpReply;
        if (heal) ++showReplyHpTimes;
        // Allows at most one level 3 reward per choice, whatever its type.
        if (offered.ItemLevel == 3) RemoveIf([](const ChooseItem& item) { return item.ItemLevel == 3; });
        // Other types appear once per choice; heals are exempt so that a second one can still be
        // found when two are forced.
        if (!heal)
            RemoveIf([type = offered.ChooseItemType](const ChooseItem& item) {
                return item.ChooseItemType == type;
            });
    }
    if (showReplyHpTimes >= replyHpTimes)
        RemoveIf([](const ChooseItem& item) { return item.ChooseItemType == ItemType::HpReply; });

    // Lists each remaining type once, so types are equally likely however many rows they have:
    // five Money rows and one Skill row give each type one chance in two.
    std::vector<ItemType> types;
    for (const ChooseItem& item : CanChooseItem)
        if (std::find(types.begin(), types.end(), item.ChooseItemType) == types.end())
            types.push_back(item.ChooseItemType);

    // While heals are owed the type is fixed to HpReply, so forced heals take the first draws: at
    // a ratio of 0.15 the first two draws ask for a heal and the third picks among the other
    // types.
    ItemType type = ItemType::HpReply;
    if (showReplyHpTimes >= replyHpTimes) {
        if (types.empty()) return std::nullopt;
        type = types[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(types.size())))];
        // Weapons ask for level 3 whatever level was rolled; if none is left, the level 2 lookup
        // below still applies.
        if (type == ItemType::Weapon) level = 3;
    }
    if (auto found = FirstOf(CanChooseItem, type, level)) return found;
    // Only a forced heal can be missing, since a drawn type comes from `types` itself. A type that
    // is present gets a second try at level 2: Skill wanted at level 3 with only levels 1 and 2
    // left gives the level 2 row.
    const bool typeMissing = std::find(types.begin(), types.end(), type) == types.end();
    if (!typeMissing)
        if (auto found = FirstOf(CanChooseItem, type, 2)) return found;
    // With neither the wanted level nor level 2 found, the pool is logged and any remaining row is
    // taken, possibly of another type.
    LogFallback(type, level, typeMissing);
    return GetAChooseItem();
}

void ThreeToOneComponent::LogFallback(ItemType type, int level, bool typeMissing) const {
    if (typeMissing) fw::Log::Error("No Same Type!!!, ItemType: {0}, ItemLevle: {1}", TypeName(type), level);
    fw::Log::Error("Get Error,No Type: {0} Level: {1} in itemList", TypeName(type), level);
    for (const ChooseItem& item : CanChooseItem)
        fw::Log::Error("CanGet ItemType: {0}, ItemLevle: {1}", TypeName(item.ChooseItemType), item.ItemLevel);
    for (const ChooseItem& item : CurTimeGetItem)
        fw::Log::Error("Already Get ItemType: {0}, ItemLevle: {1}", TypeName(item.ChooseItemType),
                       item.ItemLevel);
}

// Draws over rows, not types, so a type with more rows is more likely here. The empty check comes
// first because there is no index to draw.
std::optional<ThreeToOneComponent::ChooseItem> ThreeToOneComponent::GetAChooseItem() const {
    if (CanChooseItem.empty()) return std::nullopt;
    return CanChooseItem[static_cast<std::size_t>(
        eng::Random::Range(0, static_cast<int>(CanChooseItem.size())))];
}

// Checks the amount and the car before applying anything, so a false result leaves the count
// unchanged and the row can still be offered.
bool ThreeToOneComponent::OnGetItem(const ChooseItem& item) {
    const std::optional<float> amount = ParseRewardAmount(item.ItemNum);
    if (!amount) {
        fw::Log::Error("Reward {0}: ItemNum '{1}' is not a number; nothing is given.", item.ID, item.ItemNum);
        return false;
    }
    // These kinds call m_PlayerCar in the switch below without another null check, so a new kind
    // that uses the car must be added here too.
    const bool carReward = item.ChooseItemType == ItemType::Shield ||
                           item.ChooseItemType == ItemType::Weapon ||
                           item.ChooseItemType == ItemType::HpReply;
    if (carReward && !(m_PlayerCar && m_PlayerCar->Present())) {
        fw::Log::Error("Reward {0} ({1}) needs the player's car, and none is shown; nothing is given.",
                       item.ID, TypeName(item.ChooseItemType));
        return false;
    }
    switch (item.ChooseItemType) {
        case ItemType::Money: {
            PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
            // AddMoney refuses a negative amount, so a row with one ends here and is not counted.
            if (!money || !money->AddMoney(*amount)) {
                fw::Log::Error("Reward {0}: the money {1} could not be paid; nothing is given.", item.ID,
                               *amount);
                return false;
            }
            break;
        }
        case ItemType::Shield:
            m_PlayerCar->AddShieldPercent(*amount);
            break;
        case ItemType::Weapon:
            // The cast loses nothing for catalogue rows, because Init rejects weapon amounts with
            // a fraction.
            m_PlayerCar->ChangeWeapon(static_cast<int>(*amount));
            break;
        case ItemType::HpReply:
            m_PlayerCar->RecoverHpPercent(*amount);
            break;
        // Nothing is applied to the car at this point; the count raised below is what records
        // these rewards, and GetThreeToOnePropertyEffect reads it.
        case ItemType::Skill:
        case ItemType::Item:
        case ItemType::MoveSpeed:
        case ItemType::ReloadSpeed:
            break;
    }
    // Raised in memory only; the count reaches the settings with the next SaveRewardChooseItem. An
    // id not yet in the map starts from 0.
    ++AlredayGetItem[item.ID];
    return true;
}

float ThreeToOneComponent::GetThreeToOnePropertyEffect(ItemType type) const {
    float effect = 1.f;
    for (const ChooseItem& item : AllChooseItem) {
        if (item.ChooseItemType != type) continue;
        const auto taken = AlredayGetItem.find(item.ID);
        if (taken == AlredayGetItem.end() || taken->second == 0) continue;
        effect += ParseRewardAmount(item.ItemNum).value_or(0.f) * static_cast<float>(taken->second);
    }
    // Negative amounts can pull the sum to 0 or below, so it is held at 0.1: -0.5 taken twice
    // gives 0 and returns 0.1.
    return std::max(effect, kMinPropertyEffect);
}

void ThreeToOneComponent::ResetThreeToOne() {
    // The entries are set to 0 and not erased, because the save writes only ids in the map; an
    // emptied map would leave the old counts in the settings.
    for (auto& [id, count] : AlredayGetItem) count = 0;
    SaveRewardChooseItem();
}

// Writes every count, zeros included. Without a settings manager each write is dropped with its
// own warning and the counts stay in memory.
void ThreeToOneComponent::SaveRewardChooseItem() {
    fw::SettingComponent* store = GameEntry::Setting();
    for (const auto& [id, count] : AlredayGetItem)
        Settings::Set(store, ProgressKeys::AlreadtGetReward, id, count);
}

}  // namespace Korvane
