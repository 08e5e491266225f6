#pragma once
// A 3D preview shown inside a window: a model turning slowly on its own little stage, drawn by
// a camera into a texture that a RawImage on this component's UI node shows.
//
// How this works: on Awake the component makes a stage (a root object far below the world,
// one slot per preview so two previews never see each other) holding a turntable and a camera
// that draws only the preview layer into a render texture; the RawImage on this node shows that
// texture, so the model sits in the window's layout and is hidden with it. The model is lit by
// the scene's light like everything else. `SetItem` puts a template's instance on the
// turntable (dropping the previous one); disabling the node switches the stage off, destroying
// it removes the stage. The stage belongs to the active scene; when a scene change takes it, the
// next enable or item builds a new one.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class ComponentRegistry;
class GameObject;
class RawImage;
class Reflector;
class Template;
}  // namespace eng

namespace Korvane {

class GaragePreview final : public eng::Behaviour {
public:
    /// The layer only preview cameras draw (unnamed in the layer table, unused elsewhere).
    static constexpr int PreviewLayer = 31;

    /// Shown at start (fixtures); the garage sets its items from code.
    eng::Ref<eng::Template> item;
    /// [Units: m] Width of the view at the model, the model's size with a margin.
    float viewSize = 4.2f;
    /// [Units: degrees per second, unscaled time]
    float turnSpeed = 24.f;
    /// [Units: degrees] Camera pitch, looking down on the model.
    float pitch = 22.f;
    /// [Units: degrees] Yaw of the model when it appears.
    float startYaw = 210.f;
    /// [Units: texels] Longer side of the render texture.
    int resolution = 512;

    static void Reflect(eng::Reflector& r);

    /// Shows an instance of `tpl` (null: nothing); the turntable keeps turning.
    void SetItem(const eng::Template* tpl);
    eng::GameObject* Instance() const { return m_instance.Get(); }
    eng::Camera* PreviewCamera() const { return m_camera.Get(); }
    eng::RenderTexture* Texture() const { return m_texture.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureStage();
    void FitCamera();

    eng::Ref<eng::GameObject> m_stage;
    eng::Ref<eng::GameObject> m_turntable;
    eng::Ref<eng::GameObject> m_instance;
    eng::Ref<eng::Camera> m_camera;
    eng::Ref<eng::RawImage> m_image;
    std::unique_ptr<eng::RenderTexture> m_texture;
    float m_yaw = 0.f;
};

void RegisterGaragePreviewComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
