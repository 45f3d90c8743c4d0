#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// A colour with its channels from 0 to 1, not premultiplied.
struct Color {
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color Hex(uint32_t rgb) {
        return Bytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255);
    }
    /// A name such as "red", or RGB, RGBA, RRGGBB or RRGGBBAA, with or without "#".
    static std::optional<Color> Parse(std::string_view text);

    bool operator==(const Color&) const = default;
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    float r = 1, g = 1, b = 1, a = 1;
};

/// `t` is clamped to [0, 1].
Color Lerp(Color from, Color to, float t);
