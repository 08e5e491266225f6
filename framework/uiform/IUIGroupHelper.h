#pragma once

namespace fw {

/// The UI-form manager's hook on one form group: its depth among the groups.
class IUIGroupHelper {
public:
    virtual ~IUIGroupHelper() = default;
    /// Called when the group is added and whenever its depth changes.
    virtual void SetDepth(int depth) = 0;
};

}  // namespace fw
