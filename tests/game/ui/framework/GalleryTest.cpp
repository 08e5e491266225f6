// The widget gallery fixture (tests/fixtures/ui-gallery.scene.json): it loads cleanly, shows
// its widgets and texts in three scripts, and its list can be driven as a recycling list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/framework/UICycleGroup.h"
#include "game/ui/framework/UIText.h"

namespace {

// Ties one recycled row to an entry. OnWrap looks up the text once, and OnRefresh rewrites it
// whenever the row takes over another index, so OnWrap must run before the first refresh.
class GalleryItem : public Korvane::UIWrapComponent {
public:
    using UIWrapComponent::UIWrapComponent;
    void OnWrap() override { m_name = AddComponent<Korvane::UIText>("Name"); }
    void OnRefresh(int32_t real_index, bool) override { m_name->SetText("Car " + std::to_string(real_index)); }

private:
    Korvane::UIText* m_name = nullptr;
};

}  // namespace

TEST(GalleryTest, TheGallerySceneShowsItsWidgetsAndDrivesARecyclingList) {
    eng::EngineConfig config;
    // Paths are resolved from the source directory, which lets the test load a fixture that is not
    // part of the game's content.
    config.contentRoot = KorvaneUiTest::SourceDir();
    config.useGeneratedContent = false;
    config.screenWidth = 540;
    config.screenHeight = 960;
    auto engine = eng::Engine::CreateHeadless(config);
    eng::LoadReport report;
    ASSERT_NE(engine->LoadScene("tests/fixtures/ui-gallery.scene.json", report), nullptr) << report.ToString();
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    engine->Step(1.f / 60.f);

    eng::GameObject* gallery = eng::GameObject::Find("Gallery");
    ASSERT_NE(gallery, nullptr);
    std::vector<eng::Text*> texts;
    gallery->GetComponentsInChildren(texts);
    // The texts are joined into one string so the searches below do not depend on which object
    // holds a text or in what order the objects are found.
    std::string all;
    for (const eng::Text* t : texts) all += t->GetText() + "\n";
    EXPECT_NE(all.find("Choose your chariot"), std::string::npos);
    EXPECT_NE(all.find("选择你的战车"), std::string::npos);
    EXPECT_NE(all.find("전차를 선택하세요"), std::string::npos);
    std::vector<eng::Button*> buttons;
    gallery->GetComponentsInChildren(buttons);
    EXPECT_EQ(buttons.size(), 3u);
    EXPECT_NE(gallery->GetComponentInChildren<eng::Slider>(), nullptr);
    // A lower bound shows that the canvas really produced geometry, without tying the test to an
    // exact number of quads.
    EXPECT_GT(gallery->GetComponent<eng::Canvas>()->GetDrawList().QuadCount(), 40u);

    // The car list as the garage drives its list: 8 item objects for 100 entries.
    auto holder = std::make_unique<Korvane::UIBaseContainer>(nullptr, &gallery->GetTransform().Find("CarList")->GetGameObject());
    holder->OnCreate({});
    auto* list = holder->AddComponent<Korvane::UICycleGroup>("Viewport/Content");
    // The item class is set before the length so that the rows exist as GalleryItems when entries
    // are assigned. Scrolling comes after the reset, which would otherwise put the list back at
    // its start.
    list->SetWrap<GalleryItem>();
    list->SetLength(100);
    list->ResetToBeginning();
    list->SetVertical(0.5f);
    engine->Step(1.f / 60.f);
    std::vector<int> shown;
    // An item object carries the index of its entry as its name, so the number can be read back.
    // Inactive items are left out because they show nothing.
    for (Korvane::UIWrapComponent* item : list->Items())
        if (item->GetActive()) shown.push_back(std::stoi(item->GetGameObject()->GetName()));
    // Must stop the test on failure, since front() and back() below need a list that is not empty.
    ASSERT_EQ(shown.size(), 8u);
    // Recycling moves single rows to the far end, so the order of the item objects is not the
    // order of the entries.
    std::sort(shown.begin(), shown.end());
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1);  // one run of entries
    // Half of 100 entries is around entry 50, so a run of eight has to lie between 41 and 59.
    EXPECT_GT(shown.front(), 40);
    EXPECT_LT(shown.back(), 60);
    holder->Delete();
}
