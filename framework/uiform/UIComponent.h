#pragma once
// The UI-form manager, reduced to what the game's resource helpers use: the main font of
// template forms and the group/form helper hooks. The game's own windows have their own
// window manager and never go through this component; no form is ever opened here, so the
// hooks are kept and handed back but not driven.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/uiform/IUIFormHelper.h"
#include "framework/uiform/IUIGroupHelper.h"

namespace eng {
class ComponentRegistry;
}

namespace fw {

class UIComponent final : public FrameworkComponent {
public:
    UIComponent();
    ~UIComponent() override;

    /// The font template forms use (a loaded font asset; not owned). Null clears it.
    void SetMainFont(eng::Asset* font) { m_mainFont = font; }
    /// Null when none is set or the asset was unloaded.
    eng::Asset* GetMainFont() const { return m_mainFont.Get(); }

    void SetUIFormHelper(std::unique_ptr<IUIFormHelper> helper) { m_formHelper = std::move(helper); }
    IUIFormHelper* GetUIFormHelper() const { return m_formHelper.get(); }

    /// Records a form group and tells its helper (if any) its depth; false for an empty or
    /// taken name.
    [[nodiscard]] bool AddUIGroup(std::string name, int depth, std::unique_ptr<IUIGroupHelper> helper = {});
    bool HasUIGroup(std::string_view name) const;
    /// Depth of a group; 0 when unknown.
    int GetUIGroupDepth(std::string_view name) const;
    int UIGroupCount() const { return static_cast<int>(m_groups.size()); }

private:
    struct Group {
        std::string name;
        int depth = 0;
        std::unique_ptr<IUIGroupHelper> helper;
    };

    eng::Ref<eng::Asset> m_mainFont;
    std::unique_ptr<IUIFormHelper> m_formHelper;
    std::vector<Group> m_groups;
};

/// Registers this library's components for scenes ("UIComponent").
void RegisterUIFormComponents(eng::ComponentRegistry& registry);

}  // namespace fw
