/*
 * Turns mark-up with `url` and `msg` links into text with colour tags, and makes those links
 * pressable. UpdateContent finds the links, records for each its place in the shown text, and
 * hands the converted string to the base Text. When the mesh is built, UpdateRects turns those
 * places into rectangles, which PickLink tests touches against and UpdateUnderlines draws bars
 * under at the end of the frame. A press, drag and release share `_pointDown`, `_focused` and two
 * variants of the shown string, which differ in one colour code. UnderLine is separate and
 * underlines a plain label with a row of underscores.
 */
#include "ui/widgets/text/hyper_text.h"

#include <fmt/format.h>
#include <re2/re2.h>

#include <array>
#include <charconv>
#include <limits>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/device/device.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(HyperText);
REGISTER_COMPONENT(UnderLine);

namespace {

constexpr int kColorTagLength = 17;  // "<color=#RRGGBBAA>"
constexpr int kCodeStart = 7;        // of the colour code in that tag
constexpr int kCodeLength = 9;       // "#RRGGBBAA"
// 17 for the opening tag and 8 for "</color>".
constexpr int kDisplayFrame = 25;    // the display form without its visible text
constexpr float kPressedShade = 0.7f;
constexpr float kUnderlineDrop = 3;
constexpr float kUnderlineThickness = 2;

/// One link as the pattern found it, by byte offsets into the mark-up.
struct LinkMatch {
    size_t start = 0;
    size_t end = 0;
    std::string key;
    std::string value;
    std::string colorText;
    std::string shown;
};

/// The link pattern: an opening tag of a kind, an optional colour clause, the visible text and the
/// closing tag of the same kind, all on one line. The colour clause ends at its own tag's ">", so
/// that a later link on the line keeps its text. Each kind has a pattern of its own, since the
/// closing tag must repeat the kind and the pattern library has no back-references; the scan takes
/// whichever begins first, as one pattern naming the kind twice would.
class LinkPattern {
public:
    // Merges the matches of both kinds into one list in text order, with no overlaps. Each round
    // takes the match that begins first and goes on from its end. The other kind's match is kept
    // for the next round unless it begins before that end, in which case it is searched for again.
    std::vector<LinkMatch> FindAll(std::string_view source) const {
        std::vector<LinkMatch> found;
        std::array<std::optional<LinkMatch>, 2> next;
        size_t from = 0;
        while (true) {
            int earliest = -1;
            for (int kind = 0; kind < 2; ++kind) {
                if (!next[kind] || next[kind]->start < from) next[kind] = Find(kind, source, from);
                if (next[kind] && (earliest < 0 || next[kind]->start < next[earliest]->start)) {
                    earliest = kind;
                }
            }
            if (earliest < 0) return found;
            from = next[earliest]->end;
            // The taken slot is emptied, so the next round searches that kind afresh.
            found.push_back(*std::exchange(next[earliest], std::nullopt));
        }
    }

private:
    static constexpr std::array<const char*, 2> kKinds = {"url", "msg"};

    std::optional<LinkMatch> Find(int kind, std::string_view source, size_t from) const {
        std::array<re2::StringPiece, 5> groups;
        // The whole source is passed with a start position, not a cut-off tail, so the group
        // pointers give offsets from the beginning of the mark-up.
        const re2::StringPiece text(source.data(), source.size());
        if (from > source.size() ||
            !patterns[kind]->Match(text, from, source.size(), RE2::UNANCHORED, groups.data(), 5)) {
            return std::nullopt;
        }
        return LinkMatch{
            .start = static_cast<size_t>(groups[0].data() - source.data()),
            .end = static_cast<size_t>(groups[0].data() - source.data()) + groups[0].size(),
            .key = kKinds[kind],
            .value = std::string(groups[2]),
            .colorText = std::string(groups[3]),
            .shown = std::string(groups[4]),
        };
    }

    // Group 1 is the kind, 2 the value, 3 the colour and 4 the visible text. The value is matched
    // lazily, so it ends before the blanks that lead to a colour clause: `<url=a
    // color=#3399FF>rules</url>` gives "a", "#3399FF" and "rules". Without a clause, group 3 is
    // empty.
    static std::unique_ptr<RE2> Compile(std::string_view kind) {
        return std::make_unique<RE2>(
            fmt::format(R"(<\s*({0})\s*=(.+?)\s*(?:color=([^>\n]+))*>(.*?)<\s*/{0}\s*>)", kind));
    }

    std::array<std::unique_ptr<RE2>, 2> patterns = {Compile(kKinds[0]), Compile(kKinds[1])};
};

// Compiled once, at first use, because building an RE2 costs far more than matching with it.
const LinkPattern& s_Regex() {
    static const LinkPattern pattern;
    return pattern;
}

// Needs two characters from `at` on. The parser stops quietly at the first character that is no
// digit, so the end is compared too: "3G" reads as 3 but is refused.
std::optional<unsigned> HexPair(std::string_view digits, size_t at) {
    unsigned value = 0;
    const char* first = digits.data() + at;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    if (error != std::errc() || end != first + 2) return std::nullopt;
    return value;
}

/// Empty for digits that are no hexadecimal number.
std::optional<Color> ParseColor(std::string_view text, Color fallback) {
    text = text::TrimView(text);
    while (text.starts_with('#')) text.remove_prefix(1);
    // Too short for a colour, which includes a link with no colour clause, so the fallback
    // applies. "red" ends here, while "yellow" has six letters, goes on to the digits and fails
    // there.
    if (text.size() < 6) return fallback;
    Color color = Color::White();
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    // Six or seven digits set red, green and blue, and alpha keeps the 1 of white; from eight
    // digits on, alpha is read as well.
    const size_t count = text.size() >= 8 ? 4 : 3;
    for (size_t channel = 0; channel < count; ++channel) {
        const std::optional<unsigned> value = HexPair(text, channel * 2);
        if (!value) return std::nullopt;
        *channels[channel] = static_cast<float>(*value) / 255.f;
    }
    return color;
}

// Gives nine characters for channels from 0 to 1. OnPointerDown relies on that fixed width when it
// writes one code over another.
std::string ColorCode(Color color) {
    const auto byte = [](float channel) { return num::ToInt(channel * 255.f); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b),
                       byte(color.a));
}

Color Shaded(Color color) {
    return {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a};
}

}  // namespace

void HyperText::Describe(Fields& fields) {
    Text::Describe(fields);
    fields("Highlight", Highlight)("Border", Border)("Underline", Underline)("Scroll", Scroll);
    // OnCreated takes the base text for mark-up when `_hasText` is false. A clone has to carry
    // both fields, or it could not rebuild its links.
    fields.Cloned(_text).Cloned(_hasText);
}

void HyperText::OnCreated() {
    Text::OnCreated();
    // A template gives the mark-up as the text to show; a clone brings its own.
    if (!_hasText) _text = Text::GetText();
    _hasText = true;
    UpdateContent();
}

void HyperText::SetText(std::string value) {
    _text = std::move(value);
    _hasText = true;
    UpdateContent();
}

// Results are gathered in locals and stored after the last link has been read, so a bad colour
// leaves the old links and shown text in place. `_text` is set by the callers beforehand and holds
// the new mark-up either way.
bool HyperText::UpdateContent() {
    std::vector<HyperTextInfo> links;
    std::string working = _text;
    int shrink = 0;
    for (const LinkMatch& match : s_Regex().FindAll(_text)) {
        const std::optional<Color> color = ParseColor(match.colorText, Highlight);
        if (!color) {
            logging::Error("HyperText :: UpdateContent : bad colour \"{}\" in \"{}\"",
                           match.colorText, _text);
            return false;
        }
        // The match gives bytes, while positions in the shown text count characters, hence the
        // conversion. `shrink` is how many characters the links before this one have lost, and it
        // is negative when they have grown.
        const int start = text::Length(std::string_view(_text).substr(0, match.start)) - shrink;
        const int shownLength = text::Length(match.shown);
        links.push_back({.key = match.key,
                         .value = match.value,
                         .color = *color,
                         .startIndex = start,
                         .index = start + kColorTagLength,
                         .length = shownLength});
        const std::string whole = _text.substr(match.start, match.end - match.start);
        working = text::Replace(
            working, whole, fmt::format("<color={0}>{1}</color>", ColorCode(*color), match.shown));
        // For "See <url=a>rules</url>" the link starts at 4 and is 18 characters long, 5 of them
        // visible. It is shown with 5 + 25 = 30, so `shrink` becomes 18 - 5 - 25 = -12 and a later
        // link moves 12 characters to the right.
        shrink += text::Length(whole) - shownLength - kDisplayFrame;
    }
    _infoList = std::move(links);
    // The old index may point at another link in the new list. The copy in `_pointDown` stays, so
    // a release can still deliver the value that was pressed.
    _pointDownIndex = -1;
    _originalText = working;
    Text::SetText(std::move(working));
    return true;
}

void HyperText::BuildMesh(UiMesh& mesh) {
    // The base build comes first, since the rectangles are read from the layout.
    Text::BuildMesh(mesh);
    UpdateRects();
    _underlinesDue = true;
}

void HyperText::UpdateRects() {
    // The layout has an entry for every character of the shown text, tags and blanks included,
    // so it stands in for the glyph quads; what is not drawn has no ink.
    const std::vector<PlacedCharacter>& characters = Layout().characters;
    // Joins the drawn characters of a link into one rectangle a line. A character that overlaps
    // the open rectangle in height, or touches it, belongs to the same line and widens it;
    // otherwise the rectangle is closed and a new one begins.
    for (HyperTextInfo& link : _infoList) {
        link.rectList.clear();
        std::optional<Rect> open;
        // The layout may hold fewer characters than the link expects, so the range is cut at its
        // end.
        const int last = std::min<int>(link.index + link.length, characters.size());
        for (int p = link.index; p < last; ++p) {
            const PlacedCharacter& character = characters[p];
            if (!character.IsDrawn() || character.ink.height == 0) continue;
            const Rect& ink = character.ink;
            if (!open) {
                open = ink;
            } else if (ink.y <= open->Max().y && ink.Max().y >= open->y) {
                const Vec2 low = {open->x, std::min(open->y, ink.y)};
                const Vec2 high = {std::max(open->Max().x, ink.Max().x),
                                   std::max(open->Max().y, ink.Max().y)};
                open = Rect::FromCorners(low, high);
            } else {
                link.rectList.push_back(*open);
                open = ink;
            }
        }
        if (open) link.rectList.push_back(*open);
    }
}

void HyperText::OnFrameEnd() {
    // Brings the link rectangles up to date here rather than when the text is next drawn, so
    // that the underlines are there at its first drawing; a rebuild while drawing, after a
    // layout has changed the text's rectangle, has its underlines at the end of the next frame.
    GetMesh();
    // Clearing the flag here means one update for each mesh build, not one a frame.
    if (std::exchange(_underlinesDue, false)) UpdateUnderlines();
}

void HyperText::UpdateUnderlines() {
    if (!Underline) {
        DestroyUnderlines(0);
        return;
    }
    // Images from earlier updates are reused in order. New ones are made when they run out, and
    // those left over at the end are destroyed.
    size_t used = 0;
    for (size_t at = 0; at < _infoList.size(); ++at) {
        const HyperTextInfo& link = _infoList[at];
        const bool shownPressed = _focused && static_cast<int>(at) == _pointDownIndex;
        for (const Rect& rect : link.rectList) {
            if (rect.width <= 0) continue;
            if (used == _imageList.size()) {
                const Ref<SceneObject> line = SceneObject::Create("underline", Node());
                const Ref<Image> image = line->AddComponent<Image>();
                // The bar must not take the presses meant for the text.
                image->takesHits = false;
                _imageList.push_back(image);
            }
            const Ref<Image>& image = _imageList[used++];
            image->SetColor(shownPressed ? Shaded(link.color) : link.color);
            UiRect& area = image->Area();
            area.SetPivot({0, 0});
            area.SetSize({rect.width, kUnderlineThickness});
            // With the pivot at the lower left corner, letters whose ink begins at y = 10 get a
            // bar from 7 to 9, which leaves a gap of 1.
            image->Node()->SetLocalPosition({rect.x, rect.y - kUnderlineDrop, 0});
        }
    }
    DestroyUnderlines(used);
}

void HyperText::DestroyUnderlines(size_t from) {
    for (size_t at = from; at < _imageList.size(); ++at) {
        if (_imageList[at]) _imageList[at]->Node()->Destroy();
    }
    if (from < _imageList.size()) _imageList.resize(from);
}

void HyperText::OnDestroyed() {
    DestroyUnderlines(0);
    Text::OnDestroyed();
}

// Goes straight to the base class. HyperText's own SetText would take the shown string for mark-up
// and throw the links away.
void HyperText::Show(const std::string& shown) {
    Text::SetText(shown);
}

// Returns early when nothing changes, so a drag does not set the text again at each event.
// `_highlightText` is filled by OnPointerDown, so `true` needs an earlier press on a link.
void HyperText::SetFocus(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    Show(focused ? _highlightText : _originalText);
}

// Adds the gaps across and up to the nearest rectangle, each of which must be below `Border`. With
// a border of 10, a point 4 to the right and 3 above is at 7, while one 10 to the right is out of
// reach. The largest float stands for out of reach.
float HyperText::Distance(const HyperTextInfo& link, Vec2 point) const {
    const auto gap = [](float at, float low, float high) {
        return at >= low && at <= high ? 0.f : std::min(std::abs(at - low), std::abs(at - high));
    };
    float nearest = std::numeric_limits<float>::max();
    for (const Rect& rect : link.rectList) {
        const float across = gap(point.x, rect.x, rect.Max().x);
        const float up = gap(point.y, rect.y, rect.Max().y);
        if (across < Border && up < Border) nearest = std::min(nearest, across + up);
    }
    return nearest;
}

bool HyperText::Reaches(const HyperTextInfo& link, Vec2 screenPoint) const {
    return Distance(link, Area().ScreenToLocal(screenPoint)) < std::numeric_limits<float>::max();
}

int HyperText::PickLink(Vec2 screenPoint) const {
    const Vec2 point = Area().ScreenToLocal(screenPoint);
    int picked = -1;
    float nearest = std::numeric_limits<float>::max();
    for (size_t at = 0; at < _infoList.size(); ++at) {
        // The comparison is strict, so of two links equally near the earlier one wins.
        const float distance = Distance(_infoList[at], point);
        if (distance < nearest) {
            nearest = distance;
            picked = static_cast<int>(at);
        }
    }
    return picked;
}

void HyperText::OnPointerDown(const PointerEvent& event) {
    // A press may come before the last one was released. Its darkened text is put back first, and
    // the state is cleared so that a press beside the links leaves nothing held.
    if (_pointDown && _focused) Show(_originalText);
    _pointDown.reset();
    _pointDownIndex = -1;
    _focused = false;

    const int picked = PickLink(event.position);
    if (picked < 0) return;
    _pointDown = _infoList[picked];
    _pointDownIndex = picked;
    const std::string code = ColorCode(Shaded(_pointDown->color));
    // A tag starting at 4 has its code at 11, after the seven characters of "<color=". The new
    // code is as long as the old one, so the recorded positions of the links stay valid.
    const int at = _pointDown->startIndex + kCodeStart;
    _highlightText =
        text::Left(_originalText, at) + code + text::Substring(_originalText, at + kCodeLength);
    Show(_highlightText);
    // Set after the text is shown, yet still in time for the underlines, which take their colour
    // at the end of the frame.
    _focused = true;
}

void HyperText::OnDrag(const PointerEvent& event) {
    // Sliding off the pressed link lifts the shade and sliding back restores it. The release acts
    // on the link only while it is shaded.
    if (_pointDown) SetFocus(Reaches(*_pointDown, event.position));
    if (Scroll) Scroll->OnDrag(event);
}

void HyperText::OnBeginDrag(const PointerEvent& event) {
    if (Scroll) Scroll->OnBeginDrag(event);
}

void HyperText::OnEndDrag(const PointerEvent& event) {
    if (Scroll) Scroll->OnEndDrag(event);
}

void HyperText::OnPointerUp(const PointerEvent&) {
    // Taken out before the callbacks run, so one that sets a new text finds no press pending.
    const std::optional<HyperTextInfo> released = std::exchange(_pointDown, std::nullopt);
    _pointDownIndex = -1;
    if (released && _focused) {
        if (released->key == "url") {
            if (NotifyUrl) {
                NotifyUrl(released->value);
            } else {
                Device::Instance().OpenAddress(released->value);
            }
        } else if (NotifyMsg) {
            NotifyMsg(released->value);
        }
        // Read after the callbacks: if one of them has set a new text, `_originalText` is already
        // that text and it stays.
        Show(_originalText);
    }
    _focused = false;
}

void UnderLine::OnStarted() {
    const Ref<SceneObject> child = Node()->Find("Text");
    linkText = child ? child->GetComponent<Text>() : nullptr;
    CreateLink(linkText);
}

// Adds one more "Underline" clone at each call, so it should run once a label. Cloning the label
// gives the underscores its text style, which the comparison of widths depends on.
void UnderLine::CreateLink(const Ref<Text>& text) {
    if (!text) return;
    const Ref<SceneObject> clone = text->Node()->Instantiate(text->Node());
    clone->SetName("Underline");
    UiRect& area = *UiRect::Of(clone);
    area.SetAnchors({0, 0}, {1, 1});
    area.SetOffsets({0, 0}, {0, 0});
    area.SetAnchoredPosition({0, 0});
    const Ref<Text> line = clone->GetComponent<Text>();
    line->SetText("_");
    // The width of a single underscore is measured first. A label 84 wide with underscores of 10
    // gives 8.4 and so 8 of them; a half goes to the even number, so 8.5 gives 8 as well. At least
    // one always remains.
    const int count =
        num::ToInt(num::RoundHalfEven(text->PreferredWidth() / line->PreferredWidth()));
    if (count > 1) line->SetText(std::string(count, '_'));
}
