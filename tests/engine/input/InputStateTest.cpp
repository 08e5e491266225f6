/*
 * Checks how injected pointer, key and axis input becomes state that is read once per frame. The
 * tests inject events, call BeginFrame to make them visible, and then query the result. Opposite
 * events injected between two frames are spread over the following frames, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"

using eng::InputState;
using eng::Key;
using eng::PointerPhase;

TEST(InputState, ATapBetweenFramesIsSeenAsBeganThenEnded) {
    InputState input;
    input.InjectPointer(0, PointerPhase::Began, {10, 20});
    input.InjectPointer(0, PointerPhase::Ended, {10, 20});
    input.BeginFrame();
    ASSERT_EQ(input.PointerCount(), 1);
    EXPECT_EQ(input.GetPointer(0).phase, PointerPhase::Began);
    input.BeginFrame();
    ASSERT_EQ(input.PointerCount(), 1);
    // The end waits one frame; shown together with the start, it would hide the tap from code that
    // polls per frame.
    EXPECT_EQ(input.GetPointer(0).phase, PointerPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.PointerCount(), 0);
}

TEST(InputState, MovesMergeWithinAFrameAndRestAfterwards) {
    InputState input;
    input.InjectPointer(3, PointerPhase::Began, {0, 0});
    input.BeginFrame();
    input.InjectPointer(3, PointerPhase::Moved, {5, 0});
    input.InjectPointer(3, PointerPhase::Moved, {5, 7});
    input.BeginFrame();
    const eng::PointerState* p = input.FindPointer(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->phase, PointerPhase::Moved);
    EXPECT_EQ(p->position, (eng::Vector2{5, 7}));
    // The delta covers the whole frame, from (0, 0) to (5, 7), not only the last move of (0, 7).
    EXPECT_EQ(p->delta, (eng::Vector2{5, 7}));
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(3)->phase, PointerPhase::Stationary);
    EXPECT_EQ(input.FindPointer(3)->delta, (eng::Vector2{0, 0}));
}

TEST(InputState, KeyEdgesAndAxes) {
    InputState input;
    input.InjectKey(Key::D, true);
    input.InjectKey(Key::D, false);  // a press and release between frames both show
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::D));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.f);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::D));
    EXPECT_FALSE(input.GetKey(Key::D));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.f);

    input.SetAxis("Vertical", 0.4f);
    input.InjectKey(Key::Up, true);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.f) << "clamped";
    input.SetAxis("Horizontal", -3.f);
    // No BeginFrame in between: a value from SetAxis is readable at once, and is limited on the
    // negative side too.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.f);
}
