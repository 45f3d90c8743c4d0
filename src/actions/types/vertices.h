/*
 * Defines plain aggregates for positions, texture coordinates, colours and grid sizes. Two
 * templates build the larger records, so the byte-colour and float-colour quads share one
 * arrangement of members. The helpers in CCTypes fill the aggregates by position, so reordering
 * members changes what they build.
 */
#pragma once

#include <string>

#include "actions/types/colors.h"

/// The action library's vertex records and text alignments. They carry data only.
namespace ZiDadiva {

struct CCVertex2F {
    float X = 0, Y = 0;
};

struct CCVertex3F {
    static const CCVertex3F Zero;

    std::string ToString() const;

    float X = 0, Y = 0, Z = 0;
};

struct CCTex2F {
    std::string ToString() const;

    float U = 0, V = 0;
};

struct CCGridSize {
    int X = 0, Y = 0;
};

struct CCPointSprite {
    CCVertex2F Position;
    // Starts with all four channels at zero, alpha included.
    CCColor4B Color;
    float Size = 0;
};

template <class ColorType>
struct TexturedVertex {
    CCVertex2F Vertices;
    ColorType Colors;
    CCTex2F TexCoords;
};

template <class Corner>
struct QuadOf {
    Corner BottomLeft, BottomRight, TopLeft, TopRight;
};

/// Its corners are in another order than those of the other quads.
struct CCQuad2 {
    CCVertex2F TopLeft, TopRight, BottomLeft, BottomRight;
};

using CCV2F_C4B_T2F = TexturedVertex<CCColor4B>;
using CCV2F_C4F_T2F = TexturedVertex<CCColor4F>;
using CCQuad3 = QuadOf<CCVertex3F>;
using CCV2F_C4B_T2F_Quad = QuadOf<CCV2F_C4B_T2F>;
using CCV2F_C4F_T2F_Quad = QuadOf<CCV2F_C4F_T2F>;

// Defined outside the struct because the type must be complete before a constant of it can be
// built; inline lets several sources include the definition.
inline constexpr CCVertex3F CCVertex3F::Zero{};

namespace CCTypes {

constexpr CCVertex2F Vertex2(float x, float y) {
    return {x, y};
}
constexpr CCVertex3F Vertex3(float x, float y, float z) {
    return {x, y, z};
}
constexpr CCTex2F Tex2(float u, float v) {
    return {u, v};
}
constexpr CCGridSize GridSize(int x, int y) {
    return {x, y};
}

}  // namespace CCTypes

enum class CCTextAlignment { Left, Center, Right };
enum class CCVerticalTextAlignment { Top, Center, Bottom };

}  // namespace ZiDadiva
