/*
 * Writes the values of one clip's curves to the objects under a root, using cached setters and
 * targets. Apply rebinds when the clip or its curve count changes, drops the targets when the root
 * changes, then evaluates each curve and passes the value to its setter. Bindings run parallel to
 * the clip's curves.
 */
#include "engine/animation/ClipSampler.h"

#include <spdlog/spdlog.h>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

void ClipSampler::Bind(const AnimationClip& clip, const Transform& root, const char* ownerKind) {
    m_clip = clip.GetHandle();
    m_bindings.assign(clip.curves.size(), {});
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        const ClipCurve& c = clip.curves[i];
        m_bindings[i].setter = AnimationBindings::Instance().Find(c.componentType, c.property);
        if (!m_bindings[i].setter)
            spdlog::warn("{} on '{}': clip '{}' animates {}.{}, which nothing registered; skipped", ownerKind,
                         root.GetGameObject().GetName(), clip.GetName(), c.componentType, c.property);
    }
}

void ClipSampler::Apply(const AnimationClip& clip, Transform& root, float time, const char* ownerKind) {
    // The count test keeps m_bindings[i] within range if the same clip's curve list has changed
    // size.
    if (m_clip != clip.GetHandle() || m_bindings.size() != clip.curves.size()) Bind(clip, root, ownerKind);
    if (m_root != &root) {
        for (Binding& b : m_bindings) b.target = {};
        m_root = &root;
    }
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        Binding& b = m_bindings[i];
        if (!b.setter) continue;
        GameObject* target = b.target.Get();
        if (!target) {
            const ClipCurve& c = clip.curves[i];
            Transform* t = c.path.empty() ? &root : root.Find(c.path);
            if (!t) continue;  // the path may appear later (pooled UI)
            target = &t->GetGameObject();
            // Remembering the target saves the path search next time; an unresolved path is
            // searched again on each Apply.
            b.target = target;
        }
        (*b.setter)(*target, clip.curves[i].curve.Evaluate(time));
    }
}

}  // namespace eng
