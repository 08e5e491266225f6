// The UI message center and the listener bookkeeping of models and views: changes made
// inside a broadcast, argument checks, failing listeners, and nothing left registered once an
// owner is deleted.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "game/ui/framework/UIMessageCenter.h"
#include "game/ui/framework/UIWindowNames.h"

using Korvane::UIArgs;
using Korvane::UIMessageCenter;

namespace {

using Int = eng::Delegate<void(int32_t)>;

// Listeners made from one callable type, so each has an identity of its own.
Int Fn(std::function<void(int32_t)> f) { return Int(std::move(f)); }

// Base of the message tests. Listeners append to calls as they run, so comparing it with an exact
// vector checks both who was called and in which order. Center() asks the manager for the center
// on each use, so the tests and the windows' views talk through the same one.
class WindowMessagesTest : public KorvaneUiTest::UiFrameworkTest {
protected:
    UIMessageCenter& Center() { return manager->MessageCenter(); }
    std::vector<std::string> calls;
};

// A view that listens twice under one name and once under another, in its create step.
class ListeningView : public Korvane::UIBaseView {
public:
    using UIBaseView::UIBaseView;
    // Borrowed from the test, which must outlive the view's listeners. The lambdas follow this
    // pointer when a message arrives, so it has to be set before the first broadcast.
    std::vector<std::string>* calls = nullptr;
    void OnCreate(const UIArgs& args) override {
        UIBaseView::OnCreate(args);
        // Both registrations under the one name must be accepted, and they run in the order added:
        // a broadcast of 4 gives "first 4", then "second 4".
        EXPECT_TRUE(AddUIListener("OnCurShowCarTypeChaned", Int([this](int32_t i) { calls->push_back("first " + std::to_string(i)); })));
        EXPECT_TRUE(AddUIListener("OnCurShowCarTypeChaned", Int([this](int32_t i) { calls->push_back("second " + std::to_string(i)); })));
        EXPECT_TRUE(AddUIListener("OnCarDataChanged", eng::Delegate<void()>([this] { calls->push_back("car"); })));
    }
    // Only the name is passed, so nothing says which of the two listeners is meant; the test
    // expects the later one to go.
    void DropOne() { RemoveUIListener("OnCurShowCarTypeChaned"); }
};

// A model that listens to both centers while enabled.
class ListeningModel : public Korvane::UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;
    // Counts the data messages heard; it is not an amount.
    int money = 0;
    // The data message comes in from the data center and goes out again under another name on the
    // UI center, which is how a view hears of it.
    void OnAddListener() override {
        EXPECT_TRUE(AddDataListener("OnMoneyDataChanged", eng::Delegate<void()>([this] {
                                        ++money;
                                        UIBroadcast("OnMoneyViewChanged");
                                    })));
    }
    // Must use the same name as OnAddListener; the test expects money to stand still once the
    // window is closed.
    void OnRemoveListener() override { RemoveDataListener("OnMoneyDataChanged"); }
};

}  // namespace

TEST_F(WindowMessagesTest, ListenersAddedOrRemovedDuringABroadcastCountFromTheNextOne) {
    Int late = Fn([this](int32_t) { calls.push_back("late"); });
    Int removed = Fn([this](int32_t) { calls.push_back("removed"); });
    // Declared before it is assigned because the lambda captures it by reference to remove itself.
    // It holds the finished delegate by the time the broadcast calls it.
    Int self;
    self = Fn([this, &late, &removed, &self](int32_t i) {
        calls.push_back("adder " + std::to_string(i));
        EXPECT_TRUE(Center().AddListener("M", late));
        Center().RemoveListener("M", removed);
        Center().RemoveListener("M", self);
    });
    // Has to be registered ahead of removed. The other way round, removed would already have been
    // called before self could take it out, and calls would hold two entries.
    EXPECT_TRUE(Center().AddListener("M", self));
    EXPECT_TRUE(Center().AddListener("M", removed));
    Center().Broadcast("M", {int32_t{1}});
    EXPECT_EQ(calls, (std::vector<std::string>{"adder 1"}));  // "removed" was taken out before its turn
    calls.clear();
    // The first round left late as the only listener, so this one logs a single "late" and the
    // count is 1.
    Center().Broadcast("M", {int32_t{2}});
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    EXPECT_EQ(Center().ListenerCount("M"), 1u);
}

TEST_F(WindowMessagesTest, ArgumentCountsKindsAndFailuresAreReportedAndStopTheBroadcast) {
    EXPECT_TRUE(Center().AddListener("M", Int([this](int32_t) { calls.push_back("a"); })));
    // The listener wants one int32_t and gets no argument, so the count check reports it.
    Center().Broadcast("M");
    EXPECT_EQ(Reports("args error!"), 1u);
    // The count is right this time but the kind is wrong; the report gives the argument's
    // position, counted from 0.
    Center().Broadcast("M", {std::string("text")});
    EXPECT_EQ(Reports("argument 0 is std::"), 1u);
    EXPECT_TRUE(calls.empty());
    // Another parameter list is refused.
    EXPECT_FALSE(Center().AddListener("M", eng::Delegate<void()>([] {})));
    // A failing listener ends the broadcast with one report line.
    EXPECT_TRUE(Center().AddListener("M", Int([](int32_t) { throw std::runtime_error("boom"); })));
    // The third listener, index 2. The refused delegate above took no place, so the throwing one
    // is index 1, as the report says. Broadcasting 3 therefore logs "a" and never reaches "after".
    EXPECT_TRUE(Center().AddListener("M", Int([this](int32_t) { calls.push_back("after"); })));
    Center().Broadcast("M", {int32_t{3}});
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(Reports("listener 1 failed: boom"), 1u);
    // Nobody listening, or an unknown name: nothing happens, nothing is reported.
    const std::size_t lines = Korvane::Logger::PendingErrors().size();
    // Two arguments would not fit the listeners of "M", but this name has none to check against.
    // The log size is compared with its earlier value because the steps above have already filled
    // it.
    Center().Broadcast("Unknown", {int32_t{1}, int32_t{2}});
    EXPECT_EQ(Korvane::Logger::PendingErrors().size(), lines);
}

TEST_F(WindowMessagesTest, AViewsListenersAreTakenBackLastFirstAndAllAtDeletion) {
    // Registered before the window is opened, so that opening it builds a ListeningView. The cast
    // below fails if another view class was made.
    Korvane::UIClassRegistry::Instance().RegisterView(
        "UIChangeCarView", [this](Korvane::IHolder* layer, const std::string& name, Korvane::UIBaseModel* m,
                                  Korvane::UIBaseCtrl* c) {
            auto view = std::make_unique<ListeningView>(layer, name, m, c);
            view->calls = &calls;
            return view;
        });
    AddWindowTemplate(Korvane::UIWindowNames::UIChangeCar);
    Korvane::UIWindow* window = OpenLoaded(Korvane::UIWindowNames::UIChangeCar);
    auto* view = dynamic_cast<ListeningView*>(window->View.get());
    ASSERT_NE(view, nullptr);
    manager->Broadcast("OnCurShowCarTypeChaned", {int32_t{4}});
    EXPECT_EQ(calls, (std::vector<std::string>{"first 4", "second 4"}));
    view->DropOne();  // the second one goes, the first stays
    calls.clear();
    manager->Broadcast("OnCurShowCarTypeChaned", {int32_t{5}});
    EXPECT_EQ(calls, (std::vector<std::string>{"first 5"}));
    manager->DestroyWindow(Korvane::UIWindowNames::UIChangeCar, true);
    // The view is gone, so the result is read from the center. "first" and "car" were still
    // registered before the deletion, and both must have been taken back with it.
    EXPECT_EQ(Center().ListenerCount("OnCurShowCarTypeChaned"), 0u);
    EXPECT_EQ(Center().ListenerCount("OnCarDataChanged"), 0u);
}

TEST_F(WindowMessagesTest, AModelHearsDataMessagesOnlyWhileOpenAndTellsItsViewThroughTheUICenter) {
    Korvane::UIClassRegistry::Instance().RegisterModel(
        "UIDollarModel", [](const std::string& name) { return std::make_shared<ListeningModel>(name); });
    int viewHeard = 0;
    // Plays the part of a view: it listens on the UI center only, so viewHeard rises only if the
    // model passes the data message on.
    EXPECT_TRUE(Center().AddListener("OnMoneyViewChanged", eng::Delegate<void()>([&viewHeard] { ++viewHeard; })));
    AddWindowTemplate(Korvane::UIWindowNames::UIDollar);
    Korvane::UIWindow* window = OpenLoaded(Korvane::UIWindowNames::UIDollar);
    auto* model = dynamic_cast<ListeningModel*>(window->Model.get());
    ASSERT_NE(model, nullptr);
    Korvane::DataCenter::Instance().Broadcast("OnMoneyDataChanged");
    EXPECT_EQ(model->money, 1);
    EXPECT_EQ(viewHeard, 1);
    // Closing keeps the model alive, which is why its counter can still be read after the next
    // broadcast.
    manager->CloseWindow(Korvane::UIWindowNames::UIDollar);
    Korvane::DataCenter::Instance().Broadcast("OnMoneyDataChanged");
    EXPECT_EQ(model->money, 1);
    // Opening again puts the data listener back. Without this step the count would already be 0
    // from the close, and the deletion would prove nothing.
    manager->OpenWindow(Korvane::UIWindowNames::UIDollar);
    manager->DestroyWindow(Korvane::UIWindowNames::UIDollar, true);  // open at deletion: still taken back
    EXPECT_EQ(Korvane::DataCenter::Instance().ListenerCount("OnMoneyDataChanged"), 0u);
}
