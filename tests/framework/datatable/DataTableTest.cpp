/*
 * Checks tab-separated data tables end to end: text held in memory is read by the table component
 * and the outcome comes back as events. The fixture registers a row type, builds one framework
 * object and turns success and failure events into strings in a shared log. A test adds text,
 * creates a table by row type name, calls ReadData and then steps the world, because rows and
 * events appear in that step and not in the call. The log, the returned user data and the table's
 * rows are then compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/MemoryTextSource.h"
#include "framework/base/TextParse.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadDataTableFailureEventArgs.h"
#include "framework/event/LoadDataTableSuccessEventArgs.h"
#include "framework/log/LogCapture.h"

namespace {

// A game-style row: "\t<id>\t<remark>\t<name>".
class DRCar : public fw::DataRow {
public:
    int Id() const override { return m_id; }
    // A data line begins with a tab, so field 0 is empty and the id sits at index 1.
    // "\t30\tx\t\"Tank\"" gives "", 30, x and Tank, the quotes being stripped. Fewer than four
    // fields or an id that is not a number rejects the row.
    bool ParseDataRow(std::string_view line, const fw::UserData&) override {
        std::vector<std::string_view> fields;
        fw::TextParse::Split(line, '\t', "\"", fields);
        if (fields.size() < 4 || !fw::TextParse::Int(fields[1], m_id)) return false;
        name = std::string(fields[3]);
        return true;
    }
    std::string name;

private:
    int32_t m_id = 0;
};

constexpr const char* kAsset = "Assets/GameMain/Sources/DataTables/Car.txt";

class DataTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests create tables by this string, so the row type has to be registered under it
        // before any CreateDataTable call.
        fw::DataTableComponent::RegisterRowType<DRCar>("Korvane.DRCar");
        auto* go = eng::GameObject::Create("Framework");
        auto* root = go->AddComponent<fw::FrameworkRoot>();
        root->SetTextSource(texts);
        events = go->AddComponent<fw::EventComponent>();
        tables = go->AddComponent<fw::DataTableComponent>();
        // Each handler is subscribed under the id of one event type, which is what makes its
        // static_cast to that type valid.
        events->Subscribe(fw::LoadDataTableSuccessEventArgs::EventId,
                          fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              const auto& s = static_cast<const fw::LoadDataTableSuccessEventArgs&>(e);
                              log.push_back("success " + s.dataTableAssetName + " " + s.dataRowTypeName);
                              userData = s.userData;
                          }));
        events->Subscribe(fw::LoadDataTableFailureEventArgs::EventId,
                          fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              const auto& f = static_cast<const fw::LoadDataTableFailureEventArgs&>(e);
                              log.push_back("failure " + f.errorMessage);
                              userData = f.userData;
                          }));
    }
    // Row types are registered through a static call and would otherwise outlive the fixture and
    // carry over into the next test.
    void TearDown() override { fw::DataTableComponent::ClearRowTypes(); }

    eng::World world;
    std::shared_ptr<fw::MemoryTextSource> texts = std::make_shared<fw::MemoryTextSource>();
    fw::EventComponent* events = nullptr;
    fw::DataTableComponent* tables = nullptr;
    std::vector<std::string> log;
    fw::UserData userData;
};

// An empty payload: the test compares its pointer to see that the object passed to ReadData is the
// one the event returns.
struct Marker : fw::Referenceable {};

}  // namespace

TEST_F(DataTableTest, ReadCompletesInALaterUpdateKeepsFileOrderAndCarriesUserData) {
    // Mixes CRLF and LF endings, comment lines, a blank line and a last row without a newline;
    // three rows remain.
    texts->Add(kAsset, "#\tId\tRemark\tName\r\n\t30\tx\t\"Tank\"\r\n\n\t10\ty\tJeep\n#\tcomment\n\t20\tz\tBuggy");
    auto* table = tables->CreateDataTable("Korvane.DRCar");
    ASSERT_NE(table, nullptr);
    auto marker = std::make_shared<Marker>();
    table->ReadData(kAsset, 100, marker);
    EXPECT_EQ(table->Count(), 0);  // nothing inside the call

    world.Step(1 / 60.f);
    ASSERT_EQ(log, (std::vector<std::string>{std::string("success ") + kAsset + " Korvane.DRCar"}));
    EXPECT_EQ(userData, marker);

    auto* typed = tables->GetDataTable<DRCar>();
    ASSERT_EQ(typed, table);
    std::vector<std::string> names;
    for (const DRCar* row : typed->GetAllDataRows()) names.push_back(row->name);
    // The ids run 30, 10, 20, so file order differs from sorted order (Jeep, Buggy, Tank) and a
    // table sorted by id would fail here.
    EXPECT_EQ(names, (std::vector<std::string>{"Tank", "Jeep", "Buggy"}));
    ASSERT_NE(typed->GetDataRow(10), nullptr);
    EXPECT_EQ(typed->GetDataRow(10)->name, "Jeep");
    EXPECT_EQ(typed->GetDataRow(11), nullptr);
    EXPECT_TRUE(typed->HasDataRow(20));
    EXPECT_TRUE(tables->HasDataTable("Korvane.DRCar"));
    EXPECT_TRUE(tables->HasDataTable<DRCar>());
    // The table name is part of the lookup: the same row type under another name is a different
    // table.
    EXPECT_FALSE(tables->HasDataTable("Korvane.DRCar", "Other"));
}

TEST_F(DataTableTest, DuplicateIdStopsTheReadWithTheErrorAndKeepsEarlierRows) {
    texts->Add(kAsset, "\t1\t\tA\n\t2\t\tB\n\t1\t\tC\n\t3\t\tD\n");
    auto* table = tables->CreateDataTable("Korvane.DRCar", "Second");
    table->ReadData(kAsset);
    fw::LogCapture capture(fw::LogLevel::Warning);
    world.Step(1 / 60.f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Already exist '1' in data table 'Korvane.DRCar.Second'."), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("line 3"), std::string::npos) << log[0];
    EXPECT_EQ(table->Count(), 2);
    EXPECT_EQ(tables->GetDataTable<DRCar>("Second"), table);

    std::string error;
    // A direct add reports a duplicate through its return value and the error string, with no
    // event involved.
    EXPECT_FALSE(table->AddDataRow("\t2\t\tAgain", {}, error));
    EXPECT_EQ(error, "Already exist '2' in data table 'Korvane.DRCar.Second'.");
}

TEST_F(DataTableTest, FailuresArriveAsFailureEvents) {
    texts->Add(kAsset, "\t1\t\tA\n\tnot-a-number\t\tB\n");
    auto marker = std::make_shared<Marker>();
    tables->CreateDataTable("Korvane.DRCar")->ReadData(kAsset, 0, marker);
    tables->CreateDataTable("Korvane.DRCar", "Missing")->ReadData("Assets/None.txt");
    fw::LogCapture capture(fw::LogLevel::Error);
    EXPECT_EQ(tables->CreateDataTable("Korvane.DRUnknown"), nullptr);
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Error, "Korvane.DRUnknown"));
    EXPECT_EQ(tables->CreateDataTable("Korvane.DRCar"), nullptr);  // exists already

    world.Step(1 / 60.f);
    // Both reads fail in the same step and report in the order they were asked for: the bad row
    // first, then the path that was never added.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("Can not parse data row string '\tnot-a-number\t\tB'."), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("line 2"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("Assets/None.txt"), std::string::npos) << log[1];
    EXPECT_EQ(tables->GetDataTable<DRCar>()->Count(), 1);
}
