#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/Referenceable.h"
#include "game/flow/ProcedureBase.h"

namespace eng {
class Object;
}
namespace fw {
class EventArgs;
}

namespace Korvane {

/// Loads the configuration, the fifteen data tables, the dictionary and the main font, then
/// changes to the menu scene. It waits until every asset has loaded; a failed asset is logged
/// and keeps it waiting, and `HasFailed` lets the application report that instead of hanging.
class ProcedurePreload final : public ProcedureBase {
public:
    static constexpr std::string_view ConfigName = "DefaultConfig";
    static constexpr std::array<std::string_view, 15> DataTableNames = {
        "UIForm", "UISound", "Entity", "Music",  "Scene",  "Sound",      "DestructibleObjectSound", "Chariot",
        "Engine", "Weapon",  "Armor",  "Bullet", "Person", "ThreeToOne", "Chapter"};
    static constexpr std::string_view DictionaryName = "Default";
    static constexpr std::string_view FontName = "MainFont";

    ProcedurePreload();

    bool UseNativeDialog() const override { return true; }
    std::string_view Name() const override { return "ProcedurePreload"; }

    /// True once every load has answered and at least one failed: preloading cannot finish.
    bool HasFailed() const;
    /// The error line of each failed load, in the order they failed.
    const std::vector<std::string>& Failures() const { return m_Failures; }
    /// Loads started and not yet answered.
    int PendingCount() const;

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::ProcedureFsm& fsm, bool isShutdown) override;

private:
    void PreloadResources();
    void LoadConfig(std::string_view configName);
    void LoadDataTable(std::string_view dataTableName);
    void LoadDictionary(std::string_view dictionaryName);
    void LoadFont(std::string_view fontName);
    void Answer(const std::string& key, bool success, std::string failure = {});
    bool IsMine(const fw::UserData& userData) const { return userData && userData == m_Self; }

    void OnLoadConfigSuccess(eng::Object* sender, const fw::EventArgs& e);
    void OnLoadConfigFailure(eng::Object* sender, const fw::EventArgs& e);
    void OnLoadDataTableSuccess(eng::Object* sender, const fw::EventArgs& e);
    void OnLoadDataTableFailure(eng::Object* sender, const fw::EventArgs& e);
    void OnLoadDictionarySuccess(eng::Object* sender, const fw::EventArgs& e);
    void OnLoadDictionaryFailure(eng::Object* sender, const fw::EventArgs& e);

    /// Asset name (for the font: "Font.{name}") -> loaded yet.
    std::map<std::string, bool> m_LoadedFlag;
    std::map<std::string, bool> m_Answered;
    std::vector<std::string> m_Failures;
    /// The user data of this procedure's loads: events carrying it are this procedure's.
    fw::UserData m_Self;
    bool m_Subscribed = false;
};

}  // namespace Korvane
