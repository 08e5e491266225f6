#include "game/flow/TouchCanvasPlacement.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEntry.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIManager.h"

namespace Korvane {

namespace {

// Beyond the furthest window layer (the scene layer at 1000) and inside the camera's far clip.
constexpr float kPlaneDistance = 1050.f;
// Below every window layer's canvases in the same sorting layer.
constexpr int kSortingOrder = -1000;

}  // namespace

void PlaceTouchCanvasUnderWindows() {
    const TouchControlComponent* touch = GameEntry::TouchControl();
    UIManager* windows = UIManager::Current();
    eng::Transform* root = touch ? touch->m_TouchCanvas.Get() : nullptr;
    eng::Camera* camera = windows ? windows->GetUICamera() : nullptr;
    eng::Canvas* canvas = root ? root->GetGameObject().GetComponent<eng::Canvas>() : nullptr;
    if (!canvas || !camera) return;
    canvas->renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = kPlaneDistance;
    canvas->sortingLayerName = UICanvas::SortingLayer;
    canvas->sortingOrder = kSortingOrder;
}

}  // namespace Korvane
