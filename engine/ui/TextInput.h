#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Text;

/// An editable single-line text. A click focuses it (it becomes the event system's selected
/// object); while focused it takes the keyboard of the engine input each frame: letters (shift
/// for capitals), digits, space, Backspace (removes the last character), Return (submits and
/// unfocuses), Escape (unfocuses). Drivers with real text input (IME) call `InsertText`.
/// `textComponent` shows the text, `placeholder` is shown while the text is empty.
class TextInput : public Selectable {
public:
    static void Reflect(Reflector& r);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    /// [Limit: 0 = unlimited] Code points kept.
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return m_text; }
    /// Sets the text (cut to the limit); raises `onValueChanged` when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    /// Appends typed text at the end (while focused or not).
    void InsertText(std::string_view text);

    bool IsFocused() const;
    void Focus();
    void Unfocus();

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;
    void Update() override;

private:
    void SetTextString(std::string text) { SetTextWithoutNotify(text); }
    void Assign(std::string_view text, bool notify);
    void UpdateVisuals();
    std::string m_text;
    std::string m_scratch;
    bool m_focused = false;
};

}  // namespace eng
