// Lists: the cycle group's recycling over long data (visible entries only, exact positions,
// the same item objects), its layout arithmetic, the checked entry across recycling, the copy
// group and the tab group.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICopyGroup.h"
#include "game/ui/framework/UICycleGroup.h"
#include "game/ui/framework/UITabGroup.h"

using namespace Korvane;

namespace {

// An item that remembers what it shows.
class Item : public UIWrapComponent {
public:
    using UIWrapComponent::UIWrapComponent;
    // Stays -1 until the first refresh, which tells an item that was never filled from one showing
    // entry 0.
    int32_t shown = -1;
    int refreshes = 0;
    void OnRefresh(int32_t real_index, bool) override {
        shown = real_index;
        ++refreshes;
    }
};

// With the defaults, four cells of 100 fill the 400 high viewport and six items exist, leaving two
// spare for recycling. The columns value becomes the number of rows when the list is horizontal.
struct ListShape {
    int items = 6;
    int columns = 1;  // constraint count
    eng::Vector2 cell{100, 100};
    eng::Vector2 spacing{0, 0};
    eng::RectOffset padding{};
    eng::Vector2 viewport{300, 400};
    bool horizontal = false;
};

class ListTest : public KorvaneUiTest::UiFrameworkTest {
protected:
    void TearDown() override {
        // Tests create the holder themselves, so it can be null here. It is deleted before the
        // base fixture because its components refer to scene objects.
        if (holder) holder->Delete();
        holder.reset();
        UiFrameworkTest::TearDown();
    }
    static eng::RectTransform* Node(const std::string& name, eng::Transform* parent) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        return go->AddComponent<eng::RectTransform>();
    }
    /// A scroll view on a canvas: "View" (viewport, top-left anchored content "Content" with a
    /// grid and the item children "Item0".."ItemN", each with a button).
    UICycleGroup* MakeCycle(const ListShape& shape) {
        Korvane::UILayer* layer = manager->GetLayer("NormalLayer");
        eng::RectTransform* view = Node("View", layer->GetTransform());
        view->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, shape.viewport, {});
        scroll = view->GetGameObject().AddComponent<eng::ScrollRect>();
        scroll->horizontal = shape.horizontal;
        scroll->vertical = !shape.horizontal;
        // Without inertia and with unrestricted movement, the content stays exactly where a test
        // puts it. Coasting or being pulled back to the bounds would spoil the exact position
        // checks.
        scroll->inertia = false;
        scroll->movementType = eng::ScrollRect::MovementType::Unrestricted;
        content = Node("Content", view);
        // Anchors and pivot sit at the top left. Scrolling down therefore raises the content's y,
        // and the cells lie at negative y below its origin.
        content->Set({0, 1}, {0, 1}, {0, 1}, shape.viewport, {});
        scroll->content = content;
        auto* grid = content->GetGameObject().AddComponent<eng::GridLayoutGroup>();
        grid->cellSize = shape.cell;
        grid->spacing = shape.spacing;
        grid->padding = shape.padding;
        grid->constraint = shape.horizontal ? eng::GridLayoutGroup::Constraint::FixedRowCount
                                            : eng::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = shape.columns;
        // The item objects must exist before SetWrap below, which wraps the children it finds.
        // Their number is fixed from then on, whatever the length of the list.
        for (int i = 0; i < shape.items; ++i) {
            eng::RectTransform* item = Node("Item" + std::to_string(i), content);
            item->GetGameObject().AddComponent<eng::Image>();
            item->GetGameObject().AddComponent<eng::Button>();
        }
        holder = std::make_unique<UIBaseContainer>(nullptr, &view->GetGameObject());
        holder->OnCreate({});
        auto* list = holder->AddComponent<UICycleGroup>("Content");
        list->SetWrap<Item>();
        return list;
    }
    // The static_cast is valid because the lists in these tests are given Item as their wrap
    // class.
    static std::vector<Item*> Items(const UIWrapGroup* list) {
        std::vector<Item*> out;
        for (UIWrapComponent* item : list->Items()) out.push_back(static_cast<Item*>(item));
        return out;
    }
    /// Every entry whose cell meets the viewport band is shown by exactly one active item, at
    /// exactly its cell.
    void ExpectVisibleEntriesShown(UICycleGroup* list, int length, float viewportHeight) {
        const float top = content->GetAnchoredPosition().y;  // content scrolled up by this much
        std::map<int32_t, int> shownBy;
        for (Item* item : Items(list)) {
            if (!item->GetActive()) continue;
            // Counting per entry, not just noting its presence, reveals two items showing the same
            // entry.
            ++shownBy[item->shown];
            const eng::Vector3 cell = list->GetLocalPosition(item->shown);
            EXPECT_EQ(item->GetRectTransform()->GetAnchoredPosition(), (eng::Vector2{cell.x, cell.y})) << item->shown;
            EXPECT_EQ(item->GetGameObject()->GetName(), std::to_string(item->shown));
        }
        const float cellY = list->CellSize().y;
        // The row number is used as the entry number, so this helper suits lists with one column.
        // The small amount taken off below leaves out a cell that merely touches the lower edge:
        // at scroll 0 with a height of 400 and cells of 100, the entries are 0 to 3, not 4.
        const int first = std::max(0, static_cast<int>(std::floor(top / cellY)));
        const int last = std::min(length - 1, static_cast<int>(std::floor((top + viewportHeight - 1e-3f) / cellY)));
        // Looking up a missing key yields 0, so an entry that no item shows fails the check. Items
        // outside the band are not judged here, since spare ones may lie beyond it.
        for (int k = first; k <= last; ++k) EXPECT_EQ(shownBy[k], 1) << "entry " << k << " at scroll " << top;
    }

    std::unique_ptr<UIBaseContainer> holder;
    eng::ScrollRect* scroll = nullptr;
    eng::RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ListTest, ScrollingDownJumpsTheItemsThatLeftTheBandToTheFarEnd) {
    UICycleGroup* list = MakeCycle({});
    list->SetLength(20);
    list->ResetToBeginning();
    const std::vector<Item*> items = Items(list);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(items[static_cast<std::size_t>(i)]->shown, i);
    // Six items of 100 each. This is the distance an item travels when it is recycled.
    EXPECT_FLOAT_EQ(list->Extents(), 600.f);
    // The viewport now covers 350 to 750. Items 0 and 1, centred at 50 and 150, move down by 600
    // to 650 and 750 and become entries 6 and 7. Item 2 at 250 stays, although its cell is already
    // out of view.
    content->SetAnchoredPosition({0, 350});
    list->WrapContent(false);
    EXPECT_EQ(items[0]->shown, 6);
    EXPECT_EQ(items[1]->shown, 7);
    EXPECT_EQ(items[0]->GetRectTransform()->GetAnchoredPosition(), (eng::Vector2{50, -650}));
    EXPECT_EQ(items[1]->GetRectTransform()->GetAnchoredPosition(), (eng::Vector2{50, -750}));
    EXPECT_EQ(items[2]->shown, 2);
    EXPECT_EQ(items[2]->GetRectTransform()->GetAnchoredPosition(), (eng::Vector2{50, -250}));
}

TEST_F(ListTest, AThousandEntriesRecycleSixItemsWithExactPositionsWhereverTheListScrolls) {
    UICycleGroup* list = MakeCycle({});
    list->SetLength(1000);
    list->ResetToBeginning();
    const std::vector<Item*> before = Items(list);
    // 1000 entries of 100 each. The content takes the size of the whole list although just six
    // objects exist.
    EXPECT_EQ(content->GetRect().height, 100000.f);
    Step();  // the scroll view lays out
    ExpectVisibleEntriesShown(list, 1000, 400.f);
    // Dragged through by the scroll view, frame by frame, both ways.
    for (float y : {120.f, 480.f, 999.f, 5000.f, 12345.f, 4000.f, 0.f}) {
        for (int step = 0; step < 8; ++step) {
            const float from = content->GetAnchoredPosition().y;
            // Each step covers an equal share of what is left, and the last divides by 1 and lands
            // on y. From 0 to 120 that is 15 per frame. From 5000 to 12345 it is about 918, more
            // than the 600 the items span, so one frame can skip the whole set.
            content->SetAnchoredPosition({0, from + (y - from) / static_cast<float>(8 - step)});
            Step();  // the scroll view's change event recycles
        }
        ExpectVisibleEntriesShown(list, 1000, 400.f);
    }
    // Jumps set at once land in one pass, to the very end and back.
    for (float normalized : {0.f, 0.5f, 1.f, 0.25f}) {
        // 1 is the top and 0 the bottom. No frame is stepped before the check, so the call itself
        // must do the recycling.
        list->SetVertical(normalized);
        ExpectVisibleEntriesShown(list, 1000, 400.f);
    }
    list->SetVertical(0.f);  // the bottom: nothing past the last entry
    for (Item* item : Items(list)) EXPECT_LE(item->shown, 999);
    EXPECT_EQ(Items(list), before);  // the same six objects throughout
    EXPECT_EQ(content->GetGameObject().ChildCount(), 6);
}

TEST_F(ListTest, ShortListsDoNotRecycleAndSwitchTheSurplusOff) {
    UICycleGroup* list = MakeCycle({});
    // Four entries for six items: the last two have nothing to show and are switched off.
    list->SetLength(4);
    list->ResetToBeginning();
    const std::vector<Item*> items = Items(list);
    EXPECT_FALSE(items[4]->GetActive());
    EXPECT_FALSE(items[5]->GetActive());
    const eng::Vector2 place = items[0]->GetRectTransform()->GetAnchoredPosition();
    // The same scroll sent item 0 to entry 6 in the list of 20. Here there is no further entry to
    // show, so it has to keep its place.
    content->SetAnchoredPosition({0, 350});
    list->WrapContent(false);
    EXPECT_EQ(items[0]->GetRectTransform()->GetAnchoredPosition(), place);
    EXPECT_EQ(items[0]->shown, 0);
}

TEST_F(ListTest, ContentSizeAndCellsFollowTheGridsSpacingPaddingAndColumns) {
    ListShape shape;
    shape.items = 9;
    shape.columns = 3;
    shape.cell = {80, 60};
    shape.spacing = {10, 20};
    shape.padding = {5, 7, 11, 13};
    UICycleGroup* list = MakeCycle(shape);
    list->SetLength(10);  // 4 rows
    // Rows: 4 × 60 + 3 × 20 + padding 11 + 13; columns: 3 × 80 + 2 × 10 + padding 5 + 7.
    EXPECT_FLOAT_EQ(content->GetRect().height, 4 * 60 + 3 * 20 + 11 + 13);
    // The width follows from the column count alone, while the height above grows with the rows,
    // here 10 / 3 rounded up to 4.
    EXPECT_FLOAT_EQ(content->GetRect().width, 3 * 80 + 2 * 10 + 5 + 7);
    // Entry 4: row 1, column 1, centre of its cell from the top-left corner.
    EXPECT_EQ(list->GetLocalPosition(4), (eng::Vector3{5 + 90 + 40, -(11 + 80 + 30), 0}));
    // Position and index convert into each other exactly. The loop runs past the ten entries on
    // purpose: the conversion is plain arithmetic on the cells and does not depend on the length.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(list->GetRealIndex(list->GetLocalPosition(k)), k);
    EXPECT_EQ(list->ItemSize(), (eng::Vector2{80, 60}));
    const std::vector<Item*> items = Items(list);
    EXPECT_EQ(items[0]->GetRectTransform()->GetSizeDelta(), (eng::Vector2{80, 60}));
    // Items are anchored to the content's top left corner, which is the point that
    // GetLocalPosition measures from.
    EXPECT_EQ(items[0]->GetRectTransform()->GetAnchorMin(), (eng::Vector2{0, 1}));
    // The group reads its measures from the grid and then places the items itself. An enabled grid
    // would lay them out again in child order and undo the recycling.
    EXPECT_FALSE(content->GetGameObject().GetComponent<eng::GridLayoutGroup>()->IsEnabled());
}

TEST_F(ListTest, TheCheckedEntryKeepsItsLookOnWhicheverItemShowsIt) {
    UICycleGroup* list = MakeCycle({});
    list->AddButtonGroup<UIToggleButton>();
    std::vector<std::string> clicks;
    // Records the entry and its new state, so "2+" means entry 2 was checked. The item pointer is
    // tested because a button outside the list has no item.
    list->SetOnClick([&clicks](UIWrapComponent* item, UIToggleButton*, int32_t index, bool check) {
        clicks.push_back(std::to_string(index) + (check ? "+" : "-") + (item ? "" : " no item"));
    });
    list->SetLength(20);
    // Chooses the entry that ResetToBeginning checks. That check goes through the click callback
    // as well, hence the single "2+" below.
    list->SetOriginal(2);
    list->ResetToBeginning();
    const std::vector<Item*> items = Items(list);
    UIButtonGroup* buttons = list->GetButtonGroup();
    ASSERT_NE(buttons->GetCurrent(), nullptr);
    EXPECT_EQ(buttons->GetCurrent()->GetName(), items[2]->GetName());
    EXPECT_FALSE(buttons->GetCurrent()->GetInteractable());
    EXPECT_EQ(clicks, (std::vector<std::string>{"2+"}));

    // Check entry 3 by clicking its button, then scroll it out and back.
    auto* three = buttons->GetComponent<UIToggleButton>(items[3]->GetName());
    three->NativeButton()->Click();
    EXPECT_EQ(list->CheckedIndex(), 3);
    EXPECT_FALSE(three->GetInteractable());
    // Far enough for every item to leave the first entries. The checked state belongs to entry 3
    // and not to its item, so the button becomes clickable again.
    content->SetAnchoredPosition({0, 900});
    list->WrapContent(false);
    EXPECT_TRUE(three->GetInteractable());  // its item shows another entry now
    content->SetAnchoredPosition({0, 0});
    list->WrapContent(false);
    // After scrolling back, entry 3 may be shown by another item than before. The check therefore
    // goes by what each item shows and not by its position in the list.
    for (Item* item : items) {
        auto* button = buttons->GetComponent<UIToggleButton>(item->GetName());
        EXPECT_EQ(button->GetInteractable(), item->shown != 3) << item->shown;
    }

    // Buttons outside the list take negative indices; a second one of an index is reported.
    eng::RectTransform* all = Node("All", &holder->GetGameObject()->GetTransform());
    all->GetGameObject().AddComponent<eng::Button>();
    eng::RectTransform* none = Node("None", &holder->GetGameObject()->GetTransform());
    none->GetGameObject().AddComponent<eng::Button>();
    EXPECT_NE(list->AddButton<UIToggleButton>(&all->GetGameObject(), -1), nullptr);
    list->AddButton<UIToggleButton>(&none->GetGameObject(), -1);
    EXPECT_EQ(Reports("Aready exists virtual index : -1"), 1u);
    // A bare integer is not an accepted kind of target: the call returns false and reports the
    // type.
    EXPECT_FALSE(buttons->ClickOn(int32_t{7}));
    EXPECT_EQ(Reports("ClickOn cmp_target type err!"), 1u);
}

TEST_F(ListTest, TheCopyGroupClonesItsTemplateOncePerEntry) {
    eng::RectTransform* box = Node("Box", manager->GetLayer("NormalLayer")->GetTransform());
    eng::RectTransform* cell = Node("Cell", box);
    cell->GetGameObject().AddComponent<eng::Text>();
    cell->GetGameObject().AddComponent<eng::Button>();
    holder = std::make_unique<UIBaseContainer>(nullptr, &box->GetGameObject());
    holder->OnCreate({});
    // The empty path puts the group on the holder's own object, Box, whose child Cell serves as
    // the template.
    auto* list = holder->AddComponent<UICopyGroup>(std::string());
    list->AddButtonGroup<UIToggleButton>();
    list->SetWrap<Item>();
    EXPECT_FALSE(cell->GetGameObject().ActiveSelf());  // the hidden template
    list->SetLength(3);
    // The template stays in place as child 0, so three entries make four children. Clone i
    // therefore shows entry i - 1 and is named after it.
    ASSERT_EQ(box->GetGameObject().ChildCount(), 4);
    for (int i = 1; i <= 3; ++i) {
        eng::GameObject* clone = box->GetGameObject().GetChildObject(i);
        EXPECT_EQ(clone->GetName(), std::to_string(i - 1));
        EXPECT_TRUE(clone->ActiveSelf());
        EXPECT_NE(list->GetButtonGroup()->GetComponent<UIToggleButton>(std::to_string(i - 1)), nullptr);
    }
    // Shrinking destroys nothing. The surplus clones are switched off and the child count stays at
    // 4; child 2, which held entry 1, is now inactive.
    list->SetLength(1);
    EXPECT_EQ(box->GetGameObject().ChildCount(), 4);
    EXPECT_FALSE(box->GetGameObject().GetChildObject(2)->ActiveSelf());
}

TEST_F(ListTest, ATabGroupSwitchesOnlyTheNamedTab) {
    eng::RectTransform* tabs = Node("Tabs", manager->GetLayer("NormalLayer")->GetTransform());
    for (const char* name : {"Cars", "Weapons", "Gifts"}) Node(name, tabs)->GetGameObject().AddComponent<eng::Button>();
    holder = std::make_unique<UIBaseContainer>(nullptr, &tabs->GetGameObject());
    holder->OnCreate({});
    // The argument names the default tab, the one that ResetToBeginning returns to below.
    auto* group = holder->AddComponent<UITabGroup>(std::string(), {std::string("Cars")});
    int made = 0;
    // Set before SetTab because it is called once for each tab component made there, three in all.
    group->SetOnTab([&made](UITabComponent*) { ++made; });
    group->SetTab<UITabComponent>();
    EXPECT_EQ(made, 3);
    EXPECT_TRUE(group->Activate({"Weapons"}));
    EXPECT_EQ(group->GetCurrent()->GetName(), "Weapons");
    EXPECT_FALSE(tabs->Find("Cars")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(tabs->Find("Weapons")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tabs->Find("Gifts")->GetGameObject().ActiveSelf());
    // An unknown name returns false, which lets a caller tell it from a successful switch.
    EXPECT_FALSE(group->Activate({"Nothing"}));
    group->ResetToBeginning();
    EXPECT_EQ(group->GetCurrent()->GetName(), "Cars");
    // Works like Activate, but on whether the buttons can be clicked: the named tab becomes
    // interactable and Cars does not.
    EXPECT_TRUE(group->Interactable({"Gifts"}));
    EXPECT_FALSE(group->GetComponent<UITabComponent>("Cars")->GetInteractable());
    EXPECT_TRUE(group->GetComponent<UITabComponent>("Gifts")->GetInteractable());
}
