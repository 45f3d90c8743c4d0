/*
 * Paints a sprite from its written description into a raster. Paint sizes the picture and passes
 * the source, or its "layers" one after another, to PaintLayer. That works out the layer's room,
 * has ReadLayer build the figure with its fill and effects, and paints it once per pose. Figures
 * are laid out in sheet units around the centre with y upwards, and only PaintLayer's last matrix
 * turns these into pixels. The "layers" figure calls Paint again, so layers can nest.
 */
#include "engine/assets/sprites/drawing.h"

#include "base/text.h"
#include "engine/assets/source/entries.h"
#include "engine/assets/source/outlines.h"
#include "engine/assets/sprites/glyphs.h"
#include "engine/assets/sprites/icons.h"
#include "engine/assets/sprites/sprite_layer.h"
#include "engine/render/model_pictures.h"

namespace drawing {
namespace {

using Node = const DataNode&;

constexpr int kMostCorners = 64;
constexpr int kSmoothingPasses = 3;
constexpr int kLongestSide = 4096;

glm::vec4 Channels(Color color) {
    return {color.r, color.g, color.b, color.a};
}

/// What a figure may fill: its layer's `size`, or else the whole sheet, less the `inset`.
struct Room {
    Entries& layer;
    Sheet sheet;

    glm::vec2 Size() const { return ToGlm(sheet.size); }
    glm::vec2 SizeOr(Node value) const {
        return value.text == "full" ? Size() : ToGlm(assets::Read<Vec2>(value));
    }
    std::vector<glm::vec2> Curved(std::vector<glm::vec2> points, bool closed) const {
        // Without "smooth" there are no passes, and the points keep their corners.
        const int passes = layer.Get("smooth", false) ? kSmoothingPasses : 0;
        return outlines::Smoothed(std::move(points), closed, passes);
    }
};

Figure RoundedPolygon(std::vector<glm::vec2> points, const Room& room) {
    return figures::Polygon(room.Curved(std::move(points), true), room.layer.Get("round", 0.f));
}

/// The size at which a polygon fills its room once it is rounded.
glm::vec2 CoreSize(const Room& room) {
    // The rounding takes up its radius on both sides: in a room 100 wide with "round" 10 the core
    // is 80 wide.
    return room.Size() - 2 * room.layer.Get("round", 0.f);
}

Figure Box(Node size, const Room& room) {
    const Vec4 radii = room.layer.Get("round", Vec4());
    return figures::RoundedBox(room.SizeOr(size), {radii.x, radii.y, radii.z, radii.w});
}

Figure Polygon(Node corners, const Room& room) {
    // A list gives the corners themselves, in sheet units, and is not fitted to the room. A count
    // from 3 to 64 gives a regular polygon of the room's core size.
    if (corners.IsList()) return RoundedPolygon(ReadPoints(corners, 3), room);
    return RoundedPolygon(outlines::Regular(ReadCount(corners, 3, kMostCorners), CoreSize(room)),
                          room);
}

Figure Star(Node tips, const Room& room) {
    return RoundedPolygon(outlines::Star(ReadCount(tips, 2, kMostCorners), CoreSize(room),
                                         room.layer.Get("inner", 0.5f)),
                          room);
}

Figure Line(Node points, const Room& room) {
    return figures::Line(room.Curved(ReadPoints(points, 2), false), room.layer.Get("width", 4.f));
}

/// Degrees run clockwise from the top.
Figure Arc(Node angles, const Room& room) {
    constexpr int kSteps = 32;
    const Vec2 span = assets::Read<Vec2>(angles) * kDegToRad;
    const float width = room.layer.Get("width", 4.f);
    std::vector<glm::vec2> points;
    // Both ends are included, so 32 steps give 33 points.
    for (int step = 0; step <= kSteps; ++step) {
        const float angle = span.x + (span.y - span.x) * step / kSteps;
        // Taking the width off keeps the stroke inside the room: 100 across with a width of 4
        // gives a radius of 48. An angle of 0 gives the top and 90 the right. A room that is not
        // square gives part of an ellipse.
        points.push_back(glm::vec2(std::sin(angle), std::cos(angle)) * (room.Size() - width) / 2.f);
    }
    return figures::Line(std::move(points), width);
}

/// As large as fits the room, keeping its proportions.
Figure Fitted(Raster picture, const Room& room) {
    const Vec2 pixels(picture.Width(), picture.Height());
    // The tighter side decides: a picture of 200 by 100 in a room of 50 by 50 is scaled by 0.25,
    // to 50 by 25.
    const Vec2 size = pixels * std::min(room.sheet.size.x / pixels.x, room.sheet.size.y / pixels.y);
    // Sampling would skip pixels beyond this.
    constexpr float kMostPixelsPerSample = 1.7f;
    // Shown 50 wide at resolution 2, the limit is 170 pixels, so a width of 256 is halved once to
    // 128. The lower bound of 1 ends the loop for a tiny figure, as a picture one pixel wide is
    // not halved further.
    while (picture.Width() > std::max(1.f, size.x * room.sheet.resolution * kMostPixelsPerSample)) {
        picture = picture.Halved();
    }
    return figures::Cutout(std::move(picture), ToGlm(size));
}

Figure Emoji(Node emoji, const Room& room) {
    constexpr char32_t kShowInColor = 0xfe0f;
    std::u32string characters = text::Decode(emoji.AsText());
    // An emoji is often followed by this invisible character, which would make it count as two.
    // Emoji joined from several characters still fail below.
    std::erase(characters, kShowInColor);
    auto picture = characters.size() == 1 ? glyphs::Emoji(characters.front()) : std::nullopt;
    if (!picture) emoji.Fail(fmt::format("\"{}\" is not a single emoji of the font", emoji.text));
    return Fitted(std::move(*picture), room);
}

/// `key` is the sprite's row in the icon table, which names the icon.
Figure Icon(Node key, const Room& room) {
    const std::optional<std::string> name = icons::NameOf(key.AsText());
    if (!name) key.Fail(fmt::format("\"{}\" has no row in {}", key.text, icons::TablePath()));
    std::optional<Raster> picture = icons::Picture(*name);
    if (!picture) {
        key.Fail(fmt::format("the icon \"{}\" of \"{}\" is not rasterised: build the content again",
                             *name, key.text));
    }
    return Fitted(std::move(*picture), room);
}

/// Drawn at twice the pixels it shows, so that its edges stay smooth once it is scaled down.
Figure Model(Node name, const Room& room) {
    const Vec2 view = room.layer.Get("view", Vec2(20, 10));
    const Vec2 band = room.layer.Get("band", Vec2(0, 1));
    // Written as a negated whole so that a NaN, for which each comparison is false, is refused as
    // well.
    if (!(band.x >= 0 && band.x < band.y && band.y <= 1))
        room.layer.map.Fail("a band runs from 0 to 1, bottom first");
    // A room 50 wide at resolution 2 asks for 200 pixels. That is above the 170 that Fitted
    // allows, so a picture of this width is halved to 100 there.
    const glm::vec2 pixels = room.Size() * room.sheet.resolution * 2.f;
    std::optional<Raster> picture;
    try {
        picture =
            model_pictures::Draw(name.AsText(), glm::ivec2(glm::ceil(pixels)),
                                 {.heading = view.x, .pitch = view.y, .band = {band.x, band.y}});
    } catch (const std::runtime_error& error) {
        // Failing at the name adds its place in the source to the message.
        name.Fail(error.what());
    }
    // With no device nothing shows, and the sprite is painted again by a boot that has one.
    if (!picture) return figures::Cutout(Raster(1, 1), room.Size());
    return Fitted(std::move(*picture), room);
}

Figure Letters(Node letters, const Room& room) {
    constexpr float kEmsPerCapital = 1.4f;
    // This sets how finely the letters are drawn, not how large they appear, which Fitted decides.
    // A room 20 high at resolution 2 gives 56 pixels per em.
    const float pixelsPerEm = room.sheet.size.y * room.sheet.resolution * kEmsPerCapital;
    return Fitted(glyphs::Lettering(text::Decode(letters.AsText()), pixelsPerEm), room);
}

struct FigureKind {
    std::string_view name;
    Figure (*make)(Node value, const Room& room);
};

// The name is the key that a layer writes, and that key's value is what `make` receives.
constexpr FigureKind kFigures[] = {
    {"rect", Box},
    {"circle", [](Node size, const Room& room) { return figures::Ellipse(room.SizeOr(size)); }},
    {"polygon", Polygon},
    {"star", Star},
    {"line", Line},
    {"arc", Arc},
    {"glyph", Emoji},
    {"icon", Icon},
    {"model", Model},
    {"text", Letters},
    {"layers",
     [](Node, const Room& room) {
         // Paint gets the same entries and finds their "layers", which it paints into a picture of
         // their own. The effects, tint and poses of the layer around them then apply to the group
         // as one figure.
         return figures::Cutout(Paint(room.layer, room.sheet), room.Size());
     }},
};

SpriteLayer::Paint PaintOf(Node colors) {
    SpriteLayer::Paint paint;
    for (const Color color : ReadColors(colors)) paint.stops.push_back(Channels(color));
    return paint;
}

/// An effect is written as one or two lengths and then its colour.
struct Effect {
    float first = 0;
    float second = 0;
    SpriteLayer::Paint paint;
};

std::optional<Effect> ReadEffect(Entries& layer, std::string_view key) {
    const DataNode* entry = layer.Find(key);
    if (!entry) return std::nullopt;
    const std::vector<DataNode>& items = entry->AsList();
    if (items.size() != 2 && items.size() != 3)
        entry->Fail("expected [length, colour] or [length, blur, colour]");
    // With two items the second length is 0; the colour is the last in both forms.
    return Effect{items[0].AsFloat(), items.size() == 3 ? items[1].AsFloat() : 0,
                  PaintOf(items.back())};
}

void ReadHalos(Entries& source, SpriteLayer& layer) {
    const auto outline = ReadEffect(source, "outline");
    const auto lip = ReadEffect(source, "lip");
    const float edge = outline ? outline->first : 0;
    const float depth = lip ? lip->first : 0;
    if (const auto glow = ReadEffect(source, "glow")) {
        // The two lengths add up to the outline's edge plus the glow's own length: an outline of 2
        // and a glow of 9 give 5 and 6, together 11.
        layer.behind.push_back({glow->paint, {0, 0}, edge + glow->first / 3, glow->first * 2 / 3});
    }
    if (const auto shadow = ReadEffect(source, "shadow")) {
        // The shadow's drop is counted from the lip's: a lip of 4 and a shadow of 3 put it 7 below
        // the figure.
        layer.behind.push_back({shadow->paint, {0, -depth - shadow->first}, edge, shadow->second});
    }
    // With a lip the outline is added twice, here lowered by the lip's depth so that it runs
    // around the lip too, and below around the figure itself.
    if (outline && lip)
        layer.behind.push_back({outline->paint, {0, -depth}, edge, outline->second});
    if (outline) layer.behind.push_back({outline->paint, {0, 0}, edge, outline->second});
    if (lip) layer.behind.push_back({lip->paint, {0, -depth}, 0, lip->second});

    const auto stroke = ReadEffect(source, "stroke");
    // The stroke's length is also passed to the shade and the light, and the gloss is inset by it
    // plus a margin: a stroke of 2 gives 5.
    const float inside = stroke ? stroke->first : 0;
    if (const auto shade = ReadEffect(source, "shade")) {
        layer.within.push_back({shade->paint, {0, shade->first}, inside, shade->second});
    }
    if (const auto light = ReadEffect(source, "light")) {
        layer.within.push_back({light->paint, {0, -light->first}, inside, light->second});
    }
    if (stroke) layer.within.push_back({stroke->paint, {0, 0}, inside, stroke->second});
    constexpr float kGlossMargin = 3;
    layer.glossInset = inside + kGlossMargin;
}

SpriteLayer ReadLayer(Entries& source, const Room& room) {
    const FigureKind* kind = source.Choose(kFigures);
    if (!kind) source.map.Fail("this layer names no figure, such as rect, circle or glyph");
    SpriteLayer layer{kind->make(*source.Find(kind->name), room)};
    if (const DataNode* hollow = source.Find("hollow")) {
        layer.figure = figures::Hollowed(std::move(layer.figure), hollow->AsFloat());
    }
    if (const DataNode* fill = source.Find("fill")) {
        const float angle = source.Get("angle", 0.f) * kDegToRad;
        layer.fill = PaintOf(*fill);
        // An angle of 0 points down and 90 to the right. The angle and "radial" are read only
        // where there is a fill.
        layer.fill->direction = {std::sin(angle), -std::cos(angle)};
        layer.fill->radial = source.Get("radial", false);
    } else if (!layer.figure.color) {
        // A figure without colours of its own becomes white, which the tint can then colour. One
        // that has them is left without a fill.
        layer.fill = {{glm::vec4(1)}};
    }
    ReadHalos(source, layer);
    layer.gloss = source.Get("gloss", 0.f);
    layer.softness = source.Get("soft", 0.f);
    layer.grayness = source.Get("gray", 0.f);
    layer.tint = Channels(source.Get("tint", Color::White()));
    // Opacity multiplies the alpha of the tint: 0.5 and 0.5 leave 0.25.
    layer.tint.a *= source.Get("opacity", 1.f);
    layer.blend = source.Get("blend", SpriteLayer::Blend::Over);
    return layer;
}

// Scales first, then turns counterclockwise (with y upwards), then moves. The nine values are
// listed column by column, as glm stores them. With `at` (10, 0), 90 degrees and a scale of 2, the
// point (1, 0) lands on (10, 2).
glm::mat3 Pose(Vec2 at, float degrees, Vec2 scale) {
    const float sine = std::sin(degrees * kDegToRad);
    const float cosine = std::cos(degrees * kDegToRad);
    return {
        cosine * scale.x, sine * scale.x, 0, -sine * scale.y, cosine * scale.y, 0, at.x, at.y, 1};
}

std::vector<glm::mat3> ReadPoses(Entries& layer, Vec2 centre) {
    const Vec2 scale = layer.Get("scale", Vec2(1, 1));
    // Such a pose would flatten the layer and have no inverse. Negative scales pass and mirror it.
    if (scale.x * scale.y == 0) layer.map.Fail("a layer cannot have a scale of 0");
    return ReadCopies(layer, Pose(centre + layer.Get("at", Vec2()), layer.Get("turn", 0.f), scale),
                      "xy", [](float degrees) {
                          return Pose({}, degrees, {1, 1});
                      });
}

void PaintLayer(Raster& picture, Entries& source, const Sheet& sheet) {
    const Vec4 inset = ReadSides(source, "inset");
    // The sides are left, bottom, right and top. On a sheet 100 wide, a left inset of 10 leaves a
    // width of 90, and the centre given to ReadPoses below moves right by 5.
    const Vec2 size = source.Get("size", sheet.size) - Vec2(inset.x + inset.z, inset.y + inset.w);
    if (size.x <= 0 || size.y <= 0) source.map.Fail("this layer has no room");
    const SpriteLayer layer = ReadLayer(source, {source, {size, sheet.resolution}});

    const Vec2 pixels(picture.Width(), picture.Height());
    // Moves the origin from the sheet's centre to the picture's top left and flips y: on a sheet
    // of 50 by 50 shown in 100 by 100 pixels, (25, 25) becomes (100, 0). The scale comes from the
    // picture's real size, which Paint may have rounded up.
    const glm::mat3 toPixels =
        Pose(pixels / 2, 0, {pixels.x / sheet.size.x, -pixels.y / sheet.size.y});
    for (const glm::mat3& pose :
         ReadPoses(source, Vec2(inset.x - inset.z, inset.y - inset.w) / 2)) {
        layer.PaintOn(picture, toPixels * pose);
    }
}

}  // namespace

Raster Paint(Entries& source, const Sheet& sheet) {
    const Vec2 pixels = sheet.size * sheet.resolution;
    // This form refuses a NaN too. A side of less than one pixel passes, as rounding up below
    // makes it 1.
    if (!(std::min(pixels.x, pixels.y) > 0 && std::max(pixels.x, pixels.y) <= kLongestSide)) {
        source.map.Fail(fmt::format("a picture's sides must be 1 to {} pixels", kLongestSide));
    }
    Raster picture(static_cast<int>(std::ceil(pixels.x)), static_cast<int>(std::ceil(pixels.y)));
    const DataNode* layers = source.Find("layers");
    if (!layers) {
        PaintLayer(picture, source, sheet);
        return picture;
    }
    // The layers share one picture and are painted in the order written, so a later one is blended
    // onto those before it.
    for (const DataNode& each : layers->AsList()) {
        Entries layer(each);
        PaintLayer(picture, layer, sheet);
        // A whole sprite may serve as a layer.
        for (const char* unused : {"border", "pivot", "units", "resolution"}) layer.Find(unused);
        layer.Finish();
    }
    return picture;
}

Vec4 ReadSides(Entries& source, std::string_view key) {
    const DataNode* sides = source.Find(key);
    // Two numbers stand for opposite sides: [4, 2] gives 4 left and right and 2 at the bottom and
    // top. A missing key gives 0 on all four.
    if (!sides || sides->items.size() != 2) return source.Get(key, Vec4());
    const Vec2 both = assets::Read<Vec2>(*sides);
    return {both.x, both.y, both.x, both.y};
}

}  // namespace drawing
