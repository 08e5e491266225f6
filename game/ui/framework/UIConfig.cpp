/*
 * Builds the window table once and answers lookups by window name. The first Indexer call runs the
 * constructor, which fills the module list, creates each module in turn and copies its entries
 * into m_dict. After that the table is only read, so the pointers operator[] returns stay valid as
 * long as the table does.
 */
#include "game/ui/framework/UIConfig.h"

#include "engine/assets/Template.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIBossEndConfig.h"
#include "game/ui/framework/UIChangeCarConfig.h"
#include "game/ui/framework/UIChapterConfig.h"
#include "game/ui/framework/UIChooseConfig.h"
#include "game/ui/framework/UIDollarConfig.h"
#include "game/ui/framework/UIEnemyCountConfig.h"
#include "game/ui/framework/UIFailedConfig.h"
#include "game/ui/framework/UIGiftCarConfig.h"
#include "game/ui/framework/UILaunchConfig.h"
#include "game/ui/framework/UILoadingConfig.h"
#include "game/ui/framework/UIMainConfig.h"
#include "game/ui/framework/UIPreStartConfig.h"
#include "game/ui/framework/UIRewardVideoConfig.h"
#include "game/ui/framework/UISettingConfig.h"

namespace Korvane {

namespace {

template <class T>
UIConfig::ModuleFactory Module() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace

std::string UIConfig::TemplatePathOf(std::string_view ui_name) {
    // "UIChoose" gives "UI/UIWindows/UIChoose.tmpl.json".
    return std::string(TemplateRoot) + std::string(ui_name) + std::string(eng::Template::Extension);
}

const UIConfig& UIConfig::Indexer() {
    static const UIConfig table;
    return table;
}

UIConfig::UIConfig() {
    InitUIModule();
    std::vector<const Config*> entries;
    for (const auto& [key, factory] : m_modules) {
        // The module owns the entries that Collect points to and is destroyed at the end of this
        // pass, so they must be copied into m_dict before then. The list is cleared first because
        // its old pointers refer to the previous, already destroyed module.
        entries.clear();
        const std::unique_ptr<UIConfigModule> module = factory();
        module->Collect(entries);
        for (const Config* entry : entries) {
            // Entries are keyed by name: a second one of the same name is a table error.
            if (!m_dict.emplace(entry->Name, *entry).second)
                Logger::LogError("UIConfig: module {0} declares the window {1} a second time; the first entry is kept.",
                                 key, entry->Name);
        }
    }
}

void UIConfig::InitUIModule() {
    // The order matters when two modules declare the same window, since the first entry wins. The
    // key is a label for the log; windows are found by the entry's Name.
    m_modules = {
        {"UILoadingConfig", Module<UILoadingConfig>()},       {"UIMainConfig", Module<UIMainConfig>()},
        {"UILaunchConfig", Module<UILaunchConfig>()},         {"UIDollarConfig", Module<UIDollarConfig>()},
        {"UIChapterConfig", Module<UIChapterConfig>()},       {"UIChooseConfig", Module<UIChooseConfig>()},
        {"UIChangerCarConfig", Module<UIChangeCarConfig>()},  {"UIPreStartConfig", Module<UIPreStartConfig>()},
        {"UIFailedConfig", Module<UIFailedConfig>()},         {"UIBossEndConfig", Module<UIBossEndConfig>()},
        {"UIEnemyCountConfig", Module<UIEnemyCountConfig>()}, {"UIGiftCarConfig", Module<UIGiftCarConfig>()},
        {"UIRewardVideoConfig", Module<UIRewardVideoConfig>()}, {"UISettingConfig", Module<UISettingConfig>()},
    };
}

const UIConfig::Config* UIConfig::operator[](std::string_view ui_name) const {
    auto it = m_dict.find(ui_name);
    return it == m_dict.end() ? nullptr : &it->second;
}

}  // namespace Korvane
