#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/boot.h"
#include "engine/assets/baked_file.h"
#include "engine/math/vector.h"

/// A character in one of the two weights.
struct Glyph {
    char32_t character = 0;
    bool bold = false;

    uint32_t Key() const { return character << 1 | bold; }
};

/// In ems, from the pen's place on the baseline, y up.
struct GlyphMetrics {
    float advance = 0;
    Rect ink;  // of size zero for a blank
};

/// A glyph as the pixels of a distance texture. Rows run from the top.
struct DistanceField {
    static constexpr int kTexelsPerEm = 56;

    int width = 0;
    int height = 0;
    Rect area;  // what it covers, in ems from the pen
    std::vector<uint8_t> texels;
};

/// The game's lettering: a rounded Latin face, and a CJK face for what that lacks. A face is opened
/// when a character first needs it, and a missing font file throws. Once texts are drawn, the field
/// of each glyph is drawn on helper threads as soon as the glyph is measured.
class Typeface : public Singleton<Typeface> {
public:
    /// In ems. They put the middle of a capital in the middle of its line.
    static constexpr float kAscent = 0.95f;
    static constexpr float kDescent = 0.25f;

    Typeface();
    ~Typeface();

    /// Whether a face has the character: one that none has is drawn as the missing-glyph box.
    bool Draws(char32_t character);
    const GlyphMetrics& Metrics(Glyph glyph);
    /// What to add to the advance of `left` when `right` follows it, in ems.
    float Kerning(char32_t left, char32_t right);
    DistanceField Draw(Glyph glyph);
    /// The fields that the build drew, which are taken in place of drawing them again.
    BakedFile& BakedFields() { return baked; }
    /// Starts the helpers, with every glyph measured so far. Until then nothing is drawn unasked,
    /// so that a boot that never draws spends nothing on it.
    void DrawAhead();

private:
    class Face;
    class Faces;
    class Helpers;

    BakedFile::Digest DigestOf(Glyph glyph);

    std::unique_ptr<Faces> faces;  // the main thread's
    BakedFile baked{"glyphs"};
    std::unique_ptr<Helpers> helpers;
    std::vector<Glyph> undrawn;  // measured before there were helpers
    std::unordered_map<uint32_t, GlyphMetrics> metrics;
    std::unordered_map<uint64_t, float> kerning;
};
