/*
 * Shows a turning model inside a UI node by rendering a private stage into a texture.
 * `EnsureStage` does nothing while a stage exists, so `Awake`, `OnEnable` and `SetItem` can each
 * call it first. `Update` refits the texture and camera to the node and turns the turntable, not
 * the model, so a swapped model carries on at the current angle. `OnDestroy` detaches the texture
 * from its users before the component frees it.
 */
#include "game/ui/windows/GaragePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Korvane {

namespace {

// Stages sit this far below the world and this far from each other.
constexpr float StageDepth = -5000.f;
constexpr float StageSpacing = 100.f;
constexpr int StageSlots = 64;
constexpr float FieldOfView = 30.f;

// Slots repeat after 64 stages: the 65th gets slot 0 again, at x = 0.
int NextSlot() {
    static int next = 0;
    return next++ % StageSlots;
}

// The layer is set on each object separately, so the whole hierarchy has to be visited.
void SetLayerDeep(eng::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0, n = go.ChildCount(); i < n; ++i) SetLayerDeep(*go.GetChildObject(i), layer);
}

}  // namespace

void GaragePreview::Reflect(eng::Reflector& r) {
    r.Field("item", &GaragePreview::item)
        .Field("viewSize", &GaragePreview::viewSize)
        .Field("turnSpeed", &GaragePreview::turnSpeed)
        .Field("pitch", &GaragePreview::pitch)
        .Field("startYaw", &GaragePreview::startYaw)
        .Field("resolution", &GaragePreview::resolution);
}

void GaragePreview::Awake() {
    // The image must exist before `EnsureStage`, which hands it the texture.
    m_image = GetGameObject().GetOrAddComponent<eng::RawImage>();
    m_image->raycastTarget = false;
    EnsureStage();
    if (const eng::Template* tpl = item.Get()) SetItem(tpl);
}

void GaragePreview::EnsureStage() {
    if (m_stage) return;
    const int slot = NextSlot();
    m_texture = std::make_unique<eng::RenderTexture>(resolution, resolution, "GaragePreview");
    eng::GameObject* stage = eng::GameObject::Create("GaragePreviewStage");
    stage->GetTransform().SetPosition({static_cast<float>(slot) * StageSpacing, StageDepth, 0.f});
    m_stage = stage;
    eng::GameObject* turntable = eng::GameObject::Create("Turntable", &stage->GetTransform());
    turntable->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    m_turntable = turntable;
    eng::GameObject* eye = eng::GameObject::Create("PreviewCamera", &stage->GetTransform());
    eng::Camera* camera = eye->AddComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    // Zero alpha leaves the area around the model transparent, so the window behind it can show.
    camera->backgroundColor = eng::Color{0.f, 0.f, 0.f, 0.f};
    camera->cullingMask = 1u << PreviewLayer;
    camera->fieldOfView = FieldOfView;
    camera->nearClip = 0.1f;
    // Half the spacing, 50, ends the view well before the next stage's centre, 100 away.
    camera->farClip = StageSpacing / 2.f;
    camera->depth = -100;
    camera->targetTexture = m_texture.get();
    m_camera = camera;
    m_yaw = startYaw;
    // Needs the stage, texture and camera members assigned above.
    FitCamera();
    if (eng::RawImage* image = m_image.Get()) image->SetTexture(m_texture.get());
}

void GaragePreview::FitCamera() {
    eng::Camera* camera = m_camera.Get();
    eng::RectTransform* rect = dynamic_cast<eng::RectTransform*>(&GetGameObject().GetTransform());
    // The camera is a child of the stage, so a live camera also means m_stage can be used below.
    if (!camera || !m_texture) return;
    // The texture follows the node's shape, its longer side `resolution` texels.
    float aspect = 1.f;
    if (rect && rect->GetRect().width > 0.f && rect->GetRect().height > 0.f)
        aspect = rect->GetRect().width / rect->GetRect().height;
    // With resolution 512, aspect 2 gives 512 x 256 and aspect 0.5 gives 256 x 512. The minimum of
    // 1 keeps a very thin node from rounding to a zero-sized texture.
    const int w = aspect >= 1.f ? resolution : std::max(1, static_cast<int>(std::lround(resolution * aspect)));
    const int h = aspect >= 1.f ? std::max(1, static_cast<int>(std::lround(resolution / aspect))) : resolution;
    // This runs every frame, so the texture is resized only when its size really changes.
    if (m_texture->Width() != w || m_texture->Height() != h) m_texture->Resize(w, h);
    // Far enough that `viewSize` fits across and two thirds of it fit up and down.
    const float tanHalf = std::tan(FieldOfView * 0.5f * eng::math::Deg2Rad);
    // With the default viewSize, tanHalf is about 0.268. Aspect 1 gives max(7.84, 5.17), so the
    // width decides; aspect 2 gives max(3.92, 5.17), so the height does.
    const float distance = std::max(viewSize * 0.5f / (tanHalf * aspect), viewSize * 0.33f / tanHalf);
    const float rad = pitch * eng::math::Deg2Rad;
    const eng::Vector3 aim = m_stage->GetTransform().GetPosition() + eng::Vector3{0.f, viewSize * 0.12f, 0.f};
    eng::Transform& eye = camera->GetTransform();
    // Sine and cosine split the distance into height and setback, so changing the pitch keeps the
    // eye equally far from the aim point.
    eye.SetPosition(aim + eng::Vector3{0.f, std::sin(rad) * distance, -std::cos(rad) * distance});
    eye.LookAt(aim);
}

void GaragePreview::SetItem(const eng::Template* tpl) {
    EnsureStage();
    if (eng::GameObject* old = m_instance.Get()) {
        // Switched off first, so the old model disappears at once, whenever the destruction takes
        // effect.
        old->SetActive(false);
        eng::Object::Destroy(old);
    }
    m_instance.Reset();
    if (!tpl || !m_turntable) return;
    eng::GameObject* instance = tpl->Instantiate(&m_turntable->GetTransform());
    if (!instance) return;
    // Clears any placement from the template, so the model sits on the turntable's axis and starts
    // from its yaw.
    instance->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    instance->GetTransform().SetLocalRotation(eng::Quaternion::Identity());
    // The preview camera's mask holds this layer alone; a part left on another layer would not be
    // drawn.
    SetLayerDeep(*instance, PreviewLayer);
    m_instance = instance;
}

void GaragePreview::OnEnable() {
    // The stage lives in the active scene: a scene change may have taken it.
    EnsureStage();
    if (eng::GameObject* stage = m_stage.Get()) stage->SetActive(true);
}

void GaragePreview::OnDisable() {
    if (eng::GameObject* stage = m_stage.Get()) stage->SetActive(false);
}

void GaragePreview::Update() {
    FitCamera();
    // Unscaled time keeps the model turning while game time is stopped. The remainder keeps the
    // angle small, so float precision does not fade over a long run.
    m_yaw = std::fmod(m_yaw + turnSpeed * eng::Time::UnscaledDeltaTime(), 360.f);
    if (eng::GameObject* turntable = m_turntable.Get())
        turntable->GetTransform().SetLocalEulerAngles({0.f, m_yaw, 0.f});
}

void GaragePreview::OnDestroy() {
    // The camera stops drawing now; its texture goes with this component.
    if (eng::Camera* camera = m_camera.Get()) {
        camera->targetTexture.Reset();
        camera->SetEnabled(false);
    }
    if (eng::RawImage* image = m_image.Get()) image->SetTexture(nullptr);
    // The turntable, model and camera are below the stage and go with it.
    if (eng::GameObject* stage = m_stage.Get()) eng::Object::Destroy(stage);
    m_stage.Reset();
    m_turntable.Reset();
    m_instance.Reset();
    m_camera.Reset();
}

void RegisterGaragePreviewComponents(eng::ComponentRegistry& registry) {
    registry.Register<GaragePreview>("GaragePreview");
}

}  // namespace Korvane
