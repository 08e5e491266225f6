#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Engine": engines (loaded, read by nothing).
/// Fields: 1 Id, 2 remark (ignored), 3 Speed, 4 TurnSpeed.
class DREngine final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Speed.
    float Speed() const { return m_Speed; }
    /// Turn speed.
    float TurnSpeed() const { return m_TurnSpeed; }

private:
    int32_t m_Id = 0;
    float m_Speed = 0.f;
    float m_TurnSpeed = 0.f;
};

}  // namespace Korvane
