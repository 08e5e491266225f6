#pragma once
#include <string>
#include <string_view>

#include "framework/base/Referenceable.h"
#include "game/flow/ProcedureBase.h"

namespace eng {
class Object;
}
namespace fw {
class EventArgs;
}

namespace Korvane {

/// Stops sounds, hides entities, unloads the loaded scenes and loads the scene-table row
/// "NextSceneId"; once it has loaded, goes to the menu (for `MenuSceneId`) or to the main
/// procedure. An id without a scene row, or a failed load, keeps it here with a message.
class ProcedureChangeScene final : public ProcedureBase {
public:
    static constexpr int MenuSceneId = 1;

    ProcedureChangeScene();

    bool UseNativeDialog() const override { return false; }
    std::string_view Name() const override { return "ProcedureChangeScene"; }

    bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::ProcedureFsm& fsm, bool isShutdown) override;

private:
    bool IsMine(const fw::UserData& userData) const { return userData && userData == m_Self; }
    void OnLoadSceneSuccess(eng::Object* sender, const fw::EventArgs& e);
    void OnLoadSceneFailure(eng::Object* sender, const fw::EventArgs& e);
    void OnLoadSceneUpdate(eng::Object* sender, const fw::EventArgs& e);
    void OnLoadSceneDependencyAsset(eng::Object* sender, const fw::EventArgs& e);

    bool m_ChangeToMenu = false;
    bool m_IsChangeSceneComplete = false;
    int m_BackgroundMusicId = 0;
    fw::UserData m_Self;
    bool m_Subscribed = false;
};

}  // namespace Korvane
