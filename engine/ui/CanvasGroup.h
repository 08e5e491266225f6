#pragma once
#include "engine/core/Behaviour.h"

namespace eng {

class Reflector;
class Transform;

/// Fades and gates a subtree: alphas multiply down nested groups, `interactable` and
/// `blocksRaycasts` are and-ed (a group with `ignoreParentGroups` starts afresh). A disabled group
/// has no effect.
class CanvasGroup final : public Behaviour {
public:
    static void Reflect(Reflector& r);

    float GetAlpha() const { return m_alpha; }
    /// [Limit: 0..1]
    void SetAlpha(float alpha);
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool on);
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    /// The combined state of the groups on `t`'s object and its ancestors.
    struct State {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Effective(const Transform& t);

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();
    float m_alpha = 1.f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace eng
