#include "engine/text/typeface.h"

#include <fmt/core.h>
#include <freetype/freetype.h>
#include <freetype/ftbbox.h>
#include <freetype/ftmodapi.h>
#include <freetype/ftoutln.h>
#include <harfbuzz/hb.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "engine/render/texture.h"

namespace {

struct FaceSource {
    const char* file;
    int index;
    /// Added to every stroke's width, in ems.
    float regularWeight;
    float boldWeight;
};

constexpr FaceSource kLatin{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 0, 0.026f,
                            0.05f};
// The third face of the collection has the simplified Chinese forms.
constexpr FaceSource kCjk{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2, 0, 0.016f};

// Drawing a field takes some milliseconds, so a window's first texts would keep a frame waiting.
constexpr int kMostHelpers = 7;

/// Outlines are measured in 64ths of a texel.
constexpr float kUnitsPerEm = DistanceField::kTexelsPerEm * 64.f;

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};
template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

void Check(FT_Error error, const char* file) {
    if (error) throw std::runtime_error(fmt::format("cannot use the font {} ({})", file, error));
}

// A baked field is its texels, then its width and height, then what it covers.
struct FieldTail {
    int32_t width;
    int32_t height;
    float area[4];
};
constexpr int kWidestField = 1024;

std::vector<uint8_t> Encode(const DistanceField& field) {
    std::vector<uint8_t> piece = field.texels;
    const FieldTail tail{field.width,
                         field.height,
                         {field.area.x, field.area.y, field.area.width, field.area.height}};
    piece.resize(piece.size() + sizeof tail);
    std::memcpy(piece.data() + field.texels.size(), &tail, sizeof tail);
    return piece;
}

std::optional<DistanceField> Decode(std::vector<uint8_t> piece) {
    FieldTail tail{};
    if (piece.size() < sizeof tail) return std::nullopt;
    std::memcpy(&tail, piece.data() + piece.size() - sizeof tail, sizeof tail);
    const bool fits = tail.width > 0 && tail.height > 0 && tail.width <= kWidestField &&
                      tail.height <= kWidestField &&
                      piece.size() == sizeof tail + size_t{1} * tail.width * tail.height;
    if (!fits) return std::nullopt;
    piece.resize(piece.size() - sizeof tail);
    return DistanceField{.width = tail.width,
                         .height = tail.height,
                         .area = {tail.area[0], tail.area[1], tail.area[2], tail.area[3]},
                         .texels = std::move(piece)};
}

}  // namespace

class Typeface::Face {
public:
    explicit Face(const FaceSource& source) : source(source) {
        FT_Library newLibrary = nullptr;
        Check(FT_Init_FreeType(&newLibrary), source.file);
        library.reset(newLibrary);
        FT_Face newFace = nullptr;
        Check(FT_New_Face(newLibrary, source.file, source.index, &newFace), source.file);
        face.reset(newFace);
        Check(FT_Set_Pixel_Sizes(newFace, 0, DistanceField::kTexelsPerEm), source.file);
        const FT_Int reach = Texture::kDistanceReach;
        Check(FT_Property_Set(newLibrary, "bsdf", "spread", &reach), source.file);
        std::error_code unknown;
        identity = fmt::format("{}#{}:{}", source.file, source.index,
                               std::filesystem::file_size(source.file, unknown));
    }

    /// Changes with the font file.
    const std::string& Identity() const { return identity; }

    bool Has(char32_t character) const { return FT_Get_Char_Index(face.get(), character) != 0; }

    GlyphMetrics Measure(Glyph glyph) {
        const FT_GlyphSlot slot = Load(glyph);
        FT_BBox box{};
        FT_Outline_Get_BBox(&slot->outline, &box);
        const float advance = static_cast<float>(slot->linearHoriAdvance) / 1024 / kUnitsPerEm;
        return {.advance = advance + Weight(glyph),
                .ink = Rect::FromCorners(Vec2(box.xMin, box.yMin) / kUnitsPerEm,
                                         Vec2(box.xMax, box.yMax) / kUnitsPerEm)};
    }

    DistanceField Draw(Glyph glyph) {
        // Going through coverage is many times faster than measuring to the curves, and is not
        // misled by contours that overlap.
        const FT_GlyphSlot slot = Load(glyph);
        Check(FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL), source.file);
        Check(FT_Render_Glyph(slot, FT_RENDER_MODE_SDF), source.file);

        const FT_Bitmap& bitmap = slot->bitmap;
        DistanceField field{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
        const Vec2 corner(slot->bitmap_left, slot->bitmap_top - field.height);
        field.area = Rect::FromCorners(
            corner / DistanceField::kTexelsPerEm,
            (corner + Vec2(field.width, field.height)) / DistanceField::kTexelsPerEm);
        for (int row = 0; row < field.height; ++row) {
            const uint8_t* start = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            field.texels.insert(field.texels.end(), start, start + field.width);
        }
        return field;
    }

    /// The pairs are in a table that only a shaper reads.
    float Kerning(char32_t left, char32_t right) {
        if (!shaper) OpenShaper();
        const Handle<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
        const hb_codepoint_t pair[] = {left, right};
        hb_buffer_add_codepoints(buffer.get(), pair, 2, 0, 2);
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
        hb_shape(shaper.get(), buffer.get(), nullptr, 0);
        if (hb_buffer_get_length(buffer.get()) != 2) return 0;

        const hb_codepoint_t first = hb_buffer_get_glyph_infos(buffer.get(), nullptr)->codepoint;
        const int change = hb_buffer_get_glyph_positions(buffer.get(), nullptr)->x_advance -
                           hb_font_get_glyph_h_advance(shaper.get(), first);
        return static_cast<float>(change) / face->units_per_EM;
    }

private:
    float Weight(Glyph glyph) const {
        return glyph.bold ? source.boldWeight : source.regularWeight;
    }

    FT_GlyphSlot Load(Glyph glyph) {
        Check(FT_Load_Char(face.get(), glyph.character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP),
              source.file);
        // Thickening grows upward and to the right, so half of it goes back below the baseline.
        const auto extra = static_cast<FT_Pos>(Weight(glyph) * kUnitsPerEm);
        FT_Outline_Embolden(&face->glyph->outline, extra);
        FT_Outline_Translate(&face->glyph->outline, 0, -extra / 2);
        return face->glyph;
    }

    void OpenShaper() {
        const Handle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(source.file));
        const Handle<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), source.index));
        shaper.reset(hb_font_create(tables.get()));
    }

    const FaceSource& source;
    std::string identity;
    Handle<FT_LibraryRec_, FT_Done_FreeType> library;
    Handle<FT_FaceRec_, FT_Done_Face> face;
    Handle<hb_font_t, hb_font_destroy> shaper;
};

/// The two faces as one thread holds them, the CJK one opened when it is first needed.
class Typeface::Faces {
public:
    Faces() : latin(std::make_unique<Face>(kLatin)) {}

    Face& Latin() { return *latin; }

    Face& Of(char32_t character) {
        if (latin->Has(character)) return *latin;
        if (!cjk) cjk = std::make_unique<Face>(kCjk);
        return *cjk;
    }

    bool Has(char32_t character) { return Of(character).Has(character); }

private:
    std::unique_ptr<Face> latin;
    std::unique_ptr<Face> cjk;
};

/// Draws the fields of glyphs that were measured on threads of their own, before a text asks for
/// them. FreeType serves one thread a face, so each helper opens its own. What a helper cannot
/// draw is left to the main thread, which then meets the same error itself.
class Typeface::Helpers {
public:
    Helpers() {
        const int count =
            std::min(kMostHelpers, static_cast<int>(std::thread::hardware_concurrency()) - 1);
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([this](std::stop_token stop) { Work(stop); });
        }
    }

    void Request(Glyph glyph) {
        if (threads.empty()) return;
        {
            const std::scoped_lock lock(mutex);
            waiting.push_back(glyph);
        }
        wake.notify_one();
    }

    /// The field if a helper drew it, after waiting for one that is at it. Empty when none has
    /// begun it: the caller draws it then, and no helper will.
    std::optional<DistanceField> Take(Glyph glyph) {
        std::unique_lock lock(mutex);
        if (std::erase_if(waiting, [&](Glyph queued) { return queued.Key() == glyph.Key(); })) {
            return std::nullopt;
        }
        finished.wait(lock, [&] { return !drawing.contains(glyph.Key()); });
        const auto drawn = ready.find(glyph.Key());
        if (drawn == ready.end()) return std::nullopt;
        DistanceField field = std::move(drawn->second);
        ready.erase(drawn);
        return field;
    }

    /// Waits for the glyphs in hand; what is still asked for is then left to the main thread.
    void Stop() { threads.clear(); }

private:
    void Work(std::stop_token stop) {
        std::optional<Faces> faces;
        for (;;) {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [&] { return !waiting.empty(); })) return;
            const Glyph glyph = waiting.front();
            waiting.pop_front();
            drawing.insert(glyph.Key());
            lock.unlock();

            std::optional<DistanceField> field;
            try {
                if (!faces) faces.emplace();
                field = faces->Of(glyph.character).Draw(glyph);
            } catch (const std::exception&) {
                // Left undrawn: the main thread tries again and reports it.
            }
            lock.lock();
            if (field) ready.emplace(glyph.Key(), std::move(*field));
            drawing.erase(glyph.Key());
            lock.unlock();
            finished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable finished;
    std::deque<Glyph> waiting;
    std::unordered_set<uint32_t> drawing;
    std::unordered_map<uint32_t, DistanceField> ready;
    std::vector<std::jthread> threads;  // last, so that they stop before the rest goes
};

Typeface::Typeface() : faces(std::make_unique<Faces>()) {}

Typeface::~Typeface() = default;

bool Typeface::Draws(char32_t character) {
    return faces->Has(character);
}

const GlyphMetrics& Typeface::Metrics(Glyph glyph) {
    const auto known = metrics.find(glyph.Key());
    if (known != metrics.end()) return known->second;
    const GlyphMetrics& measured =
        metrics.emplace(glyph.Key(), faces->Of(glyph.character).Measure(glyph)).first->second;
    if (measured.ink.width > 0 && !baked.Has(DigestOf(glyph))) {
        if (helpers) {
            helpers->Request(glyph);
        } else {
            undrawn.push_back(glyph);
        }
    }
    return measured;
}

float Typeface::Kerning(char32_t left, char32_t right) {
    const uint64_t pair = uint64_t{left} << 32 | right;
    const auto known = kerning.find(pair);
    if (known != kerning.end()) return known->second;
    Face& latin = faces->Latin();
    if (!latin.Has(left) || !latin.Has(right)) return 0;
    return kerning[pair] = latin.Kerning(left, right);
}

DistanceField Typeface::Draw(Glyph glyph) {
    const BakedFile::Digest digest = DigestOf(glyph);
    if (std::optional<std::vector<uint8_t>> piece = baked.Find(digest)) {
        if (std::optional<DistanceField> field = Decode(std::move(*piece)))
            return std::move(*field);
    }
    std::optional<DistanceField> field;
    if (helpers) field = helpers->Take(glyph);
    if (!field) field = faces->Of(glyph.character).Draw(glyph);
    if (baked.Recording()) baked.Keep(digest, Encode(*field));
    return std::move(*field);
}

BakedFile::Digest Typeface::DigestOf(Glyph glyph) {
    return BakedFile::DigestOf(fmt::format("glyph:{}:{}:{}", faces->Of(glyph.character).Identity(),
                                           static_cast<uint32_t>(glyph.character), glyph.bold));
}

void Typeface::DrawAhead() {
    if (helpers) return;
    helpers = std::make_unique<Helpers>();
    for (const Glyph glyph : std::exchange(undrawn, {})) helpers->Request(glyph);
    boot::AtShutdown(boot::Stage::JoinThreads, [drawing = helpers.get()] { drawing->Stop(); });
}
