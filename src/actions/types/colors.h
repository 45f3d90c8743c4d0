#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The action library's colours. Going from floats to bytes truncates and keeps the low eight
/// bits; only the packed `CCColor` clamps.
namespace ZiDadiva {

struct CCColor4B;
struct CCColor4F;

/// Red in the lowest byte, alpha in the highest.
class CCColor {
public:
    CCColor(int r, int g, int b, int alpha = 255);
    /// From 0 to 1.
    CCColor(float r, float g, float b, float alpha);

    bool operator==(const CCColor&) const = default;
    uint32_t PackedValue() const { return packed; }

private:
    uint32_t packed = 0;
};

/// The named colours of both byte forms.
template <class T>
struct NamedColors {
    static constexpr T White() { return {255, 255, 255}; }
    static constexpr T Yellow() { return {255, 255, 0}; }
    static constexpr T Blue() { return {0, 0, 255}; }
    static constexpr T Green() { return {0, 255, 0}; }
    static constexpr T Red() { return {255, 0, 0}; }
    static constexpr T Magenta() { return {255, 0, 255}; }
    static constexpr T Black() { return {0, 0, 0}; }
    static constexpr T Orange() { return {255, 127, 0}; }
    static constexpr T Gray() { return {166, 166, 166}; }

    bool operator==(const NamedColors&) const = default;
};

struct CCColor3B : NamedColors<CCColor3B> {
    constexpr CCColor3B() = default;
    constexpr CCColor3B(uint8_t r, uint8_t g, uint8_t b) : R(r), G(g), B(b) {}

    bool operator==(const CCColor3B&) const = default;
    operator CCColor() const { return {R, G, B}; }
    CCColor4B AsColor4B(uint8_t alpha = 255) const;
    CCColor4F AsColor4F(float alpha = 1) const;

    uint8_t R = 0, G = 0, B = 0;
};

struct CCColor4B : NamedColors<CCColor4B> {
    constexpr CCColor4B() = default;
    constexpr CCColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
        : R(r), G(g), B(b), A(a) {}

    /// On the scale of 0 to 255.
    static CCColor4B FromFloats(float r, float g, float b, float a);
    static CCColor4B Lerp(CCColor4B from, CCColor4B to, float amount);
    /// Reads what `ToString` writes. Throws when it cannot.
    static CCColor4B Parse(std::string_view source);

    bool operator==(const CCColor4B&) const = default;
    operator CCColor() const { return {R, G, B, A}; }
    CCColor3B AsColor3B() const { return {R, G, B}; }
    CCColor4F AsColor4F() const;
    std::string ToString() const;

    uint8_t R = 0, G = 0, B = 0, A = 0;
};

struct CCColor4F {
    static CCColor4F Lerp(CCColor4F from, CCColor4F to, float amount);
    /// Alpha is 1 unless there are exactly four parts. Throws when it cannot read three.
    static CCColor4F Parse(std::string_view source);

    bool operator==(const CCColor4F&) const = default;
    // These leave alpha alone.
    CCColor4F operator+(float s) const { return {R + s, G + s, B + s, A}; }
    CCColor4F operator*(float s) const { return {R * s, G * s, B * s, A}; }
    CCColor4F operator/(float s) const { return {R / s, G / s, B / s, A}; }

    operator CCColor() const { return {R, G, B, A}; }
    /// Premultiplied by alpha.
    CCColor3B AsColor3B() const;
    std::string ToString() const;

    float R = 0, G = 0, B = 0, A = 0;
};

namespace CCTypes {

inline constexpr CCColor3B CCWhite = CCColor3B::White();
inline constexpr CCColor3B CCYellow = CCColor3B::Yellow();
inline constexpr CCColor3B CCBlue = CCColor3B::Blue();
inline constexpr CCColor3B CCGreen = CCColor3B::Green();
inline constexpr CCColor3B CCRed = CCColor3B::Red();
inline constexpr CCColor3B CCMagenta = CCColor3B::Magenta();
inline constexpr CCColor3B CCBlack = CCColor3B::Black();
inline constexpr CCColor3B CCOrange = CCColor3B::Orange();
inline constexpr CCColor3B CCGray = CCColor3B::Gray();

constexpr CCColor3B CreateColor(uint8_t r, uint8_t g, uint8_t b) {
    return {r, g, b};
}
constexpr CCColor4B CreateColor(uint8_t r, uint8_t g, uint8_t b, uint8_t o) {
    return {r, g, b, o};
}
CCColor4F CreateColor(CCColor3B color);
CCColor4F CreateColor(CCColor4B color);
bool ColorsAreEqual(const CCColor4F& a, const CCColor4F& b);

/// The hue counts sixths of the circle, and is not wrapped.
CCColor4F HSVToColor(float h, float s, float v);

}  // namespace CCTypes
}  // namespace ZiDadiva
