#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class Camera;
class Graphic;
class RectTransform;
class Reflector;
class UiMeshBuilder;
class UiSystem;

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  ///< drawn over everything; canvas space is screen pixels / scale
    ScreenSpaceCamera,   ///< placed `planeDistance` in front of `worldCamera`, filling its view
    WorldSpace,          ///< laid out like any object; drawn through `worldCamera`
};

/// The root of a UI tree. A canvas without a parent canvas (or with `overrideSorting`) is a
/// sorting root: it sorts by (sorting layer, sorting order) among the others, and it owns the
/// draw list and the hit list of everything beneath it down to the next sorting root. Nested
/// canvases without override sorting draw inside their root's list, in hierarchy order.
///
/// A root canvas in a screen-space mode drives its own RectTransform: size = screen (or camera
/// viewport) / scale factor (from a CanvasScaler on the same object), pivot in the middle, and
/// the pose that puts it on the screen. Disabling a canvas hides and un-hits its whole subtree.
///
/// Changes anywhere beneath a sorting root mark it dirty; the UiSystem lays out and rebuilds
/// only dirty roots (each frame, and before the event system hit-tests).
class Canvas final : public Behaviour {
public:
    static void Reflect(Reflector& r);

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// The camera of the screen-space-camera and world modes.
    Ref<Camera> worldCamera;
    /// [Units: world units] Distance from the camera in screen-space-camera mode.
    float planeDistance = 100.f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// A nested canvas with this set sorts on its own.
    bool overrideSorting = false;

    /// Nearest canvas on `t`'s object or its ancestors (enabled or not), or null.
    static Canvas* Find(const Transform& t);
    /// The canvas on `go` itself, or null (an exact type match, see ExactComponent).
    static Canvas* On(const GameObject& go);

    RectTransform& GetRectTransform() const;
    Canvas* GetParentCanvas() const;
    bool IsRootCanvas() const { return GetParentCanvas() == nullptr; }
    bool IsSortingRoot() const { return overrideSorting || IsRootCanvas(); }
    Canvas& SortingRoot();
    /// Canvas-to-screen scale: from a CanvasScaler on this object, inherited by nested canvases.
    float ScaleFactor() const;
    /// The camera this canvas projects through; false for overlay (or without a usable camera).
    bool GetCameraView(CameraView& out) const;
    /// True when the canvas draws through a camera (so screen points are cast as rays).
    bool UsesCamera() const;

    /// Marks the sorting root dirty (layout and draw list rebuilt at the next update).
    void SetDirty();
    bool IsDirty() const { return m_dirty; }

    /// Output of the last rebuild (sorting roots only).
    const UiDrawList& GetDrawList() const { return m_drawList; }

    /// One graphic as hit-tested: in draw order, with the clip it was drawn with.
    struct HitEntry {
        Graphic* graphic;
        Rect clip;
        bool clipped;
        bool blocks;  ///< false when a canvas group above lets the pointer through
    };
    const std::vector<HitEntry>& HitList() const { return m_hits; }

    /// Sort key parts, resolved by the UiSystem.
    int SortingLayerIndex() const { return m_layerIndex; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    struct BuildState {
        float alpha;
        bool blocks;
        bool clipped;
        Rect clip;
    };
    /// Finds this canvas's parent and root canvases and whether a disabled canvas above hides
    /// it: one walk up the hierarchy, read by the rest of the UiSystem pass.
    void ResolveForPass();
    static bool RootCameraView(const Canvas& root, CameraView& out);
    static float RootScaleFactor(const Canvas& root);
    void DriveRoot(Vector2 screen);
    void RunLayout(Transform& node);
    void Rebuild(Vector2 screen);
    void BuildNode(Transform& node, BuildState state, UiMeshBuilder& builder);

    UiDrawList m_drawList;
    std::vector<HitEntry> m_hits;
    int m_layerIndex = 0;
    // As of the current UiSystem pass (see ResolveForPass).
    Canvas* m_passParent = nullptr;
    const Canvas* m_passRoot = this;
    bool m_passHidden = false;
    bool m_passUsesCamera = false;
    bool m_dirty = true;
    bool m_registered = false;
};

}  // namespace eng
