#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "framework/base/FrameworkComponent.h"
#include "game/core/BuildInfo.h"

namespace eng {
class Reflector;
}  // namespace eng

namespace Korvane {

/// Data built into the application: the build information and the default dictionary, both
/// text assets assigned on the launch scene's root. The launch procedure calls
/// `InitBuildInfo` and `InitDefaultDictionary`; problems are warnings and the game goes on
/// with an empty record or without the dictionary.
class BuiltinDataComponent final : public fw::FrameworkComponent {
public:
    eng::Ref<eng::TextAsset> m_BuildInfoTextAsset;
    eng::Ref<eng::TextAsset> m_DefaultDictionaryTextAsset;
    /// Used only by the updatable-resources flow, which this build never takes.
    eng::Ref<eng::Template> m_UpdateResourceFormTemplate;
    /// `BuildInfo.Url()` once the build info is read.
    std::string Url;

    static void Reflect(eng::Reflector& r);

    /// Parses the build-info asset; forces `IsEditor` off and sets `Url`.
    void InitBuildInfo();
    /// Hands the default dictionary to the localization manager.
    void InitDefaultDictionary();

    const BuildInfo& GetBuildInfo() const { return m_BuildInfo; }
    eng::Template* UpdateResourceFormTemplate() const { return m_UpdateResourceFormTemplate.Get(); }

private:
    BuildInfo m_BuildInfo;
};

}  // namespace Korvane
