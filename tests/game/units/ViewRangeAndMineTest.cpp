// The view ring follows its car's target state; the mine launcher lays one mine and goes.

#include <vector>

#include "engine/core/SpriteRenderer.h"
#include "game/units/LandMineLauncher.h"
#include "game/units/LandMineLauncherData.h"
#include "game/units/ViewRange.h"
#include "tests/game/units/PickupFixture.h"

namespace KorvaneTest {
namespace {

/// A car whose weapon sees 6 m and whose target the test switches.
class RingCar : public PickupUnit, public IViewRangeOwner {
public:
    // Tests flip this between frames; the ring reads it through HasViewTarget.
    bool target = false;
    float ViewRadius() const override { return 6.f; }
    bool HasViewTarget() const override { return target; }
};

using ViewRangeTest = PickupTest;

// The car is shown first because the ring's record names it by id. The ring then takes its size
// from the car, so a view radius of 6 becomes a scale of 6 on all axes.
TEST_F(ViewRangeTest, RecoloursOnlyWhenTheTargetStateChanges) {
    auto carData = std::make_shared<PickupUnitData>(EntityExtension::GenerateSerialId(), kUnitType, CampType::Player, 100);
    EntityExtension::ShowChariot<RingCar>(carData);
    Step();
    auto* owner = Logic<RingCar>(carData->Id());
    ASSERT_NE(owner, nullptr);
    auto ringData = std::make_shared<ViewRangeData>(EntityExtension::GenerateSerialId(), 99001, carData->Id());
    EntityExtension::ShowEntity<ViewRange>("Item", 80, ringData);
    Step(2);
    auto* ring = Logic<ViewRange>(ringData->Id());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetTransform().GetLocalScale(), (eng::Vector3{6.f, 6.f, 6.f}));
    EXPECT_EQ(ring->GetGameObject().GetName(), "ViewRange of " + owner->GetGameObject().GetName());

    auto colours = [&] {
        std::vector<eng::SpriteRenderer*> sprites;
        ring->GetGameObject().GetComponentsInChildren<eng::SpriteRenderer>(sprites, true);
        std::vector<std::string> out;
        // Keeps the # and the six colour digits, so a change of alpha does not count as another
        // colour.
        for (auto* s : sprites) out.push_back(s->color.ToHtml().substr(0, 7));
        return out;
    };
    const std::vector<std::string> green{"#17FF2D", "#17FF2D"}, red{"#AE0400", "#AE0400"};
    EXPECT_EQ(colours(), green);
    struct Case {
        bool target;
        const std::vector<std::string>& colours;
        int recolours;
    };
    // Later counts are taken relative to this one, because the ring may already have coloured
    // itself while it was being shown.
    const int start = ring->RecolourCount();
    // Each state comes twice in a row: the first must raise the count by one, the repeat must
    // leave it, which proves that no recolour happens on unchanged frames.
    for (const Case& c : {Case{true, red, start + 1}, Case{true, red, start + 1}, Case{false, green, start + 2},
                          Case{false, green, start + 2}}) {
        owner->target = c.target;
        Step();
        EXPECT_EQ(colours(), c.colours);
        EXPECT_EQ(ring->RecolourCount(), c.recolours);
    }
}

using MineLauncherTest = PickupTest;

// The checks sit on both sides of the two seconds: the first step and 1.9 s make 115 frames, about
// 1.92 s, and 0.2 s more makes 127 frames, about 2.12 s.
TEST_F(MineLauncherTest, LaysOneMineAfterTwoSecondsAndHides) {
    static int laid;
    static int bullet;
    // Statics let the lambda work without a capture, but they keep their values if the test runs
    // again in the same process, so the count is reset.
    laid = 0;
    LandMineLauncher::SetMineLayer([](const LandMineLauncher&, int bulletTypeId) {
        ++laid;
        bullet = bulletTypeId;
    });
    auto data = std::make_shared<LandMineLauncherData>(EntityExtension::GenerateSerialId(), 40001, CampType::Player);
    EXPECT_EQ(data->HP(), 1);
    EntityExtension::ShowLandmineLauncher(data);
    Step();
    auto* launcher = Logic<LandMineLauncher>(data->Id());
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->Camp(), CampType::Enemy) << "always the enemy's, whatever the record says";
    StepSeconds(1.9f);
    EXPECT_EQ(laid, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(laid, 1);
    EXPECT_EQ(bullet, 50011);
    EXPECT_FALSE(launcher->Available());
    // Another second after hiding shows that the launcher does not lay a second mine.
    Step(60);
    EXPECT_EQ(laid, 1);
    // The layer belongs to the class and not to this launcher, so it would otherwise stay in place
    // for later tests.
    LandMineLauncher::SetMineLayer(nullptr);
}

}  // namespace
}  // namespace KorvaneTest
