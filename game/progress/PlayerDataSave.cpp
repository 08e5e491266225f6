/*
 * Gives the four carried car values a record that can live in a data node, while the values
 * themselves stay in the settings store. The getters and setters go straight to Settings with a
 * fixed key, and SetValue and Reset are built on those setters. FromNode, GetOrAddNode and
 * StoreInNode deal only with which record the node holds, so replacing a record changes no stored
 * value.
 */
#include "game/progress/PlayerDataSave.h"

#include "framework/datanode/DataNodeComponent.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/progress/ProgressKeys.h"

namespace Korvane {

int PlayerDataSave::CurShield() const { return Settings::Get(GameEntry::Setting(), ProgressKeys::PlayerDataSaveShield); }
void PlayerDataSave::SetCurShield(int value) { Settings::Set(GameEntry::Setting(), ProgressKeys::PlayerDataSaveShield, value); }
int PlayerDataSave::CurHp() const { return Settings::Get(GameEntry::Setting(), ProgressKeys::PlayerDataSaveHp); }
void PlayerDataSave::SetCurHp(int value) { Settings::Set(GameEntry::Setting(), ProgressKeys::PlayerDataSaveHp, value); }
// Without a settings manager this gives the key's default, 10001, just as CurWeaponID gives 30001;
// shield and HP give 0.
int PlayerDataSave::CurCarID() const { return Settings::Get(GameEntry::Setting(), ProgressKeys::PlayerDataSaveCarId); }
void PlayerDataSave::SetCurCarID(int value) { Settings::Set(GameEntry::Setting(), ProgressKeys::PlayerDataSaveCarId, value); }
int PlayerDataSave::CurWeaponID() const { return Settings::Get(GameEntry::Setting(), ProgressKeys::PlayerDataSaveWeaponId); }
void PlayerDataSave::SetCurWeaponID(int value) {
    Settings::Set(GameEntry::Setting(), ProgressKeys::PlayerDataSaveWeaponId, value);
}

bool PlayerDataSave::SetValue(const std::any& value) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
    // shared-pointer form can be tried next.
    const PlayerDataSave* other = std::any_cast<PlayerDataSave>(&value);
    if (!other) {
        if (const auto* shared = std::any_cast<std::shared_ptr<PlayerDataSave>>(&value)) other = shared->get();
    }
    // Also reached when the any holds an empty shared pointer, so nothing is dereferenced or
    // written in that case.
    if (!other) return false;
    // Both sides read the same keys, so this writes back what is there.
    SetCurShield(other->CurShield());
    SetCurHp(other->CurHp());
    SetCurCarID(other->CurCarID());
    SetCurWeaponID(other->CurWeaponID());
    return true;
}

void PlayerDataSave::Reset() {
    SetCurShield(0);
    SetCurHp(0);
    SetCurCarID(0);
    SetCurWeaponID(0);
}

std::shared_ptr<PlayerDataSave> PlayerDataSave::FromNode(const fw::DataNodeComponent* nodes) {
    return nodes ? nodes->GetData<PlayerDataSave>(NodeName) : nullptr;
}

// With a null `nodes` the lookup gives null and StoreInNode logs its error, yet the caller still
// gets a usable record, because its values come from the settings store. Callers therefore can't
// take a non-null result as proof that the node was filled.
std::shared_ptr<PlayerDataSave> PlayerDataSave::GetOrAddNode(fw::DataNodeComponent* nodes) {
    if (auto record = FromNode(nodes)) return record;
    auto record = std::make_shared<PlayerDataSave>();
    StoreInNode(nodes, record);
    return record;
}

bool PlayerDataSave::StoreInNode(fw::DataNodeComponent* nodes, std::shared_ptr<PlayerDataSave> record) {
    if (!nodes) {
        fw::Log::Error("No data-node manager: the player-data record is not stored in '{}'.", NodeName);
        return false;
    }
    return nodes->SetData(NodeName, std::move(record));
}

}  // namespace Korvane
