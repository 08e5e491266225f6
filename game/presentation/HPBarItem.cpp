/*
 * Runs one HP bar: its sliders, its place on the screen and its fade. Init binds the bar to an
 * anchor and starts a routine that sets the health, lets a slower slider catch up, waits and
 * fades. Refresh, called each frame from outside, moves the bar and returns false once it has
 * faded or its anchor no longer fits; Reset then clears it for its next use. The anchor is
 * remembered together with its Id, because one anchor can come to stand for another entity.
 */
#include "game/presentation/HPBarItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Screen.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "framework/log/Log.h"
#include "game/entity/HPBarPoint.h"
#include "game/entity/TargetableObject.h"
#include "game/entity/TargetableObjectData.h"
#include "game/presentation/BulletComponent.h"
#include "game/presentation/MoneyComponent.h"

namespace Korvane {

namespace {

// Where a point's bar goes on the screen: a fixed fraction of the screen, or the main camera's
// view of the point (zero without a main camera).
eng::Vector3 ScreenPointOf(const HPBarPoint& point) {
    if (point.fixedPoint)
        return {point.rateDelta.x * static_cast<float>(eng::Screen::Width()),
                point.rateDelta.y * static_cast<float>(eng::Screen::Height()), 0.f};
    const eng::Camera* camera = eng::Camera::Main();
    return camera ? camera->WorldToScreen(point.HPPoint()) : eng::Vector3{0.f, 0.f, 0.f};
}

// Slow at first, then fast: half way through the time, 0.125 of the distance is covered.
float InCubic(float t) { return t * t * t; }

// Under a following camera a bar's screen point wobbles by thousandths of a pixel from frame
// to frame; a move smaller than this is not seen and would only rebuild the bar canvas.
constexpr float kLeastMovePixels = 0.25f;

}  // namespace

void HPBarItem::Reflect(eng::Reflector& r) {
    r.Field("m_HPBar", &HPBarItem::m_HPBar)
        .Field("m_HpSlowAction", &HPBarItem::m_HpSlowAction)
        .Field("m_Shield", &HPBarItem::m_Shield);
}

void HPBarItem::Awake() {
    m_CachedTransform = GetGameObject().GetComponent<eng::RectTransform>();
    if (!m_CachedTransform) fw::Log::Error("RectTransform is invalid.");
    m_CachedCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
    if (!m_CachedCanvasGroup) fw::Log::Error("CanvasGroup is invalid.");
    bullet = GetGameObject().GetComponent<BulletComponent>();
    money = GetGameObject().GetComponent<MoneyComponent>();
}

void HPBarItem::OnEnable() {
    screenSize = {static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())};
}

float HPBarItem::Alpha() const {
    const eng::CanvasGroup* group = m_CachedCanvasGroup.Get();
    return group ? group->GetAlpha() : 0.f;
}

void HPBarItem::SetAlpha(float alpha) {
    if (eng::CanvasGroup* group = m_CachedCanvasGroup.Get()) group->SetAlpha(alpha);
}

void HPBarItem::Update() {
    const TargetableObject* owner = target.Get();
    eng::Slider* shield = m_Shield.Get();
    if (!owner || !shield) return;
    const TargetableObjectData* data = owner->GetData();
    const int current = data ? data->CurShield() : 0;
    shield->GetGameObject().SetActive(current != 0);
    if (current != 0 && data->MaxShield() > 0)
        shield->SetValue(static_cast<float>(current) / static_cast<float>(data->MaxShield()));
}

void HPBarItem::Init(HPBarPoint& point, eng::Canvas* parentCanvas, float fromHPRatio, float toHPRatio,
                     TargetableObject& targetable) {
    m_ParentCanvas = parentCanvas;
    // Has to come before Refresh, since OnEnable stores the screen size used to clamp edge bars.
    GetGameObject().SetActive(true);
    // A fade still running from the last call would go on lowering the alpha set next.
    StopAllRoutines();
    SetAlpha(1.f);
    // For the same anchor and Id the sliders keep their values, so a second hit continues from
    // what is on screen and fromHPRatio is ignored.
    if (m_Owner.Get() != &point || m_OwnerId != point.Id) {
        if (eng::Slider* fill = m_HPBar.Get()) fill->SetValue(fromHPRatio);
        if (eng::Slider* slow = m_HpSlowAction.Get()) slow->SetValue(fromHPRatio);
        m_Owner = &point;
        m_OwnerId = point.Id;
        target = &targetable;
        if (BulletComponent* ammo = bullet.Get()) ammo->Init(&targetable);
    }
    Refresh();
    StartRoutine(HPBarCo(toHPRatio, KeepSeconds, FadeOutSeconds, point.keepShow));
}

void HPBarItem::Reset() {
    StopAllRoutines();
    SetAlpha(1.f);
    if (eng::Slider* fill = m_HPBar.Get()) fill->SetValue(1.f);
    if (eng::Slider* slow = m_HpSlowAction.Get()) slow->SetValue(1.f);
    // With the owner cleared, the next Init takes the full path and sets the start values again.
    m_Owner.Reset();
    m_OwnerId = 0;
    target.Reset();
    GetGameObject().SetActive(false);
}

bool HPBarItem::Refresh() {
    const HPBarPoint* owner = m_Owner.Get();
    if (Alpha() <= 0.f || !owner || !owner->Available || owner->Id != m_OwnerId) return false;
    eng::Vector3 screen = ScreenPointOf(*owner);
    if (owner->edgeShow) screen = ParseScreenPoint(screen);
    eng::Canvas* canvas = m_ParentCanvas.Get();
    eng::RectTransform* rect = m_CachedTransform.Get();
    if (canvas && rect) {
        eng::CameraView view;
        const bool hasCamera = canvas->GetCameraView(view);
        eng::Vector2 local;
        if (eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                canvas->GetRectTransform(), {screen.x, screen.y}, hasCamera ? &view : nullptr, local)) {
            const eng::Vector2 at = rect->GetAnchoredPosition();
            // The move is measured in screen pixels: 0.1 local units at a scale factor of 2 are
            // 0.2 pixels, under the limit of 0.25. The comparison is with the last place set, so
            // small drifts add up until they pass it.
            const float pixels = std::max(std::fabs(local.x - at.x), std::fabs(local.y - at.y)) * canvas->ScaleFactor();
            if (pixels >= kLeastMovePixels) rect->SetAnchoredPosition(local);
        }
    }
    return true;
}

eng::Vector3 HPBarItem::ParseScreenPoint(eng::Vector3 screenPoint) const {
    // A negative z means the point is behind the camera, where the projection comes out mirrored.
    // On a 1920 by 1080 screen (300, -50) becomes (-300, 50) and is clamped to (0, 50), on the
    // left edge.
    if (screenPoint.z < 0.f) {
        screenPoint.x = -screenPoint.x;
        screenPoint.y = -screenPoint.y;
    }
    screenPoint.x = std::clamp(screenPoint.x, 0.f, screenSize.x);
    screenPoint.y = std::clamp(screenPoint.y, 0.f, screenSize.y);
    return screenPoint;
}

void HPBarItem::MoneyPop(int count) {
    if (MoneyComponent* pop = money.Get()) pop->Pop(count);
}

eng::Routine HPBarItem::SlowActionCo(float to, float duration) {
    eng::Slider* slow = m_HpSlowAction.Get();
    const float from = slow ? slow->GetValue() : to;
    for (float t = 0.f; t < duration;) {
        co_await eng::Wait::Frame{};
        t += eng::Time::DeltaTime();
        // From 1 to 0.4, half the duration gives 1 - 0.6 * 0.125 = 0.925. The slider is fetched
        // again after each wait, as it may be gone by then.
        if ((slow = m_HpSlowAction.Get())) slow->SetValue(from + (to - from) * InCubic(std::min(t / duration, 1.f)));
    }
}

eng::Routine HPBarItem::HPBarCo(float value, float keep, float fade, bool keepShow) {
    if (eng::Slider* fill = m_HPBar.Get()) fill->SetValue(value);
    // Started as a routine of its own, it runs alongside the waits below; StopAllRoutines in Init
    // or Reset ends both.
    StartRoutine(SlowActionCo(value, HpSlowActionDuration));
    co_await eng::Wait::Frame{};
    co_await eng::Wait::Seconds{keep + HpSlowActionDuration};
    // Such a bar skips the fade and stays until its anchor is gone, unavailable or reused.
    if (keepShow) co_return;
    const float start = Alpha();
    for (float t = 0.f; t < fade;) {
        co_await eng::Wait::Frame{};
        t += eng::Time::DeltaTime();
        // Once t reaches fade the alpha is 0, which makes the next Refresh return false and sends
        // the bar back.
        SetAlpha(start * (1.f - std::min(t / fade, 1.f)));
    }
}

}  // namespace Korvane
