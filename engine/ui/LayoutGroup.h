#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectAlignment.h"

namespace eng {

class RectTransform;
class StructReflector;
class Reflector;

/// Space kept free inside a layout group's rectangle. [Units: canvas units]
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    static void Reflect(StructReflector& r);
};

/// Places the active RectTransform children of its object (in child order) each time the canvas
/// lays out. Subclasses decide where; a ContentSizeFitter on the same object can size the
/// object to `GetPreferredSize`.
class LayoutGroup : public Behaviour {
public:
    static void Reflect(Reflector& r);

    RectOffset padding;
    RectAlignment childAlignment = RectAlignment::UpperLeft;

    /// Places the children now.
    virtual void ApplyLayout() = 0;
    /// [Units: canvas units] The size that holds every child.
    virtual Vector2 GetPreferredSize() const = 0;

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

protected:
    RectTransform& Self() const;
    /// Active RectTransform children, in order (reuses one buffer).
    const std::vector<RectTransform*>& Children() const;
    /// Puts `child` at `position` from the parent's top-left edge (x right, y down) along one
    /// axis with `size`, anchoring it to the top-left.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    void MarkDirty();

private:
    mutable std::vector<RectTransform*> m_children;
};

}  // namespace eng
