/*
 * Runs a table of renderer strings through GlWindow::IsSoftwareRasteriser and prints the string
 * that failed. One hardware row contains "LLVM" as well, so a match on that word alone would not
 * pass.
 */
#include <gtest/gtest.h>

#include "engine/render/GlWindow.h"

using eng::GlWindow;

// The window's default multisampling hinges on spotting Mesa's CPU rasterisers by name.
TEST(GlWindowMsaa, SoftwareRasterisersAreKnownByTheirRendererString) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(GlWindow::IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}
