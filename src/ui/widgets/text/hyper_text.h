#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/text/text.h"

class Image;
class ScrollView;

/// A text whose `<url=…>` and `<msg=…>` links show in their own colour, darken while pressed, and
/// on release open an address or hand a message on. A drag that starts on the text goes on to
/// `Scroll`, so that a long text in a scroll view still scrolls.
///
///     See the <url=https://example.org color=#3399FF>rules</url> or <msg=help>ask</msg>.
///
/// Template fields: those of `Text`, where `text` is the mark-up, and `Highlight`, `Border`,
/// `Underline`, `Scroll`.
class HyperText : public Text, public PressHandler, public DragHandler {
public:
    /// One link of the shown text. Positions count characters of the shown text.
    struct HyperTextInfo {
        std::string key;  // "url" or "msg"
        std::string value;
        Color color;
        int startIndex = 0;  // of its colour tag
        int index = 0;       // of its first visible character: always `startIndex` + 17
        int length = 0;
        /// One a line that it covers, in the text's own space; rebuilt with the mesh.
        std::vector<Rect> rectList;
    };

    HyperText() { takesHits = true; }

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrameEnd() override;
    void OnDestroyed() override;

    /// The mark-up, not what is shown.
    const std::string& GetText() const override { return _text; }
    /// Converts at once. A colour that is no hexadecimal number leaves the shown text as it was.
    void SetText(std::string value) override;
    /// Shows the pressed link darkened, or every link in its colour.
    void SetFocus(bool focused);

    const std::vector<HyperTextInfo>& Links() const { return _infoList; }
    const std::string& ShownText() const { return Text::GetText(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// Hears the value of a released "msg" link.
    Delegate<void(const std::string&)> NotifyMsg;
    /// Hears the address of a released "url" link; without it the browser opens the address.
    Delegate<void(const std::string&)> NotifyUrl;
    /// For links whose mark-up gives no usable colour.
    Color Highlight = Color::White();
    /// How far from a link's letters a tap still reaches it, in the text's units.
    float Border = 10;
    bool Underline = true;
    Ref<ScrollView> Scroll;

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    /// False, with nothing changed, for a colour that cannot be read.
    bool UpdateContent();
    void UpdateRects();
    void UpdateUnderlines();
    void DestroyUnderlines(size_t from);
    /// The index of the nearest link within reach of a screen point, or -1.
    int PickLink(Vec2 screenPoint) const;
    float Distance(const HyperTextInfo& link, Vec2 localPoint) const;
    bool Reaches(const HyperTextInfo& link, Vec2 screenPoint) const;
    void Show(const std::string& shown);

    std::string _text;
    bool _hasText = false;  // `_text` was set, by a template's conversion or a clone
    std::vector<HyperTextInfo> _infoList;
    std::vector<Ref<Image>> _imageList;
    /// A copy, since a new text may replace the list while the finger is down.
    std::optional<HyperTextInfo> _pointDown;
    int _pointDownIndex = -1;  // its place in `_infoList`, until that is rebuilt
    std::string _originalText;
    std::string _highlightText;
    bool _focused = false;
    bool _underlinesDue = false;
};

/// Underlines a whole label with a row of underscores as wide as its text.
class UnderLine : public Component {
public:
    void OnStarted() override;
    void CreateLink(const Ref<Text>& text);

    Ref<Text> linkText;  // the child "Text"
};
