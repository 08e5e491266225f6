#pragma once
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/core/HandleTable.h"
#include "engine/core/Ref.h"

namespace eng {

class AnimationClip;
class GameObject;
class Transform;

/// Applies one clip's curves to the objects below a root. The targets are resolved when the
/// clip changes (path below the root, then the registered property setter); a target destroyed
/// later is looked up again, so pooled objects that come back are found. Curves whose property
/// nothing registered are reported once per binding and skipped.
class ClipSampler {
public:
    /// Sets every curve of `clip` at `time` seconds; reports name `ownerKind` and the root.
    void Apply(const AnimationClip& clip, Transform& root, float time, const char* ownerKind);

private:
    struct Binding {
        const AnimationPropertySetter* setter = nullptr;
        Ref<GameObject> target;
    };
    void Bind(const AnimationClip& clip, const Transform& root, const char* ownerKind);

    HandleTable::Handle m_clip;
    const Transform* m_root = nullptr;
    std::vector<Binding> m_bindings;
};

}  // namespace eng
