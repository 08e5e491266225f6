/*
 * Stores the fade and input gates of a UI subtree and combines nested groups on request. Setters
 * drop a value that changes nothing, and otherwise go through Changed, which marks the nearest
 * canvas dirty so its sorting root is rebuilt. Effective caches nothing: it walks up the hierarchy
 * at each call and reads the groups as they stand.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Selectable.h"

namespace eng {

void CanvasGroup::Reflect(Reflector& r) {
    r.Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::GetIgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

void CanvasGroup::Changed() {
    if (Canvas* canvas = Canvas::Find(GetTransform())) canvas->SetDirty();
}

void CanvasGroup::SetAlpha(float alpha) {
    // Clamping comes before the comparison, so setting 1.5 on a group already at 1 counts as no
    // change and dirties nothing.
    alpha = math::Clamp01(alpha);
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    Changed();
}
void CanvasGroup::SetInteractable(bool on) {
    if (on == m_interactable) return;
    m_interactable = on;
    Changed();
    // Controls beneath show their disabled (or normal) tint at once.
    std::vector<Selectable*> controls;
    GetGameObject().GetComponentsInChildren(controls, false);
    for (Selectable* s : controls) s->RefreshState();
}
void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == m_blocksRaycasts) return;
    m_blocksRaycasts = on;
    Changed();
}
void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == m_ignoreParentGroups) return;
    m_ignoreParentGroups = on;
    Changed();
}

CanvasGroup::State CanvasGroup::Effective(const Transform& t) {
    State s;
    for (const Transform* node = &t; node; node = node->GetParent()) {
        const auto* group = ExactComponent<CanvasGroup>(node->GetGameObject());
        // A disabled group is skipped whole, its ignoreParentGroups included, so the walk carries
        // on above it.
        if (!group || !group->IsEnabled()) continue;
        s.alpha *= group->m_alpha;
        s.interactable = s.interactable && group->m_interactable;
        s.blocksRaycasts = s.blocksRaycasts && group->m_blocksRaycasts;
        // The break follows the merge, so this group's own values still count. An alpha of 0.5
        // under a parent of 0.8 gives 0.4, or 0.5 when the child ignores its parents.
        if (group->m_ignoreParentGroups) break;
    }
    return s;
}

}  // namespace eng
