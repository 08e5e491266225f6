/*
 * Sets up a window, a world and a GL renderer for each test, and offers helpers to fill the world
 * with a camera, lights and shapes. Frame() steps the world and copies the screen into a byte
 * buffer, and Pixel() then reads from that buffer, so it shows the last frame drawn, not later
 * changes to the scene. The world owns the renderer through its render system; the window must
 * outlive both.
 */
#pragma once
// A small world drawn by the GL renderer in a hidden window under Xvfb, for pixel checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/XvfbDisplay.h"

namespace rendertest {

// Channels are ints so that a stream prints them as numbers; bytes would come out as characters.
struct Rgba {
    int r, g, b, a;
};

class GlTestScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 240;

    void SetUp() override {
        std::string why;
        // Without a display the test is skipped, not failed. The macro returns from SetUp at once,
        // so the members below stay null.
        if (!testsupport::XvfbDisplay::Ensure(why)) GTEST_SKIP() << "no display for GL tests: " << why;
        eng::GlWindow::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        window = eng::GlWindow::Open(options, why);
        ASSERT_TRUE(window) << why;
        world = std::make_unique<eng::World>();
        registry = &world->AddSystem<eng::RenderRegistry>(kWidth, kHeight);
        auto gl = eng::GlRenderer::Create({}, why);
        ASSERT_TRUE(gl) << why;
        // The plain pointer is taken before the move, since the render system owns the renderer
        // from the next line on.
        renderer = gl.get();
        world->AddSystem<eng::RenderSystem>(std::move(gl));
    }

    void TearDown() override {
        // Also runs after a skipped or failed SetUp, where resetting an empty pointer does
        // nothing.
        world.reset();  // GL objects go before the context
        window.reset();
    }

    eng::Camera* AddCamera(eng::Vector3 position, eng::Vector3 target, eng::Color clear) {
        eng::GameObject* go = eng::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition(position);
        go->GetTransform().LookAt(target);
        auto* camera = go->AddComponent<eng::Camera>();
        camera->clearFlags = eng::CameraClearFlags::SolidColor;
        camera->backgroundColor = clear;
        return camera;
    }

    eng::Light* AddLight(eng::Vector3 euler) {
        eng::GameObject* go = eng::GameObject::Create("Sun");
        go->GetTransform().SetEulerAngles(euler);
        return go->AddComponent<eng::Light>();
    }

    eng::Material* NewMaterial(eng::ShaderKind kind, eng::Color color) {
        // Each material has its own allocation, so the pointers handed out stay valid when the
        // vector grows.
        materials.push_back(std::make_unique<eng::Material>("Test", kind, color));
        return materials.back().get();
    }

    eng::GameObject* AddShape(eng::PrimitiveType type, eng::Vector3 position, eng::Material* material) {
        eng::GameObject* go = eng::GameObject::Create("Shape");
        go->GetTransform().SetPosition(position);
        go->AddComponent<eng::MeshFilter>()->primitive = type;
        go->AddComponent<eng::MeshRenderer>()->material = material;
        return go;
    }

    /// Steps one frame and reads the screen back (rows top-down).
    void Frame() {
        world->Step(1.f / 60.f);
        int w = 0, h = 0;
        // A failed assertion here ends only Frame(), not the test that called it, which goes on
        // with whatever the buffer holds.
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }
    /// x, y from the top-left corner.
    Rgba Pixel(int x, int y) const {
        // Four bytes per pixel, row by row: (2, 1) starts at (1 * 160 + 2) * 4 = 648. Call Frame()
        // first, and keep x and y within the screen.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4u;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    std::unique_ptr<eng::GlWindow> window;
    std::unique_ptr<eng::World> world;
    eng::RenderRegistry* registry = nullptr;
    eng::GlRenderer* renderer = nullptr;
    // Shapes hold plain pointers to these; as a member the list outlives the world, which TearDown
    // destroys first.
    std::vector<std::unique_ptr<eng::Material>> materials;
    std::vector<uint8_t> pixels;
};

// Lets a test stream a pixel into its failure message. It sits in the same namespace as Rgba, so
// it is found without a using line.
inline std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace rendertest
