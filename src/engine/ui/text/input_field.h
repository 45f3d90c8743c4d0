#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/ui/controls/selectable.h"

class Text;

/// One line of text that the player edits while it has the focus. A text too long for the label
/// scrolls to keep the caret in view.
///
/// Template fields: `label`, `placeholder`, `text`, `limit`, `password`, `digitsOnly`.
class InputField : public Selectable {
public:
    /// Given the text, the caret's position and a typed character, returns the character to insert,
    /// or 0 for none.
    using Validator = Delegate<char32_t(const std::string&, int, char32_t)>;

    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnRectChanged() override { stale = true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnFocused() override;
    void OnFocusLost() override;

    const std::string& GetText() const { return content; }
    /// Cut to the limit, but not validated. Reports only a change.
    void SetText(std::string_view value);

    bool IsPassword() const { return password; }
    void SetPassword(bool value);

    Ref<Text> label;
    Ref<Text> placeholder;   // shown while the text is empty
    int characterLimit = 0;  // 0: none
    bool digitsOnly = false;
    Validator validator;

    Event<const std::string&> onValueChanged{this};
    /// On Enter or on losing the focus, and so before the click that takes the focus away.
    Event<const std::string&> onEndEdit{this};

private:
    void Type(std::string_view typed);
    void Press(Key key);
    /// Replaces `count` characters from `start`, and leaves the caret after the new ones.
    void Replace(int start, int count, std::u32string_view characters);
    void Store(std::string value, int newCaret);

    void Show();
    void ScrollToCaret(std::u32string_view all);
    void ShowCaret();
    /// Where the caret stands before the label's character `index`, in the label's space.
    float CaretX(int index) const;

    std::string content;
    bool password = false;
    bool editing = false;
    bool stale = false;  // the label's room has changed
    int caret = 0;
    int firstShown = 0;
    float blinkStart = 0;
    Ref<Graphic> caretMark;
};
