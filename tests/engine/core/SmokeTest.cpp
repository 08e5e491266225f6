/*
 * Pins the default fixedDeltaTime of a TimeState to 0.02.
 */
#include <gtest/gtest.h>
#include "engine/core/TimeState.h"
TEST(Smoke, TimeDefaults) { EXPECT_FLOAT_EQ(eng::TimeState{}.fixedDeltaTime, 0.02f); }
