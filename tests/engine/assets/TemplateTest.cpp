// Templates: each instance is its own set of objects; nested templates take overrides.

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/Template.h"
#include "engine/core/ObjectSerializer.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

using assets_test::Log;
using assets_test::Recorder;

// Registers the recorder, then stores two templates for each test: a car with one wheel, and a
// convoy that contains the car. The cache reads from the source, so the source is declared first.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_test::RegisterTestComponents();
        Log().clear();
        report.SetLogging(false);
        // The car's "other" and its event target both refer to id 2, the wheel in the same file.
        // The target gives no component type, only the object and the method name.
        source.Add("Entities/Car.tmpl.json", R"({"format": "template/1", "objects": [
            {"id": 1, "name": "Car", "components": [{"type": "Recorder", "value": 3, "other": {"$ref": 2},
                                                       "OnDone": [{"target": {"$ref": 2}, "method": "Hit"}]}],
             "children": [{"id": 2, "name": "Wheel", "components": [{"type": "Recorder"}]}]}]})");
        // Ids count per file: id 1 here is the convoy, not the car. Override keys start from the
        // template root's own name, "Car", although this instance is renamed "Second".
        source.Add("Entities/Convoy.tmpl.json", R"({"format": "template/1", "objects": [
            {"id": 1, "name": "Convoy", "children": [
              {"id": 5, "name": "Lead", "components": [{"type": "Recorder"}]},
              {"id": 7, "template": "Entities/Car.tmpl.json", "name": "Second", "position": [0, 0, 5],
               "overrides": {"Car/Recorder": {"value": 9, "peer": {"$ref": 5}},
                             "Car/Wheel/Recorder": {"enabled": false}}}]}]})");
    }
    eng::World world;
    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    eng::LoadReport report;
};

// Creates two cars under one parent and checks that references, values and events of one do not
// reach into the other.
TEST_F(TemplateTest, EachInstanceIsIndependent) {
    const eng::Template* car = cache.LoadNow<eng::Template>("Entities/Car.tmpl.json");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(eng::Template::IsTemplateName(car->GetPath()));
    eng::GameObject* parent = eng::GameObject::Create("Garage");
    eng::GameObject* a = car->Instantiate(&parent->GetTransform(), &report);
    eng::GameObject* b = car->Instantiate(&parent->GetTransform(), &report);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->GetChildObject(0), a);
    EXPECT_EQ(parent->GetChildObject(1), b);
    auto* ra = a->GetComponent<Recorder>();
    auto* rb = b->GetComponent<Recorder>();
    EXPECT_EQ(ra->other.Get(), a->GetChildObject(0));
    EXPECT_EQ(rb->other.Get(), b->GetChildObject(0));
    // The second car must still hold the 3 from the file, so fields are not shared between
    // instances.
    ra->value = 100;
    EXPECT_EQ(rb->value, 3);
    // The event runs Hit on the wheel of the instance that raised it: one hit there, none on the
    // other car's wheel.
    ra->OnDone.Invoke();
    EXPECT_EQ(a->GetChildObject(0)->GetComponent<Recorder>()->hits, 1);
    EXPECT_EQ(b->GetChildObject(0)->GetComponent<Recorder>()->hits, 0);
    // Both instances woke, each with its own child resolved.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Awake Car other=Wheel", "OnEnable Car", "Awake Wheel", "OnEnable Wheel",
                                               "Awake Car other=Wheel", "OnEnable Car", "Awake Wheel", "OnEnable Wheel"}));
}

// Shows how two files' ids meet: the override's reference to 5 is looked up in the convoy file,
// the car's own reference to 2 in the car file.
TEST_F(TemplateTest, NestedTemplateTakesOverridesWithTheOuterFilesIds) {
    const eng::Template* convoy = cache.LoadNow<eng::Template>("Entities/Convoy.tmpl.json");
    ASSERT_NE(convoy, nullptr);
    eng::GameObject* root = convoy->Instantiate(nullptr, &report);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    ASSERT_EQ(root->ChildCount(), 2);
    eng::GameObject* second = root->GetChildObject(1);
    EXPECT_EQ(second->GetName(), "Second");
    EXPECT_EQ(second->GetTransform().GetLocalPosition(), (eng::Vector3{0, 0, 5}));
    auto* r = second->GetComponent<Recorder>();
    // The override replaces the file's 3 with 9 but leaves the fields it doesn't mention alone.
    EXPECT_EQ(r->value, 9);
    // The reference names object 5, but the field holds a Recorder, so it resolves to that
    // component on the object.
    EXPECT_EQ(r->peer.Get(), root->GetChildObject(0)->GetComponent<Recorder>());
    EXPECT_EQ(r->other.Get(), second->GetChildObject(0));  // the template's own reference
    EXPECT_FALSE(second->GetChildObject(0)->GetComponent<Recorder>()->IsEnabled());
}

// A live subtree is written as a template, read back and written again; the two documents must be
// equal.
TEST_F(TemplateTest, SavedSubtreeReadsBackAsTheSameTemplate) {
    const eng::Template* convoy = cache.LoadNow<eng::Template>("Entities/Convoy.tmpl.json");
    eng::GameObject* root = convoy->Instantiate(nullptr, &report);
    ASSERT_NE(root, nullptr);
    const nlohmann::json saved = eng::ObjectSerializer::WriteTemplate(*root, &report);
    source.Add("Entities/Saved.tmpl.json", saved.dump(2));
    eng::GameObject* again = cache.LoadNow<eng::Template>("Entities/Saved.tmpl.json")->Instantiate(nullptr, &report);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(eng::ObjectSerializer::WriteTemplate(*again, &report), saved);
    EXPECT_EQ(report.Messages().size(), 0u) << report.ToString();
    // The overridden 9 has to survive, not the 3 of the car file the object first came from.
    EXPECT_EQ(again->GetChildObject(1)->GetComponent<Recorder>()->value, 9);
}

}  // namespace
