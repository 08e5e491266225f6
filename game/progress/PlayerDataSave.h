#pragma once
// The car state carried from one stage of a chapter to the next, as a data-node variable.
//
// It holds no values of its own: each property reads or writes its settings key of the run
// (GameEntry's settings manager), so every record sees the same four values at all times. The
// data node "PlayerDataSaveNode" holds the record the game modes show the player's car with.

#include <any>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "framework/base/Variable.h"
#include "game/core/Constant.h"

namespace fw {
class DataNodeComponent;
}

namespace Korvane {

class PlayerDataSave final : public fw::Variable {
public:
    static constexpr std::string_view NodeName = Constant::GameDef::PlayerDataSaveNode;

    int CurShield() const;
    void SetCurShield(int value);
    /// 0: the car starts the next stage at full HP.
    int CurHp() const;
    void SetCurHp(int value);
    int CurCarID() const;
    void SetCurCarID(int value);
    int CurWeaponID() const;
    void SetCurWeaponID(int value);

    const std::type_info& Type() const override { return typeid(PlayerDataSave); }
    /// A record, which reads the same keys as this one.
    std::any GetValue() const override { return PlayerDataSave{}; }
    /// Copies the four values of a PlayerDataSave (held by value or by shared pointer); false
    /// for anything else.
    bool SetValue(const std::any& value) override;
    /// Writes 0 into all four keys (so car and weapon then read 0, not their defaults).
    void Reset() override;

    /// The record of the data node, or null when the node or its record is missing.
    static std::shared_ptr<PlayerDataSave> FromNode(const fw::DataNodeComponent* nodes);
    /// The record of the data node, which is made with a fresh record when it has none.
    static std::shared_ptr<PlayerDataSave> GetOrAddNode(fw::DataNodeComponent* nodes);
    /// Makes `record` the data of the node; false (with an error) without a data-node manager.
    static bool StoreInNode(fw::DataNodeComponent* nodes, std::shared_ptr<PlayerDataSave> record);
};

}  // namespace Korvane
