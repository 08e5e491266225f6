/*
 * Three upgrades share one set of helpers: each public method only picks a constant property
 * record and passes it on, so a rule changed in a helper changes for all three upgrades. Nothing
 * is cached here; every level, price and effect is worked out from the settings store at the
 * moment of the call. A purchase checks the cap, takes the money, writes the level and traces it,
 * and only then broadcasts, so the order of those steps carries the meaning of the result.
 */
#include "game/progress/BasePropertyLevelUpComponent.h"

#include <algorithm>

#include "framework/log/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/progress/ProgressKeys.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/DataMessageNames.h"
#include "game/services/TraceEvent.h"

namespace Korvane {

namespace {

using Def = Constant::PropertyDef;

struct Property {
    // Bound by reference, so the key object has to outlive the record that names it.
    const SettingKey<int>& key;
    // The upper bound of both clamps below, so it must not be negative: `std::clamp` needs its low
    // bound to be no higher than its high one.
    int cap;
    int firstCost;
    int costStep;
    float effectStep;
    const char* event;
};

const Property kHp{ProgressKeys::CurPlayerHpUpLevel,
                   BasePropertyLevelUpComponent::MaxHpLevel,
                   Def::HPUP_LEVEL1_COST,
                   Def::HPUP_PERLEVEL_COSTUP,
                   Def::HPUP_PERLEVEL_EFFECT,
                   "AC_hplvup"};
const Property kReload{ProgressKeys::CurPlayerReloadSpeedUpLevel,
                       BasePropertyLevelUpComponent::MaxLevel,
                       Def::SPEEDUP_LEVEL1_COST,
                       Def::RELOADSPEEDUP_PERLEVEL_COSTUP,
                       Def::RELOADSPEEDUP_PERLEVEL_EFFECT,
                       "AC_rslvup"};
const Property kAtk{ProgressKeys::CurPlayerAtkUpLevel,
                    BasePropertyLevelUpComponent::MaxLevel,
                    Def::ATKUP_LEVEL1_COST,
                    Def::ATKUP_PERLEVEL_COSTUP,
                    Def::ATKUP_PERLEVEL_EFFECT,
                    "AC_atlvup"};

// With a cap of 80, a stored 95 reads as 80 and a stored -3 as 0. The read does not correct the
// store, so the warning comes back on each read until a level is written.
int Level(const Property& p) {
    const int stored = Settings::Get(GameEntry::Setting(), p.key);
    const int level = std::clamp(stored, 0, p.cap);
    if (level != stored)
        fw::Log::Warning("Setting '{}' holds {}, outside 0 to {}; it reads as {}.", p.key.name, stored, p.cap,
                         level);
    return level;
}

void SetLevel(const Property& p, int level) {
    const int kept = std::clamp(level, 0, p.cap);
    if (kept != level)
        fw::Log::Error("The level {} of '{}' is outside 0 to {}; {} is written.", level, p.key.name, p.cap,
                       kept);
    Settings::Set(GameEntry::Setting(), p.key, kept);
}

// Level 0 costs `firstCost`, level 3 costs `firstCost + 3 * costStep`. The sum is made in whole
// numbers and only then turned into a float.
float Cost(const Property& p) {
    return static_cast<float>(p.firstCost + p.costStep * Level(p));
}

float Effect(const Property& p) {
    return static_cast<float>(Level(p)) * p.effectStep;
}

// Price first, then the level: the charged amount is the price that was shown.
bool Buy(const Property& p) {
    const int level = Level(p);
    if (level >= p.cap) return false;
    const float price = Cost(p);
    PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
    // Checked before the payment, because money taken without a store to write to would buy
    // nothing.
    if (!GameEntry::Setting() || !money) {
        fw::Log::Error("No settings manager or balance: the level {} of '{}' is not bought.", level + 1,
                       p.key.name);
        return false;
    }
    // The last step that can refuse. Once it succeeds the level is written without another
    // condition.
    if (!money->TrySpend(price)) return false;
    SetLevel(p, level + 1);
    TraceEvent::Trace(p.event);
    return true;
}

bool BuyAndBroadcast(const Property& p, bool isHp) {
    const bool bought = Buy(p);
    // Sent after the purchase, so a listener that asks for the level or price gets the new one. A
    // refused HP purchase sends false, just as reload and attack do.
    DataCenter::Instance().Broadcast(DataMessageNames::ON_UPCOST_CHANGED,
                                     DataArgs{DataValue(isHp && bought)});
    return bought;
}

}  // namespace

int BasePropertyLevelUpComponent::CurPlayerHpUpLevel() const {
    return Level(kHp);
}
int BasePropertyLevelUpComponent::CurPlayerReloadSpeedUpLevel() const {
    return Level(kReload);
}
int BasePropertyLevelUpComponent::CurPlayerAtkUpLevel() const {
    return Level(kAtk);
}
// The setters take no money and send no broadcast; they share only the clamp with a purchase.
void BasePropertyLevelUpComponent::SetCurPlayerHpUpLevel(int level) {
    SetLevel(kHp, level);
}
void BasePropertyLevelUpComponent::SetCurPlayerReloadSpeedUpLevel(int level) {
    SetLevel(kReload, level);
}
void BasePropertyLevelUpComponent::SetCurPlayerAtkUpLevel(int level) {
    SetLevel(kAtk, level);
}

float BasePropertyLevelUpComponent::GetHPUPCost() const {
    return Cost(kHp);
}
float BasePropertyLevelUpComponent::GetReloadSpeedUPCost() const {
    return Cost(kReload);
}
float BasePropertyLevelUpComponent::GetAtkUPCost() const {
    return Cost(kAtk);
}

float BasePropertyLevelUpComponent::GetHpLevelUpEffect() const {
    return Effect(kHp);
}
float BasePropertyLevelUpComponent::GetReloadSpeedLevelUpEffect() const {
    return Effect(kReload);
}
float BasePropertyLevelUpComponent::GetAtkUpLevelUpEffect() const {
    return Effect(kAtk);
}

bool BasePropertyLevelUpComponent::HpLevelUp() {
    return BuyAndBroadcast(kHp, true);
}
bool BasePropertyLevelUpComponent::ReloadSpeedLevelUp() {
    return BuyAndBroadcast(kReload, false);
}
bool BasePropertyLevelUpComponent::AtkLevelUp() {
    return BuyAndBroadcast(kAtk, false);
}

}  // namespace Korvane
