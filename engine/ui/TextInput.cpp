/*
 * Edits a string from polled key presses and mirrors it into a Text and a placeholder. Every text
 * change goes through Assign, which applies the limit, refreshes the visuals and then raises the
 * change event if asked. Focus is a local flag combined with the EventSystem's selection, and
 * Update ends the edit once either one no longer holds.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace eng {

void TextInput::Reflect(Reflector& r) {
    // The text property uses SetTextString, so a reflected write does not raise onValueChanged.
    r.Base<Selectable>()
        .Field("textComponent", &TextInput::textComponent)
        .Field("placeholder", &TextInput::placeholder)
        .Field("characterLimit", &TextInput::characterLimit)
        .Property("text", &TextInput::GetText, &TextInput::SetTextString)
        .EventField("onValueChanged", &TextInput::onValueChanged)
        .EventField("onSubmit", &TextInput::onSubmit)
        .EventField("onEndEdit", &TextInput::onEndEdit);
}

void TextInput::Assign(std::string_view text, bool notify) {
    // Copying first matters because `text` may be a view into m_text, as it is for Backspace in
    // Update.
    m_scratch.assign(text);
    if (characterLimit > 0 && utf8::Count(m_scratch) > static_cast<std::size_t>(characterLimit)) {
        // Walks whole code points to find the byte length to keep, so no UTF-8 sequence is split.
        // With a limit of 2, "aéz" stops at byte 3 and keeps "aé".
        std::size_t i = 0;
        for (int n = 0; n < characterLimit; ++n) utf8::Next(m_scratch, i);
        m_scratch.resize(i);
    }
    // Compared after the cut, so typing into a full field changes nothing and raises no event.
    if (m_scratch == m_text) return;
    m_text.swap(m_scratch);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_text);
}

void TextInput::SetText(std::string_view text) { Assign(text, true); }
void TextInput::SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

void TextInput::InsertText(std::string_view text) {
    std::string joined = m_text;
    joined.append(text);
    SetText(joined);
}

void TextInput::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void TextInput::UpdateVisuals() {
    if (Text* t = textComponent.Get()) t->SetText(m_text);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(m_text.empty());
}

// Selecting another object takes focus away at once, even before Update clears the flag. Without
// an EventSystem the flag alone decides.
bool TextInput::IsFocused() const {
    const EventSystem* events = EventSystem::Current();
    return m_focused && (!events || events->GetSelected() == &GetGameObject());
}

void TextInput::Focus() {
    if (!IsInteractable()) return;
    m_focused = true;
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&GetGameObject());
}

void TextInput::Unfocus() {
    if (!m_focused) return;
    // Cleared before any outside call, so a handler that calls Unfocus again returns early and
    // onEndEdit fires once per edit.
    m_focused = false;
    if (EventSystem* events = EventSystem::Current(); events && events->GetSelected() == &GetGameObject())
        events->SetSelected(nullptr);
    onEndEdit.Invoke(m_text);
}

std::uint16_t TextInput::HandledPointerEvents() const { return Selectable::HandledPointerEvents() | PointerEventKind::Click; }

void TextInput::OnPointerClick(PointerEventData&) { Focus(); }

void TextInput::Update() {
    if (!m_focused) return;
    // Losing the selection or becoming non-interactable ends the edit here, and that frame's keys
    // are ignored.
    if (!IsFocused() || !IsInteractable()) {
        Unfocus();
        return;
    }
    const InputState& in = Input::State();
    const bool shift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
    std::string typed;
    // The arithmetic relies on the letter keys being consecutive in Key. Several keys pressed in
    // one frame are added in alphabetical order, not in the order pressed.
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k)
        if (in.GetKeyDown(static_cast<Key>(k)))
            typed.push_back(static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(Key::A))));
    for (int k = static_cast<int>(Key::Num0); k <= static_cast<int>(Key::Num9); ++k)
        if (in.GetKeyDown(static_cast<Key>(k))) typed.push_back(static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
    if (in.GetKeyDown(Key::Space)) typed.push_back(' ');
    // One insertion for the whole frame means at most one change event for typed keys. Backspace
    // comes afterwards and so removes the last character just typed.
    if (!typed.empty()) InsertText(typed);
    if (in.GetKeyDown(Key::Backspace) && !m_text.empty()) SetText(std::string_view(m_text).substr(0, utf8::DropLast(m_text)));
    if (in.GetKeyDown(Key::Return)) {
        // Submitting raises onSubmit first and then onEndEdit through Unfocus. Escape raises only
        // onEndEdit and keeps the edited text.
        onSubmit.Invoke(m_text);
        Unfocus();
    } else if (in.GetKeyDown(Key::Escape)) {
        Unfocus();
    }
}

}  // namespace eng
