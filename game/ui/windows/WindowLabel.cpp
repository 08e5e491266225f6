/*
 * Rewrites the window labels after a language change, using the dictionary key stored on each
 * label's node. Labels are first gathered from the scene roots, then updated one by one.
 */
#include "game/ui/windows/WindowLabel.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/core/GameEntry.h"

namespace Korvane {

void WindowLabel::RelabelAll(eng::World& world) {
    const fw::LocalizationComponent* localization = GameEntry::Localization();
    if (!localization) return;
    std::vector<WindowLabel*> labels;
    for (const auto& scene : world.Scenes())
        for (eng::GameObject* root : scene->Roots()) root->GetComponentsInChildren<WindowLabel>(labels, true);
    for (WindowLabel* label : labels) {
        if (!localization->HasRawString(label->key)) continue;
        // Writes to the engine text directly, so no UIText wrapper is needed; a node without a
        // text component is passed over.
        if (auto* text = label->GetGameObject().GetComponent<eng::Text>()) text->SetText(localization->GetRawString(label->key));
    }
}

void RegisterWindowLabelComponents(eng::ComponentRegistry& registry) { registry.Register<WindowLabel>("WindowLabel"); }

}  // namespace Korvane
