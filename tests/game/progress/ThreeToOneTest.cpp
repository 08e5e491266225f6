// The three-to-one reward choice over the shipped catalogue: seeded draws, the filters that
// shape an offer, what a claim changes, the lasting multipliers and rows that cannot be offered.

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/LogCapture.h"
#include "game/data/DRThreeToOne.h"
#include "game/progress/IRewardCar.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/ThreeToOneComponent.h"
#include "tests/game/progress/ProgressFixture.h"

namespace {

using Korvane::ThreeToOneComponent;
using ItemType = ThreeToOneComponent::ItemType;
using ChooseItem = ThreeToOneComponent::ChooseItem;

// Tests set the presence, health ratio and level that the component reads, and then look at what a
// reward did. Shield and healing add up over several claims, while the weapon field keeps the last
// id.
struct FakeCar final : Korvane::IRewardCar {
    bool present = true;
    float ratio = 1.f;
    int level = 1;
    float shield = 0.f, healed = 0.f;
    int weapon = 0;
    bool Present() const override { return present; }
    float HPRatio() const override { return ratio; }
    int ChariotLevel() const override { return level; }
    void AddShieldPercent(float p) override { shield += p; }
    void ChangeWeapon(int id) override { weapon = id; }
    void RecoverHpPercent(float p) override { healed += p; }
};

// The root folder comes from the environment, or is the working directory when the variable is not
// set. A file that cannot be opened gives empty text, which shows up in the tests as a catalogue
// without rows.
std::string ShippedCatalogue() {
    const char* root = std::getenv("KORVANE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") +
                     "/content/Assets/GameMain/Sources/DataTables/ThreeToOne.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ThreeToOneTest : public KorvaneTest::ProgressTest {
protected:
    // Adds the table, money and choice components around a fake car, and routes the engine's
    // random numbers through a source that the tests can seed.
    ThreeToOneTest() {
        fw::DataTableComponent::RegisterRowType<Korvane::DRThreeToOne>("Korvane.DRThreeToOne");
        tables = settings->GetGameObject().AddComponent<fw::DataTableComponent>();
        Korvane::GameEntry::Slots& slots = Korvane::GameEntry::WorldSlots();
        slots.DataTable = tables;
        slots.PlayerMoneyComponent = money;
        choice = settings->GetGameObject().AddComponent<ThreeToOneComponent>();
        auto owned = std::make_unique<FakeCar>();
        // Ownership of the car moves to the choice component two lines down, so the plain pointer
        // is saved first. Tests use it to change the car between draws.
        car = owned.get();
        choice->SetPlayerCar(std::move(owned));
        previous = eng::Random::SetSource(&random);
    }
    // The engine holds a pointer to a member of this fixture. The destructor body runs before
    // members are destroyed, so the earlier source is back before that member goes away.
    ~ThreeToOneTest() override { eng::Random::SetSource(previous); }

    // Init comes after the parse because it builds the catalogue from the table's rows. If the
    // text cannot be parsed, the parser's message is shown and Init is not reached.
    void Load(const std::string& rows) {
        std::string error;
        ASSERT_TRUE(tables->CreateDataTable<Korvane::DRThreeToOne>()->ParseData(rows, {}, error)) << error;
        choice->Init();
    }
    // Seeding before the draw makes the result depend on the seed, the car's state and the rows
    // already taken, and not on how many draws came earlier.
    std::vector<int> Draw(uint64_t seed) {
        random.Seed(seed);
        std::vector<int> ids;
        for (const ChooseItem& item : choice->GetChooseItem()) ids.push_back(item.ID);
        return ids;
    }
    // Returns a reference into the component's own list. An unknown id throws, so a test stops
    // there with the id in the message.
    const ChooseItem& Row(int id) const {
        for (const ChooseItem& item : choice->AllChooseItem)
            if (item.ID == id) return item;
        throw std::runtime_error("no catalogue row " + std::to_string(id));
    }

    fw::DataTableComponent* tables = nullptr;
    ThreeToOneComponent* choice = nullptr;
    FakeCar* car = nullptr;
    eng::RandomSource random{0};
    eng::RandomSource* previous = nullptr;
};

TEST_F(ThreeToOneTest, SeedsGiveTheSameOffers) {
    Load(ShippedCatalogue());
    // The catalogue holds the choice rows only (no stage drops, no hostage bonus).
    EXPECT_EQ(choice->AllChooseItem.size(), 21u);
    const struct {
        uint64_t seed;
        float hp;
        int carLevel;
        std::vector<int> offers;
    } rows[] = {
        {1, 1.f, 1, {80013, 80002, 80031}},   {2, 1.f, 1, {80051, 80022, 80012}},
        {3, 1.f, 2, {80011, 80031, 80021}},   {4, 0.3f, 1, {80041, 80021, 80051}},
        {5, 0.15f, 3, {80041, 80042, 80012}},
    };
    for (const auto& row : rows) {
        car->ratio = row.hp;
        car->level = row.carLevel;
        const std::vector<int> offers = Draw(row.seed);
        std::string got;
        for (int id : offers) got += std::to_string(id) + " ";
        SCOPED_TRACE("seed " + std::to_string(row.seed) + ": " + got);
        EXPECT_EQ(offers, row.offers);
        // A second draw from the same seed must match, which shows that offering a row does not
        // mark it as taken.
        EXPECT_EQ(Draw(row.seed), offers);
    }
}

// Checks the rules over 7 health ratios, 3 car levels and 150 seeds, 3150 draws in total, without
// depending on particular ids.
TEST_F(ThreeToOneTest, EveryDrawKeepsTheOfferRules) {
    Load(ShippedCatalogue());
    const struct {
        float hp;
        int heals;
    } cases[] = {{1.f, 0}, {0.5f, 0}, {0.41f, 0}, {0.4f, 1}, {0.3f, 1}, {0.2f, 2}, {0.15f, 2}};
    // The limits include their own value: 0.41 forces no heal, 0.4 forces one and 0.2 forces two.
    // With 0 expected, a heal at whatever position fails the check.
    for (const auto& c : cases) {
        for (int carLevel = 1; carLevel <= 3; ++carLevel) {
            car->ratio = c.hp;
            car->level = carLevel;
            for (uint64_t seed = 0; seed < 150; ++seed) {
                SCOPED_TRACE("hp " + std::to_string(c.hp) + " car " + std::to_string(carLevel) + " seed " +
                             std::to_string(seed));
                const std::vector<int> offers = Draw(seed);
                ASSERT_EQ(offers.size(), 3u);
                int rare = 0, heals = 0;
                std::set<ItemType> types;
                for (std::size_t i = 0; i < offers.size(); ++i) {
                    const ChooseItem& item = Row(offers[i]);
                    // The comparison adds 1 or 0, counting the offers of level 3; one draw may
                    // hold at most one.
                    rare += item.ItemLevel == 3;
                    if (item.ChooseItemType == ItemType::HpReply) {
                        ++heals;
                        // Forced heals come first.
                        EXPECT_LT(i, static_cast<std::size_t>(c.heals));
                    } else {
                        // The insert reports false when the type is already in the set. Heals stay
                        // out of this check because two of them may share a draw.
                        EXPECT_TRUE(types.insert(item.ChooseItemType).second) << "two offers of one type";
                    }
                    // A weapon must belong to the car's present level, so the same seed can give
                    // other weapons after the car levels up.
                    if (item.ChooseItemType == ItemType::Weapon) {
                        EXPECT_EQ(item.ItemCarLevel, carLevel);
                    }
                }
                EXPECT_LE(rare, 1);
                EXPECT_EQ(heals, c.heals);
            }
        }
    }
}

TEST_F(ThreeToOneTest, TakenRowsLeaveOrStayByLevelAndKind) {
    Load(ShippedCatalogue());
    car->level = 1;
    // Taken: a rare shield, the level-3 weapon of car level 1, a common money row.
    for (int id : {80013, 80051, 80001}) ASSERT_TRUE(choice->OnGetItem(Row(id)));
    // Gathers the ids offered over 400 seeds. An id in the set can still be drawn, and one that is
    // absent was filtered out with near certainty.
    std::set<int> seen;
    for (uint64_t seed = 0; seed < 400; ++seed)
        for (int id : Draw(seed)) seen.insert(id);
    EXPECT_FALSE(seen.contains(80013));
    EXPECT_FALSE(seen.contains(80051));
    EXPECT_TRUE(seen.contains(80001));
    // A weapon asks level 3 and falls back to the car's level-2 weapon.
    EXPECT_TRUE(seen.contains(80052));
    // After the chapter resets, the rare rows come back.
    choice->ResetThreeToOne();
    seen.clear();
    for (uint64_t seed = 0; seed < 400; ++seed)
        for (int id : Draw(seed)) seen.insert(id);
    EXPECT_TRUE(seen.contains(80013));
    EXPECT_TRUE(seen.contains(80051));
}

// The values add up through the test, so the order of claims matters: the 250 from the first claim
// is still in the balance at the end, where another 100 makes 350.
TEST_F(ThreeToOneTest, ClaimsChangeTheBalanceOrTheCarAndCount) {
    Load(ShippedCatalogue());
    ASSERT_TRUE(choice->OnGetItem(Row(80002)));
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 250.f);
    ASSERT_TRUE(choice->OnGetItem(Row(80012)));
    EXPECT_FLOAT_EQ(car->shield, 0.35f);
    ASSERT_TRUE(choice->OnGetItem(Row(80053)));
    EXPECT_EQ(car->weapon, 30023);
    ASSERT_TRUE(choice->OnGetItem(Row(80043)));
    EXPECT_FLOAT_EQ(car->healed, 0.6f);
    EXPECT_EQ(choice->AlredayGetItem.at(80002), 1);

    // Without a car, a car reward gives and counts nothing; money still pays.
    car->present = false;
    fw::LogCapture log;
    EXPECT_FALSE(choice->OnGetItem(Row(80011)));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "80011"));
    // at() throws for a missing key, so this also shows that the row has an entry and that the
    // failed claim left it at 0.
    EXPECT_EQ(choice->AlredayGetItem.at(80011), 0);
    EXPECT_TRUE(choice->OnGetItem(Row(80001)));
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 350.f);
}

// Follows the claim counts from memory to the store, into a second component and through the
// reset.
TEST_F(ThreeToOneTest, MultipliersLastUntilTheChapterResetsAndSurviveARestart) {
    Load(ShippedCatalogue());
    EXPECT_EQ(choice->GetThreeToOnePropertyEffect(ItemType::ReloadSpeed), 1.f);
    ASSERT_TRUE(choice->OnGetItem(Row(80022)));
    ASSERT_TRUE(choice->OnGetItem(Row(80022)));
    ASSERT_TRUE(choice->OnGetItem(Row(80031)));
    // The two claims of 80022 together give 1.2, while the single claim of 80031 lowers the reload
    // multiplier from 1 to 0.95. The two kinds do not affect each other.
    EXPECT_FLOAT_EQ(choice->GetThreeToOnePropertyEffect(ItemType::MoveSpeed), 1.2f);
    EXPECT_FLOAT_EQ(choice->GetThreeToOnePropertyEffect(ItemType::ReloadSpeed), 0.95f);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(choice->OnGetItem(Row(80033)));
    // After six further claims the reload multiplier stands at 0.1, still above zero.
    EXPECT_FLOAT_EQ(choice->GetThreeToOnePropertyEffect(ItemType::ReloadSpeed), 0.1f);

    // Counts reach the store at the stage end; a new run reads them back.
    choice->SaveRewardChooseItem();
    EXPECT_EQ(settings->GetInt("AlreadtGetReward80022"), 2);
    // The second component claimed nothing itself, so its 1.2 can only come from the stored counts
    // that Init reads.
    auto* restarted = settings->GetGameObject().AddComponent<ThreeToOneComponent>();
    restarted->Init();
    EXPECT_FLOAT_EQ(restarted->GetThreeToOnePropertyEffect(ItemType::MoveSpeed), 1.2f);

    choice->ResetThreeToOne();
    // The fallback of -1 tells a stored 0 from a missing key: the reset writes the zero to the
    // store at once, without another save.
    EXPECT_EQ(settings->GetInt("AlreadtGetReward80022", -1), 0);
    EXPECT_EQ(choice->GetThreeToOnePropertyEffect(ItemType::MoveSpeed), 1.f);
}

// The first four rows each break one field: an unknown kind 9, level 4, an amount that is not a
// number, and a weapon id with a fraction. Row 6 differs from row 5 in its next-to-last number, 2
// in place of 0, and is left out of the catalogue with no error expected for it.
TEST_F(ThreeToOneTest, BadRowsAreNamedAndNeverOffered) {
    fw::LogCapture log;
    Load(
        "\t1\tNo Kind\tx\t9\t10\t1\t0\t0\n"
        "\t2\tToo Rare\tx\t1\t10\t4\t0\t0\n"
        "\t3\tNo Amount\tx\t1\tlots\t1\t0\t0\n"
        "\t4\tHalf Gun\tx\t3\t300.5\t3\t0\t1\n"
        "\t5\tCash\tx\t1\t100\t1\t0\t0\n"
        "\t6\tDrop\tx\t1\t100\t1\t2\t0\n");
    for (const char* row : {"row 1:", "row 2:", "row 3:", "row 4:"})
        EXPECT_TRUE(log.Contains(fw::LogLevel::Error, row)) << row;
    ASSERT_EQ(choice->AllChooseItem.size(), 1u);
    // One kind left: the draw offers what there is and says the catalogue ran dry.
    EXPECT_EQ(Draw(7), std::vector<int>{5});
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "ran out after 1"));
}

}  // namespace
