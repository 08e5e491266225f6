#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Chapter": one row per stage, id 1000000 + map * 10000 + chapter * 100 + stage (no remark field).
/// Fields: 1 Id, 2 MapID, 3 ChapterID, 4 StageID, 5 SceneString.
class DRChapter final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Map index (informative).
    int32_t MapID() const { return m_MapID; }
    /// Chapter index (informative).
    int32_t ChapterID() const { return m_ChapterID; }
    /// Stage index (informative).
    int32_t StageID() const { return m_StageID; }
    /// Config key whose int value is the stage's scene id; a key containing "Rest" makes a rest stage.
    const std::string& SceneString() const { return m_SceneString; }

    /// The row id of a stage: 1000000 + map * 10000 + chapter * 100 + stage (chapter and stage below 100).
    static constexpr int32_t MakeId(int32_t mapIndex, int32_t chapterIndex, int32_t stageIndex) {
        return 1000000 + mapIndex * 10000 + chapterIndex * 100 + stageIndex;
    }
    /// The parts of a row id made by MakeId.
    static constexpr int32_t MapIndexOf(int32_t id) { return (id - 1000000) / 10000; }
    static constexpr int32_t ChapterIndexOf(int32_t id) { return (id - 1000000) / 100 % 100; }
    static constexpr int32_t StageIndexOf(int32_t id) { return (id - 1000000) % 100; }

private:
    int32_t m_Id = 0;
    int32_t m_MapID = 0;
    int32_t m_ChapterID = 0;
    int32_t m_StageID = 0;
    std::string m_SceneString;
};

}  // namespace Korvane
