/*
 * Turns strings into pictures in two ways: a row of sprites, one per character, and a text with
 * sprites laid over its quad tags. Setters and events only raise a flag; the sprites are worked
 * out later, in OnFrame for the row and in OnFrameEnd for the tagged text, so many changes in one
 * frame cost one pass. The row either rebuilds its child objects or reuses a kept list of images.
 * The rolling component drives the row beside it by writing its value and flag each frame.
 */
#include "ui/widgets/framework/image_text.h"

#include <re2/re2.h>

#include <algorithm>

#include "base/numbers.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/loop/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/size_fitter.h"

namespace RoDurir::Item {

REGISTER_COMPONENT(ImageText);
REGISTER_COMPONENT(ImageTextNumScrollAni);
REGISTER_COMPONENT(GraphicText);

namespace {

/// A tag's size to the width of its picture.
constexpr float kQuadScale = 0.90527338f;
/// How far above the tag's foot the picture's middle stands, in ems.
constexpr float kQuadRise = 0.4f;

/// The dot also crosses lines. The outer group is the whole tag, for its place in the text.
const RE2& s_Regex() {
    // Compiled on the first call and then shared. The name is matched lazily, so it stops at the
    // first " size=" that fits. "<quad sprite=coin size=12.5% />" gives the name "coin" and the
    // size "12.5%".
    static const RE2 pattern(R"((?s)(<quad sprite=(.+?) size=(\d*\.?\d+%?) />))");
    return pattern;
}

/// A loaded sprite is named by its key; a tag names it by the key's last part.
std::string_view SpriteName(const Sprite& sprite) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    // "ui/icons/coin" has its last slash at 8 and gives "coin".
    const std::string_view name = sprite.Name();
    return name.substr(name.rfind('/') + 1);
}

void ResetLocalPose(SceneObject& object) {
    object.SetLocalRotation(Quat());
    object.SetLocalScale(Vec3::One());
}

}  // namespace

void ImageText::Describe(Fields& fields) {
    fields("sprites", sprites)("images", images)("useCacheImage", useCacheImage);
    fields("pattern", pattern)("value", value)("fitSelf", fitSelf);
}

// An absent value and an empty string compare as different, so going from one to the other also
// asks for a refresh.
void ImageText::SetValue(std::optional<std::string> v) {
    if (v == value) return;
    value = std::move(v);
    bRefresh = true;
}

// The pattern is decoded first, so a character of several bytes still counts as one place. With
// the pattern "0123456789", '7' is found at 7 and takes sprites[7]. A character that is not found
// gives npos, which fails the same bounds check as a pattern longer than the sprite list. For a
// character listed twice, the first place counts.
Ptr<Sprite> ImageText::GetSpriteWithChar(char32_t character) const {
    if (sprites.empty() || pattern.empty()) return nullptr;
    const std::u32string characters = text::Decode(pattern);
    const size_t at = characters.find(character);
    return at < sprites.size() ? sprites[at] : nullptr;
}

// Reorders the sprites and so changes which character each one stands for; the pattern has to
// follow the new order. Names compare as text, so "10" comes before "2". Null entries count as an
// empty name and go first.
void ImageText::sortSprites() {
    std::stable_sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) {
        return (a ? a->Name() : std::string()) < (b ? b->Name() : std::string());
    });
}

void ImageText::OnFrame() {
    if (!std::exchange(bRefresh, false)) return;
    if (useCacheImage) {
        UpdateValueInCacheImage();
        return;
    }
    // These must go at once: UpdateValue counts the children that are left and would take old
    // glyphs for children of the template.
    for (const Ref<SceneObject>& glyph : imageGO) {
        if (glyph) glyph->DestroyNow();
    }
    imageGO.clear();
    UpdateValue();
}

void ImageText::UpdateValue() {
    if (!value) return;
    const std::u32string characters = text::Decode(*value);
    // Children placed on the template are taken first.
    const int existing = Node()->ChildCount();
    imageGO.assign(characters.size(), nullptr);
    for (size_t i = 0; i < characters.size(); ++i) {
        const Ref<SceneObject> glyph = static_cast<int>(i) < existing
                                           ? Node()->Child(static_cast<int>(i))
                                           : SceneObject::Create({}, Node());
        glyph->SetName(text::Encode(characters.substr(i, 1)));
        UiRect::Of(glyph)->SetAnchoredPosition({0, 0});
        ResetLocalPose(*glyph);
        const Ref<Image> image = glyph->GetOrAddComponent<Image>();
        image->SetSprite(GetSpriteWithChar(characters[i]));
        if (image->GetSprite()) image->SetNativeSize();
        // Children taken over from the template are recorded as well, so the next rebuild destroys
        // them with the rest.
        imageGO[i] = glyph;
    }
    // Runs from the end, so that a removal does not shift the children still to be visited.
    for (int child = Node()->ChildCount() - 1; child >= static_cast<int>(characters.size());
         --child) {
        Node()->Child(child)->DestroyNow();
    }
    if (!fitSelf) FitSize();
}

// Sums the widths, the gaps between them and the padding; the height comes from the last child.
// Three glyphs 20 wide with a spacing of 2 and a horizontal padding of 10 give 60 + 4 + 10 = 74.
// An enabled size fitter has precedence.
void ImageText::FitSize() {
    const Ref<SizeFitter> fitter = Node()->GetComponent<SizeFitter>();
    if (fitter && fitter->Enabled()) return;
    const Ref<HorizontalLayout> row = Node()->GetComponent<HorizontalLayout>();
    if (!row) return;
    const int count = Node()->ChildCount();
    float width =
        row->Spacing() * static_cast<float>(count - 1) + row->Padding().Total(kHorizontal);
    float lastHeight = 0;
    for (const auto& child : Node()->Children()) {
        const UiRect& area = *UiRect::Of(child);
        width += area.Width();
        lastHeight = area.Height();
    }
    UiRect& own = *UiRect::Of(Node());
    own.SetSize({width, lastHeight + row->Padding().Total(kVertical)});
}

void ImageText::UpdateValueInCacheImage() {
    const auto hideFrom = [this](size_t from) {
        for (size_t i = from; i < images.size(); ++i) {
            if (images[i]) images[i]->Node()->SetActive(false);
        }
    };
    if (!value) {
        hideFrom(0);
        return;
    }
    const std::u32string characters = text::Decode(*value);
    // Going from "1000" to "999" hides slot 3 and leaves its image ready for a longer value.
    hideFrom(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        // One new slot per pass is enough, since i never runs more than one past the end of the
        // list.
        if (i == images.size()) {
            const std::string name = std::to_string(i + 1);
            Ref<SceneObject> made;
            if (images.empty() || !images[0]) {
                made = SceneObject::Create(name, Node());
                made->AddComponent<Image>();
            } else {
                // Copying the first glyph gives the new one the size set on the template, which
                // this mode does not touch.
                made = images[0]->Node()->Instantiate(Node());
                made->SetName(name);
            }
            images.push_back(made->GetComponent<Image>());
        }
        const Ref<Image>& image = images[i];
        if (!image) continue;
        image->SetSprite(GetSpriteWithChar(characters[i]));
        // The slot may have been hidden by a shorter value before.
        image->Node()->SetActive(true);
        image->Node()->SetSiblingIndex(static_cast<int>(i));
    }
}

void ImageTextNumScrollAni::Describe(Fields& fields) {
    fields("delay", delay)("duration", duration);
}

void ImageTextNumScrollAni::OnStarted() {
    imgText = Node()->GetComponent<ImageText>();
    if (!Node()->GetComponent<CanvasGroup>()) Node()->AddComponent<CanvasGroup>()->SetAlpha(0);
    StartRoutine(Delay(), "delay");
}

Routine ImageTextNumScrollAni::Delay() {
    co_await Seconds(delay);
    // The text may have been destroyed during the wait.
    if (!imgText) co_return;
    if (const Ref<CanvasGroup> group = Node()->GetComponent<CanvasGroup>()) group->Destroy();
    // The target is read only now, so a value set during the delay still counts. Text that is not
    // a whole number leaves the flag down, and it is shown as it stands.
    const std::optional<int> parsed =
        imgText->value ? parse::TryInt(*imgText->value) : std::nullopt;
    num = parsed.value_or(0);
    flag = parsed.has_value();
    startTime = Time::RealNow();
}

// Shows the elapsed share of the target: with 500 over 2 seconds, 0.5 seconds in shows 125. The
// first frame past the duration shows the exact number and stops the rolling.
void ImageTextNumScrollAni::OnFrame() {
    if (!flag || !imgText) return;
    const float elapsed = Time::RealNow() - startTime;
    if (duration >= elapsed) {
        Show(num::ToInt(elapsed / duration * static_cast<float>(num)));
    } else {
        flag = false;
        Show(num);
    }
}

void ImageTextNumScrollAni::Show(int n) {
    builder = std::to_string(n);
    // Neighbouring frames often give the same whole number; leaving early spares the row a
    // rebuild.
    if (imgText->value == builder) return;
    imgText->value = builder;
    imgText->bRefresh = true;
}

void GraphicText::Describe(Fields& fields) {
    Text::Describe(fields);
    fields("SpriteList", SpriteList);
}

void GraphicText::OnCreated() {
    Text::OnCreated();
    _imagesDirty = true;
}

void GraphicText::SetText(std::string value) {
    Text::SetText(std::move(value));
    _imagesDirty = true;
}

void GraphicText::OnRectChanged() {
    Text::OnRectChanged();
    _imagesDirty = true;
}

void GraphicText::OnFrameEnd() {
    // The font size is compared here because none of the overrides above reports a change of it.
    if (_imagesDirty || FontSize() != _placedSize) UpdateImages();
}

void GraphicText::UpdateImages() {
    _imagesDirty = false;
    _placedSize = FontSize();
    _imagesIndex.clear();
    // Dead images leave the list first, since the next line uses each one. All are then hidden,
    // and only those that a tag claims are shown again.
    std::erase_if(_imageList, [](const Ref<Image>& image) { return !image; });
    for (const Ref<Image>& image : _imageList) image->Node()->SetActive(false);

    const std::string& source = GetText();
    // The layout keeps a square free at the first character of each tag.
    const std::vector<PlacedCharacter>& characters = Layout().characters;
    re2::StringPiece rest(source);
    re2::StringPiece whole;
    re2::StringPiece name;
    re2::StringPiece size;
    while (RE2::FindAndConsume(&rest, s_Regex(), &whole, &name, &size)) {
        // The match points into the source, so the difference is a byte offset; the layout is
        // indexed by character, so it is converted.
        const int at = text::Length(std::string_view(source.data(), whole.data() - source.data()));
        _imagesIndex.push_back(at + 1);
        // The index was pushed first, so its size is the number of this tag, and tag n uses image
        // n.
        if (_imageList.size() < _imagesIndex.size()) {
            const Ref<SceneObject> made = SceneObject::Create("Image", Node());
            UiRect::Of(made)->SetPivot({0, 0});
            made->SetLocalPosition({});
            ResetLocalPose(*made);
            made->SetActive(false);  // until it has its sprite
            _imageList.push_back(made->AddComponent<Image>());
        }
        const Ref<Image>& image = _imageList[_imagesIndex.size() - 1];
        if (!image->GetSprite() || SpriteName(*image->GetSprite()) != std::string_view(name)) {
            const auto named = std::find_if(SpriteList.begin(), SpriteList.end(), [&](auto& each) {
                return each && SpriteName(*each) == std::string_view(name);
            });
            // The image stays hidden but keeps its slot, so later tags still match their own
            // images.
            if (named == SpriteList.end()) continue;
            image->SetSprite(*named);
        }
        image->Node()->SetActive(true);

        // What the size means past a percent sign is open; the number before it is taken.
        const std::string_view digits(size.data(), size.size() - (size.ends_with("%") ? 1 : 0));
        const float side = parse::TryFloat(digits).value_or(0) * kQuadScale;
        const Vec2 bounds = image->GetSprite()->size;
        UiRect& area = image->Area();
        // The width follows the tag and the height keeps the sprite's proportions: size 20 gives a
        // width of about 18.1, and a 64 by 32 sprite a height of about 9.05. The check avoids a
        // division by zero.
        if (bounds.x > 0) area.SetSize({side, side * bounds.y / bounds.x});
        if (at < static_cast<int>(characters.size())) {
            const Rect& room = characters[at].ink;
            // The pivot is the lower left corner, so half the height is taken off to centre the
            // picture. At font size 30 and height 20 it stands 12 - 10 = 2 above the foot of the
            // room.
            image->Node()->SetLocalPosition(
                {room.x, room.y + FontSize() * kQuadRise - area.Height() * 0.5f, 0});
        }
    }
}

}  // namespace RoDurir::Item
