/*
 * Polls the current procedure after each frame until a preload reports failure, then latches that
 * result and copies its failure lines. What follows depends on the stop flag at that moment:
 * either the engine is asked to quit and the lines are left for the caller to read, or they go to
 * stderr and onto a panel built from engine UI objects. The latch makes the reaction happen once.
 */
#include "app/PreloadWatch.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedurePreload.h"

namespace korvane_app {

namespace {

// A full-screen panel over the loading screen listing why the game cannot start.
void ShowFailuresOnScreen(const std::vector<std::string>& failures) {
    eng::GameObject* root = eng::GameObject::Create("PreloadFailure");
    if (!root) return;
    root->SetLayer(5);
    root->AddComponent<eng::RectTransform>();
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = 32000;  // above every window layer
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->referenceResolution = {1080.f, 1920.f};

    eng::GameObject* panel = eng::GameObject::Create("Panel", &root->GetTransform());
    panel->SetLayer(5);
    auto* panelRect = panel->AddComponent<eng::RectTransform>();
    panelRect->SetAnchorMin({0.f, 0.f});
    panelRect->SetAnchorMax({1.f, 1.f});
    panelRect->SetSizeDelta({0.f, 0.f});
    panel->AddComponent<eng::Image>()->SetColor({0.08f, 0.05f, 0.07f, 0.94f});

    std::string message = "The game cannot start: its content failed to load.\n\n";
    for (const std::string& line : failures) message += fmt::format("{}\n", line);
    eng::GameObject* label = eng::GameObject::Create("Message", &panel->GetTransform());
    label->SetLayer(5);
    auto* labelRect = label->AddComponent<eng::RectTransform>();
    labelRect->SetAnchorMin({0.f, 0.f});
    labelRect->SetAnchorMax({1.f, 1.f});
    // Stretched anchors make the size delta an offset from the panel's size, so a panel of 1080 by
    // 1920 leaves the text 960 by 1680.
    labelRect->SetSizeDelta({-120.f, -240.f});
    auto* text = label->AddComponent<eng::Text>();
    text->SetFontSize(40);
    text->SetAlignment(eng::RectAlignment::MiddleCenter);
    text->SetColor({1.f, 0.78f, 0.72f, 1.f});
    text->SetText(message);
}

}  // namespace

void PreloadWatch::EndFrame(eng::World&) {
    if (m_failed || !Korvane::GameEntry::Procedure()) return;
    // The cast gives null while another procedure, or none, is current, and the watch then tries
    // again after the next frame.
    const auto* preload = dynamic_cast<const Korvane::ProcedurePreload*>(Korvane::GameEntry::Procedure()->CurrentProcedure());
    if (!preload || !preload->HasFailed()) return;
    m_failed = true;
    // Copied, so the lines stay readable through Failures() whatever the procedure does later.
    m_failures = preload->Failures();
    if (m_stopOnFailure) {
        m_engine.RequestQuit();
        return;
    }
    std::fputs("korvane: preloading failed and the game cannot go on:\n", stderr);
    for (const std::string& line : m_failures) std::fprintf(stderr, "  %s\n", line.c_str());
    ShowFailuresOnScreen(m_failures);
}

}  // namespace korvane_app
