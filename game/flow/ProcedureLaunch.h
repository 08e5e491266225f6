#pragma once
#include <string_view>

#include "framework/base/Language.h"
#include "game/flow/ProcedureBase.h"

namespace Korvane {

/// First procedure: build info, language, resource variant, sound settings and the default
/// dictionary; then the splash.
class ProcedureLaunch final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    std::string_view Name() const override { return "ProcedureLaunch"; }

    /// The four languages the game's texts exist in.
    static bool IsSupportedLanguage(fw::Language language);
    /// The resource variant of a language ("zh-cn", "zh-tw", "en-us", "ko-kr"; "zh-cn" else).
    static std::string_view VariantOf(fw::Language language);

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    static void InitLanguageSettings();
    static void InitCurrentVariant();
    static void InitSoundSettings();
};

}  // namespace Korvane
