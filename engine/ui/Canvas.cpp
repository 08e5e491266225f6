/*
 * Turns a canvas's transform subtree into a draw list and a parallel list of hit records.
 * ResolveForPass must run before Rebuild, which takes the camera from m_passRoot. DriveRoot sizes
 * and poses a screen-space canvas; Rebuild then runs layout and walks the nodes depth first,
 * handing alpha, raycast blocking and clip down by value. Camera and scale come from the topmost
 * canvas, while the dirty flag belongs to the sorting root, whose walk also draws nested canvases
 * that do not sort on their own.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/CachedCast.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::Reflect(Reflector& r) {
    r.EnumField("renderMode", &Canvas::renderMode,
                {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                 {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                 {"WorldSpace", CanvasRenderMode::WorldSpace}})
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingLayerName", &Canvas::sortingLayerName)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

Canvas* Canvas::On(const GameObject& go) { return ExactComponent<Canvas>(go); }

Canvas* Canvas::Find(const Transform& t) {
    for (const Transform* node = &t; node; node = node->GetParent())
        if (Canvas* canvas = On(node->GetGameObject())) return canvas;
    return nullptr;
}

RectTransform& Canvas::GetRectTransform() const {
    Transform& transform = GetTransform();
    // Comparing type_info addresses settles the usual case without a dynamic_cast. The transform
    // is fetched again below because the cast relies on AddComponent having replaced the plain
    // one.
    if (&typeid(transform) != &typeid(RectTransform) && !dynamic_cast<RectTransform*>(&transform))
        GetGameObject().AddComponent<RectTransform>();
    return static_cast<RectTransform&>(GetTransform());
}

// One walk up the parents: the first canvas met is the pass parent, the last is the root, and a
// disabled one anywhere above hides this canvas. Reparenting makes the results stale.
void Canvas::ResolveForPass() {
    m_passParent = nullptr;
    m_passRoot = this;
    m_passHidden = false;
    for (const Transform* node = GetTransform().GetParent(); node; node = node->GetParent())
        if (Canvas* up = On(node->GetGameObject())) {
            if (!m_passParent) m_passParent = up;
            m_passRoot = up;
            m_passHidden = m_passHidden || !up->IsEnabled();
        }
}

Canvas* Canvas::GetParentCanvas() const {
    const Transform* parent = GetTransform().GetParent();
    return parent ? Find(*parent) : nullptr;
}

// The loop has no null check: it relies on a canvas without a parent canvas counting as a sorting
// root.
Canvas& Canvas::SortingRoot() {
    Canvas* c = this;
    while (!c->IsSortingRoot()) c = c->GetParentCanvas();
    return *c;
}

namespace {
const Canvas& RootOf(const Canvas& canvas) {
    const Canvas* c = &canvas;
    while (const Canvas* up = c->GetParentCanvas()) c = up;
    return *c;
}
}  // namespace

// Returns false and leaves `out` untouched for overlay canvases and when the camera is missing or
// not live; DriveRoot then falls back to the full screen.
bool Canvas::RootCameraView(const Canvas& root, CameraView& out) {
    if (root.renderMode == CanvasRenderMode::ScreenSpaceOverlay) return false;
    const Camera* camera = root.worldCamera.Get();
    if (!camera || !camera->IsActiveAndEnabled()) return false;
    out = CameraView::Of(*camera);
    return true;
}

bool Canvas::GetCameraView(CameraView& out) const { return RootCameraView(RootOf(*this), out); }

bool Canvas::UsesCamera() const {
    CameraView view;
    return GetCameraView(view);
}

float Canvas::ScaleFactor() const { return RootScaleFactor(RootOf(*this)); }

float Canvas::RootScaleFactor(const Canvas& root) {
    if (root.renderMode == CanvasRenderMode::WorldSpace) return 1.f;
    const auto* scaler = ExactComponent<CanvasScaler>(root.GetGameObject());
    if (!scaler || !scaler->IsEnabled()) return 1.f;
    Vector2 pixels = UiSystem::Of(root.GetWorld()).ScreenSize();
    CameraView view;
    // A canvas seen through a camera scales to that camera's viewport, so half a 1920 pixel wide
    // screen counts as 960.
    if (RootCameraView(root, view)) pixels = view.PixelRect(pixels).Size();
    return scaler->ComputeScaleFactor(pixels);
}

void Canvas::SetDirty() { SortingRoot().m_dirty = true; }

void Canvas::OnEnable() {
    GetRectTransform();
    UiSystem::Of(GetWorld()).Register(*this);
    m_registered = true;
    m_dirty = true;
    // The surrounding canvas draws or skips this subtree depending on whether it is enabled, so
    // its list changes too.
    if (Canvas* parent = GetParentCanvas()) parent->SetDirty();
}

void Canvas::OnDisable() {
    if (m_registered) UiSystem::Of(GetWorld()).Unregister(*this);
    m_registered = false;
    if (Canvas* parent = GetParentCanvas()) parent->SetDirty();
}

void Canvas::DriveRoot(Vector2 screen) {
    if (renderMode == CanvasRenderMode::WorldSpace) return;
    RectTransform& rt = GetRectTransform();
    CameraView view;
    const bool camera = RootCameraView(*this, view);
    const Vector2 pixels = camera ? view.PixelRect(screen).Size() : screen;
    const float scale = RootScaleFactor(*this);
    // A 1920 x 1080 screen at scale 2 gives a 960 x 540 canvas.
    const Vector2 size = pixels / scale;
    if (rt.GetAnchorMin() != Vector2{} || rt.GetAnchorMax() != Vector2{} || rt.GetPivot() != Vector2{0.5f, 0.5f} ||
        rt.GetSizeDelta() != size)
        rt.Set({}, {}, {0.5f, 0.5f}, size, rt.GetAnchoredPosition());

    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.f};
    Quaternion rotation = Quaternion::Identity();
    float worldScale = scale;
    if (camera) {
        const Rect px = view.PixelRect(screen);
        Vector3 origin, direction;
        view.ScreenPointToRay(px.Center(), screen, origin, direction);
        const Vector3 forward = view.rotation * Vector3::Forward();
        const float along = Vector3::Dot(direction, forward);
        // Dividing by the cosine to the view axis turns plane depth into distance along the ray.
        position = origin + direction * (along > 1e-6f ? planeDistance / along : planeDistance);
        rotation = view.rotation;
        // One canvas unit spans `scale` pixels, so at planeDistance the canvas exactly fills the
        // viewport.
        worldScale = scale * view.WorldUnitsPerPixel(planeDistance, screen);
    }
    // Re-pose only on a real change, so an idle canvas stays clean.
    const Vector3 p = rt.GetPosition();
    // Grows with the distance from the origin, as float error does: about 0.11 for a canvas
    // centred at (960, 540).
    const float tolerance = 1e-4f * (1.f + position.Magnitude());
    if ((p - position).Magnitude() > tolerance) rt.SetPosition(position);
    // The absolute value is needed because q and -q are the same rotation.
    if (std::fabs(Quaternion::Dot(rt.GetRotation(), rotation)) < 1.f - 1e-7f) rt.SetRotation(rotation);
    const Vector3 lossy = rt.GetLossyScale();
    if (std::fabs(lossy.x - worldScale) > 1e-6f * worldScale || std::fabs(lossy.y - worldScale) > 1e-6f * worldScale ||
        std::fabs(lossy.z - worldScale) > 1e-6f * worldScale) {
        const Transform* parent = rt.GetParent();
        const Vector3 ps = parent ? parent->GetLossyScale() : Vector3::One();
        // World scale 2 under a parent scale of 0.5 needs a local scale of 4; a zero parent scale
        // leaves the value undivided rather than infinite.
        auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
        rt.SetLocalScale({div(worldScale, ps.x), div(worldScale, ps.y), div(worldScale, ps.z)});
    }
}

// Works top down: a node is fitted first, then its group places the children, and only then do the
// children lay out their own content within the rects they were given.
void Canvas::RunLayout(Transform& node) {
    GameObject& go = node.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    if (&node != &GetTransform())
        if (Canvas* c = On(go); c && c->IsSortingRoot()) return;  // lays itself out
    if (auto* fitter = ExactComponent<ContentSizeFitter>(go); fitter && fitter->IsEnabled()) fitter->Fit();
    for (const auto& component : go.Components())
        if (auto* group = CachedCast<LayoutGroup>(component.get())) {
            if (group->IsEnabled()) group->ApplyLayout();
            break;  // the object's first layout group is the one that lays its children out
        }
    for (int i = 0, n = node.ChildCount(); i < n; ++i) RunLayout(*node.GetChild(i));
}

void Canvas::Rebuild(Vector2 screen) {
    // Layout comes first because BuildNode reads the matrices and rects it changes.
    RunLayout(GetTransform());
    m_drawList.Clear();
    m_hits.clear();
    CameraView view;
    const bool camera = RootCameraView(*m_passRoot, view);
    UiMeshBuilder builder(m_drawList, screen);
    builder.SetCamera(camera ? &view : nullptr);
    BuildState state{1.f, true, false, Rect{}};
    // BuildNode starts at this canvas's own node, so the effect of groups above it has to be put
    // into the starting state here.
    if (const Transform* parent = GetTransform().GetParent()) {
        const CanvasGroup::State groups = CanvasGroup::Effective(*parent);
        state.alpha = groups.alpha;
        state.blocks = groups.blocksRaycasts;
    }
    BuildNode(GetTransform(), state, builder);
    // Cleared last, so a dirty mark set on this canvas by its own layout or drawing does not cause
    // another rebuild.
    m_dirty = false;
}

namespace {
// Disjoint rectangles give an empty one, not a negative size: spans 0..10 and 20..30 give x0 = 20
// and x1 = 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = math::Max(a.XMin(), b.XMin()), y0 = math::Max(a.YMin(), b.YMin());
    const float x1 = math::Max(x0, math::Min(a.XMax(), b.XMax())), y1 = math::Max(y0, math::Min(a.YMax(), b.YMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
}  // namespace

// `state` is a copy, so changes reach the descendants but not the siblings. Group settings are
// applied before the node's graphics are emitted and the mask after them, so a mask clips its
// children but not the graphics on its own object.
void Canvas::BuildNode(Transform& node, BuildState state, UiMeshBuilder& builder) {
    GameObject& go = node.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    if (&node != &GetTransform())
        if (Canvas* c = On(go); c && (c->IsSortingRoot() || !c->IsEnabled())) return;
    if (auto* group = ExactComponent<CanvasGroup>(go); group && group->IsEnabled()) {
        // With 0.5 inherited and 0.8 here, the result is 0.8 instead of 0.4. The inherited clip
        // still applies.
        if (group->GetIgnoreParentGroups()) {
            state.alpha = 1.f;
            state.blocks = true;
        }
        state.alpha *= group->GetAlpha();
        state.blocks = state.blocks && group->GetBlocksRaycasts();
    }
    builder.SetLocalToWorld(node.LocalToWorldMatrix());
    builder.SetAlpha(state.alpha);
    builder.SetClip(state.clipped ? &state.clip : nullptr);
    for (const auto& component : go.Components()) {
        auto* graphic = CachedCast<Graphic>(component.get());
        if (!graphic || !graphic->IsLive()) continue;
        graphic->Populate(builder);
        // Records are added in draw order, parents before children, each with the clip and
        // blocking in force when its graphic was emitted.
        m_hits.push_back({graphic, state.clip, state.clipped, state.blocks});
    }
    if (auto* mask = ExactComponent<RectMask>(go); mask && mask->IsEnabled()) {
        if (auto* rt = CachedCast<RectTransform>(&node)) {
            Vector3 corners[4];
            rt->GetLocalCorners(corners);
            // Starts inverted so the first corner sets both ends. The clip is the corners'
            // bounding box on screen, so a square of side 100 turned by 45 degrees clips to about
            // 141 x 141.
            Vector2 lo{math::Infinity, math::Infinity}, hi{-math::Infinity, -math::Infinity};
            for (const Vector3& c : corners) {
                const Vector2 s = builder.ToScreen({c.x, c.y});
                lo = Vector2::Min(lo, s);
                hi = Vector2::Max(hi, s);
            }
            const Rect clip = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
            state.clip = state.clipped ? Intersect(state.clip, clip) : clip;
            state.clipped = true;
        }
    }
    for (int i = 0, n = node.ChildCount(); i < n; ++i) BuildNode(*node.GetChild(i), state, builder);
}

}  // namespace eng
