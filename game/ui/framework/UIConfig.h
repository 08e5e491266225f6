#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ui/framework/UILayers.h"

namespace Korvane {

class UIConfigModule;

/// The window table: for each window name its layer, its template (a path under the asset
/// root, with the template extension) and the names of its model, controller and view classes
/// (empty: the base class). Built once, on first use, from the config modules in their
/// registration order; classes are made through `UIClassRegistry`.
class UIConfig {
public:
    /// Folder of the window templates (relative to the asset root).
    static constexpr const char* TemplateRoot = "UI/UIWindows/";

    struct Config {
        std::string Name;
        const UILayers::Layer* Layer = nullptr;
        std::string Model;  ///< class name; empty for UIBaseModel
        std::string Ctrl;   ///< class name; empty for UIBaseCtrl
        std::string View;   ///< class name; empty for UIBaseView
        std::string TemplatePath;
    };
    using ModuleFactory = std::function<std::unique_ptr<UIConfigModule>()>;

    /// The table, built on first use.
    static const UIConfig& Indexer();
    /// The entry of `ui_name`, or null.
    const Config* operator[](std::string_view ui_name) const;
    const std::map<std::string, Config, std::less<>>& Entries() const { return m_dict; }
    /// Module keys in registration order.
    const std::vector<std::pair<std::string, ModuleFactory>>& UIModule() const { return m_modules; }

    /// The full template path of a window: "UI/UIWindows/" + name + ".tmpl.json".
    static std::string TemplatePathOf(std::string_view ui_name);

private:
    UIConfig();
    void InitUIModule();

    std::vector<std::pair<std::string, ModuleFactory>> m_modules;
    std::map<std::string, Config, std::less<>> m_dict;
};

/// One group of window-table entries (each game window has one). `Collect` lists its public
/// entries.
class UIConfigModule {
public:
    virtual ~UIConfigModule() = default;
    virtual void Collect(std::vector<const UIConfig::Config*>& out) const = 0;
};

}  // namespace Korvane
