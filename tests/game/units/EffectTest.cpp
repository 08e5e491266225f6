// Effects hide themselves once their frame time reaches the keep time.

#include "engine/core/WorldText.h"
#include "game/units/AwardEffect2.h"
#include "game/units/Effect.h"
#include "tests/game/units/PickupFixture.h"

namespace KorvaneTest {
namespace {

using EffectTest = PickupTest;

/// The frame in which `frames` × 1/60 s, summed as the effect sums it, first reaches `keep`.
int FirstFrameReaching(float keep) {
    // Adds up frame times in float the way the effect does, since repeated rounding can cross the
    // limit a frame away from keep × 60. The frame is counted before the comparison, so a keep
    // time of zero or less gives 1.
    float elapsed = 0.f;
    for (int frame = 1;; ++frame) {
        elapsed += 1 / 60.f;
        if (elapsed >= keep) return frame;
    }
}

TEST_F(EffectTest, HidesInTheFirstFrameItsTimeReachesTheKeepTime) {
    struct Case {
        const char* name;
        int typeId;
        float keepTime;  // < 0: the record's default
        float expectedKeep;
    };
    for (const Case& c : {Case{"default keep time", 70001, -1.f, 3.f}, Case{"a set keep time", 70001, 0.5f, 0.5f},
                          Case{"an award text", 70012, -1.f, AwardEffect2::KeepSeconds}}) {
        SCOPED_TRACE(c.name);
        auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), c.typeId);
        // A negative case value leaves the record's own keep time in place, so its default is what
        // gets compared.
        if (c.keepTime >= 0.f) data->SetKeepTime(c.keepTime);
        EntityExtension::ShowEffect(data);
        Step();  // the show completes and the effect gets its first frame
        auto* effect = Logic<Effect>(data->Id());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(data->KeepTime(), c.expectedKeep);
        // Starts at 1 because the step that completed the show already gave the effect a frame.
        int frames = 1;
        // The cap turns an effect that never hides into a failed comparison instead of an endless
        // loop; 3 s needs only about 180 frames.
        while (effect->Available() && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, FirstFrameReaching(c.expectedKeep));
    }
}

TEST_F(EffectTest, AwardTextShowsTheExtraData) {
    auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), 70012);
    data->ExtraData = std::string("+50");
    EntityExtension::ShowEffect(data);
    Step();
    auto* effect = Logic<Effect>(data->Id());
    ASSERT_NE(effect, nullptr);
    auto* text = effect->GetGameObject().GetComponentInChildren<eng::WorldText>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "+50");
}

TEST_F(EffectTest, ShownWithAnotherRecordStaysInertAndSaysSo) {
    auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), 70001);
    EntityExtension::ShowEffect(data);
    // Four seconds outlast the 3 s default of type 70001, so an effect still counting time would
    // be gone by now.
    Step(4 * 60);
    auto* effect = Logic<Effect>(data->Id());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Data(), nullptr);
    EXPECT_TRUE(effect->Available());
}

TEST_F(EffectTest, ShowPlacesTheEffectForItsKeepTime) {
    // Effect::Show returns no id. Serial ids count down by one, so the next is one below the id
    // drawn here; drawing another in between would break the lookup.
    const int next = EntityExtension::GenerateSerialId() - 1;
    Effect::Show(70001, {1.f, 2.f, 3.f}, eng::Quaternion::Identity(), 0.25f);
    Step();
    auto* effect = Logic<Effect>(next);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Data()->KeepTime(), 0.25f);
    EXPECT_EQ(effect->GetTransform().GetLocalPosition(), (eng::Vector3{1.f, 2.f, 3.f}));
    StepSeconds(0.3f);
    EXPECT_FALSE(effect->Available());
}

}  // namespace
}  // namespace KorvaneTest
