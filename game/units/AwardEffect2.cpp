#include "game/units/AwardEffect2.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/WorldText.h"
#include "fmt/format.h"
#include "game/units/EffectData.h"

namespace Korvane {

void AwardEffect2::Reflect(eng::Reflector& r) { r.Field("text", &AwardEffect2::text); }

void AwardEffect2::Awake() {
    if (!text) text = GetGameObject().GetComponentInChildren<eng::WorldText>(true);
}

namespace {

// The extra data as text: a string as it is, a number in its default decimal form.
std::string ExtraText(const std::any& extra) {
    if (const auto* s = std::any_cast<std::string>(&extra)) return *s;
    if (const auto* s = std::any_cast<const char*>(&extra)) return *s ? *s : "";
    if (const auto* i = std::any_cast<int>(&extra)) return std::to_string(*i);
    if (const auto* f = std::any_cast<float>(&extra)) return fmt::format("{}", *f);
    return {};
}

}  // namespace

void AwardEffect2::OnActive(Effect& /*entity*/, EffectData& data) {
    data.SetKeepTime(KeepSeconds);
    if (eng::WorldText* mesh = text.Get()) mesh->text = ExtraText(data.ExtraData);
}

}  // namespace Korvane
