/*
 * Edits a single line of text from keystrokes and shows as much of it as the label has room for.
 * While editing, OnFrame hands each keystroke to Press or Type; edits go through Replace and
 * Store, which updates content and caret, calls Show and then reports. Show measures in the
 * label's style to choose the visible run, so the label holds a slice of the content or of its
 * mask. Positions count characters, not bytes, and subtracting firstShown turns one in the content
 * into one in the label.
 */
#include "engine/ui/text/input_field.h"

#include "base/numbers.h"
#include "base/text.h"
#include "engine/loop/time.h"
#include "engine/ui/pointer/pointer_router.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(InputField);

namespace {

constexpr char32_t kMask = U'•';
constexpr float kBlinkSeconds = 1;
constexpr float kCaretWidth = 3;

float WidthOf(std::u32string_view characters, const Text& label) {
    return typeset::PreferredWidth(text::Encode(characters), label.Style());
}

}  // namespace

void InputField::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("label", label)("placeholder", placeholder)("text", content);
    fields("limit", characterLimit)("password", password)("digitsOnly", digitsOnly);
    fields.Cloned(caretMark);
}

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    Show();
}

void InputField::OnFrame() {
    if (editing) {
        for (const Keystroke& stroke : Input::Instance().Keystrokes()) {
            // Enter, or a listener, can end the editing midway, and the strokes left in this frame
            // are then not for this field.
            if (!editing) break;
            if (const Key* key = std::get_if<Key>(&stroke)) Press(*key);
            if (const auto* typed = std::get_if<std::string>(&stroke)) Type(*typed);
        }
    }
    // A resize only sets the flag, so several of them before a frame cost one update.
    if (stale) Show();
    if (editing) ShowCaret();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    // The tap that begins the editing leaves the caret at the end; later ones place it.
    const bool wasEditing = editing;
    Selectable::OnPointerDown(event);
    if (!wasEditing || !label) return;

    const float x = label->Area().ScreenToLocal(event.position).x;
    // Counts the characters whose middle lies left of the tap: one with its pen at 10 and an
    // advance of 8 is passed once x exceeds 14.
    caret = firstShown;
    for (const PlacedCharacter& shown : label->Layout().characters) {
        if (x > shown.pen.x + shown.advance / 2) ++caret;
    }
    Show();
}

void InputField::OnFocused() {
    editing = true;
    caret = text::Length(content);
    Show();
}

void InputField::OnFocusLost() {
    // The flag is cleared first, so a second call, as from OnDisabled after the focus went,
    // reports nothing.
    if (!std::exchange(editing, false)) return;
    Show();
    // Listeners get a copy, which stays as it was if they set the text.
    onEndEdit(std::string(content));
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    // The router tells only running components.
    OnFocusLost();
}

void InputField::SetText(std::string_view value) {
    std::string kept = characterLimit > 0 ? text::Left(value, characterLimit) : std::string(value);
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" is no change.
    if (kept == content) return;
    const int end = text::Length(kept);
    Store(std::move(kept), end);
}

void InputField::SetPassword(bool value) {
    password = value;
    Show();
}

void InputField::Type(std::string_view typed) {
    for (char32_t character : text::Decode(typed)) {
        // Checked again for each character, since each insertion lengthens the text; a long input
        // is cut where the limit is reached.
        if (characterLimit > 0 && text::Length(content) >= characterLimit) return;
        if (character < ' ' || (digitsOnly && (character < '0' || character > '9'))) continue;
        // The validator sees only what passed the filters above, and its answer is inserted as it
        // is.
        if (validator) character = validator(content, caret, character);
        if (character != 0) Replace(caret, 0, {&character, 1});
    }
}

void InputField::Press(Key key) {
    const int length = text::Length(content);
    switch (key) {
        case Key::Enter:
        case Key::Back: return PointerRouter::Instance().SetFocus(nullptr);
        // At the start of the text this asks for position -1, which Replace ignores.
        case Key::Backspace: return Replace(caret - 1, 1, {});
        case Key::Delete: return Replace(caret, 1, {});
        case Key::Left: caret = std::max(caret - 1, 0); break;
        case Key::Right: caret = std::min(caret + 1, length); break;
        case Key::Home: caret = 0; break;
        case Key::End: caret = length; break;
    }
    Show();
}

// Works on decoded characters, so none is split into bytes. A range that leaves the text changes
// nothing. With "abc" and the caret at 2, Backspace replaces one character from 1, leaving "ac"
// and the caret at 1.
void InputField::Replace(int start, int count, std::u32string_view characters) {
    std::u32string edited = text::Decode(content);
    if (start < 0 || start + count > CountOf(edited)) return;
    edited.replace(start, count, characters);
    Store(text::Encode(edited), start + CountOf(characters));
}

void InputField::Store(std::string value, int newCaret) {
    content = value;
    caret = newCaret;
    Show();
    // Comes last, so listeners find the text, caret and label up to date. They are given the local
    // value, which does not change if they set the text again.
    onValueChanged(value);
}

void InputField::Show() {
    stale = false;
    // Restarting the blink keeps the caret visible right after it moves or the text changes.
    blinkStart = Time::UnscaledNow();
    if (placeholder) placeholder->SetEnabled(content.empty());
    if (!label) return;

    TextStyle style = label->Style();
    // Markup, wrapping or fitting would break the match between the label's characters and the
    // content's, or the width measured for one line.
    style.rich = style.wrap = style.bestFit = false;
    label->SetStyle(style);

    std::u32string all = text::Decode(content);
    // One mark for each character, so caret positions hold for the mask as well.
    if (password) all.assign(all.size(), kMask);
    ScrollToCaret(all);
    // Characters are dropped from the end until the rest fits, down to none in a label without
    // room. firstShown is at most the caret here, or 0, so substr stays in range.
    std::u32string_view shown = std::u32string_view(all).substr(firstShown);
    while (!shown.empty() && WidthOf(shown, *label) > label->Area().Width()) shown.remove_suffix(1);
    label->SetText(text::Encode(shown));
    ShowCaret();
}

void InputField::ScrollToCaret(std::u32string_view all) {
    const auto fits = [&](int from, int to) {
        return WidthOf(all.substr(from, to - from), *label) <= label->Area().Width();
    };
    // Scrolls back to a caret left of the view, then forward until the caret fits, then back while
    // the rest of the text still fits. With room for 5 equal characters and the caret at the end
    // of 8, firstShown becomes 3; after two deletions it returns to 1, so no room stays empty.
    firstShown = editing ? std::min(firstShown, caret) : 0;
    while (editing && firstShown < caret && !fits(firstShown, caret)) ++firstShown;
    while (firstShown > 0 && fits(firstShown - 1, CountOf(all))) --firstShown;
}

void InputField::ShowCaret() {
    if (editing && label && !caretMark) {
        caretMark = SceneObject::Create("Caret", label->Node())->AddComponent<Graphic>();
        caretMark->takesHits = false;
    }
    if (!caretMark) return;
    // Unscaled time keeps the caret blinking when game time is slowed or stopped. It shows for the
    // first half of each second.
    const float phase = num::Repeat(Time::UnscaledNow() - blinkStart, kBlinkSeconds);
    caretMark->SetEnabled(editing && label && phase < kBlinkSeconds / 2);
    if (!caretMark->Enabled()) return;

    caretMark->SetColor(label->GetColor());
    caretMark->Area().SetSize({kCaretWidth, label->FontSize()});
    caretMark->Node()->SetLocalPosition(
        {CaretX(caret - firstShown), label->Layout().bounds.Center().y, 0});
}

// Past the last character it is the end of that one, and in an empty label the left edge of the
// layout's bounds.
float InputField::CaretX(int index) const {
    const TextLayout& layout = label->Layout();
    if (HasIndex(layout.characters, index)) return layout.characters[index].pen.x;
    if (layout.characters.empty()) return layout.bounds.x;
    return layout.characters.back().pen.x + layout.characters.back().advance;
}
