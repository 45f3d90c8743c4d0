/*
 * Converts colours between packed, byte and float forms, blends them, and reads them from
 * comma-separated text. Byte blends are worked out in floats on the 0 to 255 scale and return
 * through FromFloats. Both parsers split through Channels, which throws when there are too few
 * parts and lets extra ones pass.
 */
#include "actions/types/colors.h"

#include <cmath>
#include <stdexcept>

#include "base/numbers.h"
#include "base/parse.h"
#include "base/text.h"

namespace ZiDadiva {
namespace {

constexpr float kFull = 255;

// Wraps instead of clamping: 300 ends as 44, which is 300 - 256.
uint8_t LowByte(float value) {
    return static_cast<uint8_t>(num::ToInt(value));
}

uint8_t ParseByte(std::string_view source) {
    const int value = parse::Int(source);
    if (value < 0 || value > 255) throw std::invalid_argument("a channel is outside 0 to 255");
    return static_cast<uint8_t>(value);
}

std::vector<std::string> Channels(std::string_view source, size_t fewest) {
    std::vector<std::string> parts = text::Split(source, ',');
    if (parts.size() < fewest) throw std::invalid_argument("a colour has too few channels");
    return parts;
}

}  // namespace

CCColor::CCColor(int r, int g, int b, int alpha) {
    // Alpha goes in first, so three more shifts carry it to the highest byte. Opaque red, (255, 0,
    // 0, 255), packs to 0xFF0000FF.
    for (const int channel : {alpha, b, g, r}) packed = packed << 8 | num::Clamp(channel, 0, 255);
}

CCColor::CCColor(float r, float g, float b, float alpha)
    : CCColor(num::ToInt(r * kFull), num::ToInt(g * kFull), num::ToInt(b * kFull),
              num::ToInt(alpha * kFull)) {}

CCColor4B CCColor3B::AsColor4B(uint8_t alpha) const {
    return {R, G, B, alpha};
}

CCColor4F CCColor3B::AsColor4F(float alpha) const {
    return {R / kFull, G / kFull, B / kFull, alpha};
}

CCColor4B CCColor4B::FromFloats(float r, float g, float b, float a) {
    return {LowByte(r), LowByte(g), LowByte(b), LowByte(a)};
}

// An amount outside 0 to 1 extrapolates, and the result can wrap: from 200 to 250 at 1.5 is 275,
// stored as 19.
CCColor4B CCColor4B::Lerp(CCColor4B from, CCColor4B to, float amount) {
    const auto mix = [amount](float a, float b) { return num::LerpUnclamped(a, b, amount); };
    return FromFloats(mix(from.R, to.R), mix(from.G, to.G), mix(from.B, to.B), mix(from.A, to.A));
}

CCColor4B CCColor4B::Parse(std::string_view source) {
    const auto parts = Channels(source, 4);
    return {ParseByte(parts[0]), ParseByte(parts[1]), ParseByte(parts[2]), ParseByte(parts[3])};
}

CCColor4F CCColor4B::AsColor4F() const {
    return AsColor3B().AsColor4F(A / kFull);
}

std::string CCColor4B::ToString() const {
    return Format("{0},{1},{2},{3}", R, G, B, A);
}

CCColor4F CCColor4F::Lerp(CCColor4F from, CCColor4F to, float amount) {
    const auto mix = [amount](float a, float b) { return num::LerpUnclamped(a, b, amount); };
    return {mix(from.R, to.R), mix(from.G, to.G), mix(from.B, to.B), mix(from.A, to.A)};
}

CCColor4F CCColor4F::Parse(std::string_view source) {
    const auto parts = Channels(source, 3);
    return {parse::Float(parts[0]), parse::Float(parts[1]), parse::Float(parts[2]),
            parts.size() == 4 ? parse::Float(parts[3]) : 1};
}

CCColor3B CCColor4F::AsColor3B() const {
    return {LowByte(R * A * kFull), LowByte(G * A * kFull), LowByte(B * A * kFull)};
}

std::string CCColor4F::ToString() const {
    return Format("{0},{1},{2},{3}", R, G, B, A);
}

CCColor4F CCTypes::CreateColor(CCColor3B color) {
    return color.AsColor4F();
}

CCColor4F CCTypes::CreateColor(CCColor4B color) {
    return color.AsColor4F();
}

// Compares floats exactly, with no tolerance.
bool CCTypes::ColorsAreEqual(const CCColor4F& a, const CCColor4F& b) {
    return a == b;
}

CCColor4F CCTypes::HSVToColor(float h, float s, float v) {
    const float chroma = s * v;
    const float low = v - chroma;
    const float high = chroma + low;
    // The factor rises and falls once every two sixths. For h = 1.5 and s = v = 1 it is 0.5, so
    // the second branch gives (0.5, 1, 0).
    const float middle = low + chroma * (1 - std::abs(std::fmod(h, 2.f) - 1));
    if (h < 1) return {high, middle, low, 1};
    if (h < 2) return {middle, high, low, 1};
    if (h < 3) return {low, high, middle, 1};
    if (h < 4) return {low, middle, high, 1};
    if (h < 5) return {middle, low, high, 1};
    // Takes every hue from 5 up. At 6 the middle equals the low value, which gives the same red as
    // hue 0.
    return {high, low, middle, 1};
}

}  // namespace ZiDadiva
