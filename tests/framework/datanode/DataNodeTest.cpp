/*
 * Builds a tree of named nodes from dotted paths, stores typed variables in it and removes a
 * branch again. Paths resolve from the root unless a start node is given. Lookups return null on a
 * miss, while the adding calls create the missing nodes on the way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/TypedVariable.h"
#include "framework/datanode/DataNodeComponent.h"

TEST(DataNode, PathsAddFindAndRemoveNodesHoldingVariables) {
    eng::World world;
    auto* nodes = eng::GameObject::Create("Framework")->AddComponent<fw::DataNodeComponent>();
    EXPECT_EQ(nodes->GetNode("Player.Save"), nullptr);
    fw::DataNode* save = nodes->GetOrAddNode("Player.Save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->FullName(), "Player.Save");
    EXPECT_EQ(nodes->GetOrAddNode("Player/Save"), save);  // either separator
    EXPECT_EQ(nodes->GetNode("Save", nodes->GetNode("Player")), save);

    ASSERT_TRUE(nodes->SetData("Player.Save.Money", std::make_shared<fw::VarInt>(250)));
    auto money = nodes->GetData<fw::VarInt>("Player.Save.Money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Get(), 250);
    // Asking for the wrong variable type gives null, the same answer as for a missing value.
    EXPECT_EQ(nodes->GetData<fw::VarString>("Player.Save.Money"), nullptr);  // not a string
    EXPECT_TRUE(money->SetValue(std::any(int32_t{7})));
    // A value of another type is refused and the 7 stays.
    EXPECT_FALSE(money->SetValue(std::any(std::string("seven"))));
    EXPECT_EQ(std::any_cast<int32_t>(money->GetValue()), 7);
    money->Reset();
    EXPECT_EQ(money->Get(), 0);

    // Any empty segment makes the whole path invalid, even for the adding call.
    for (const char* bad : {"", ".", "Player..Save", "Player.", ".Player"}) {
        EXPECT_EQ(nodes->GetOrAddNode(bad), nullptr) << bad;
        EXPECT_EQ(nodes->GetNode(bad), nullptr) << bad;
    }
    EXPECT_EQ(nodes->GetNode("Player")->ChildCount(), 1);  // bad paths added nothing

    // Removing a node takes its subtree along, so Money goes with Save; a second removal finds
    // nothing and returns false.
    EXPECT_TRUE(nodes->RemoveNode("Player.Save"));
    EXPECT_EQ(nodes->GetNode("Player.Save.Money"), nullptr);
    EXPECT_FALSE(nodes->RemoveNode("Player.Save"));
}
