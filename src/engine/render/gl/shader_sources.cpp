/*
 * Assembles the GLSL ES text of both shader stages out of fixed pieces, which the switches of a
 * Variant turn on and off. Preamble writes those switches as macros at the head of the text, and
 * VertexSource and FragmentSource append the pieces that fit. Both must be given the same Variant,
 * since the outputs of one stage and the inputs of the next hang on the same macros, and a
 * mismatch fails at linking. Shade is common to both stages: faceted meshes call it in the vertex
 * stage, other toon meshes and balls in the fragment stage. The functions keep no state between
 * calls.
 */
#include "engine/render/gl/shader_sources.h"

#include <fmt/core.h>

namespace gl {
namespace {

// Every colour that leaves a shader is premultiplied, so blended and additive surfaces differ only
// in their alpha and share a draw call.

constexpr const char* kStreamVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float grow;
uniform mat4 viewProjection;
out vec2 vUv;
#if GLOW
// The corners of a glow or a blob share one colour, which so needs no work at each pixel.
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
#if DISTANCE || GLOW
flat out float vGrow;
#endif

void main() {
#if DISTANCE || GLOW
    vGrow = grow;
#endif
    vUv = uv;
    vColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Shared by both stages: a faceted model is lit at its corners, any other at each pixel.
constexpr const char* kLighting = R"(
#if TOON
// The light is fixed to the camera, so a model looks the same in a battle and in a window.
const vec3 kLight = vec3(-0.38, 0.54, 0.75);
const vec3 kHalfway = vec3(-0.30, 0.52, 0.80);
const vec3 kShade = vec3(0.55, 0.50, 0.68);
const vec3 kSun = vec3(1.04, 1.02, 0.97);

// facing: the normal, with z toward the eye, and in w the share of the colour that ignores the
// light. glow: the rim's colour and strength. Without a glow the outline is its colour alone,
// so it needs no normal.
vec4 Shade(vec4 albedo, vec4 facing, vec4 glow) {
#if HULL
    vec3 color = albedo.rgb;
#endif
#if !HULL || RIM
    vec3 normal = normalize(facing.xyz + vec3(0.0, 0.0, 1e-6));
    float edge = 1.0 - clamp(normal.z, 0.0, 1.0);
#endif
#if !HULL
    float toLight = dot(normal, kLight);
    float lit = smoothstep(0.16, 0.46, toLight);
    // Shade deepens a colour rather than greying it.
    vec3 color = albedo.rgb * mix(kShade + albedo.rgb * 0.26, kSun, lit) * (0.92 + 0.10 * toLight);

    float backLight = smoothstep(0.55, 0.85, edge) * clamp(normal.x * 0.9 + 0.35, 0.0, 1.0);
    color += (albedo.rgb * 0.22 + vec3(0.08, 0.11, 0.16)) * backLight;
    color += smoothstep(0.955, 0.985, dot(normal, kHalfway)) * 0.16;
    color = mix(color, albedo.rgb, facing.w);
#endif
#if RIM
    // A white glow floods the body, as a flash should. A coloured one keeps to the edge.
    float flood = min(glow.r, min(glow.g, glow.b));
    float strength = glow.a * (0.06 + 0.66 * flood * flood + 0.8 * edge);
    color = mix(color, glow.rgb, min(strength, 0.92));
#endif
    return vec4(color, 1.0) * albedo.a;
}
#endif
)";

// What both model programs take: the corner's place, each copy's own values, and the camera.
constexpr const char* kCopyInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 5) in vec4 row0;
layout(location = 6) in vec4 row1;
layout(location = 7) in vec4 row2;
layout(location = 8) in vec4 tint;
layout(location = 9) in vec4 emission;  // alpha: 1 when additive
layout(location = 10) in vec4 rim;
layout(location = 11) in vec4 outline;
layout(location = 12) in vec4 silhouette;
uniform mat4 viewProjection;
uniform mat4 view;
)";

// Each vec4 of the model is one row of the transform, so the vector stands on the left: vec4(p,
// 1.0) * model. For skinned copies row0.x holds the copy's first bone instead: first bone 20 and a
// corner's bone 2 read bones[66] to bones[68]. The hull is pushed out before the model transform,
// so its width scales with the model. In SCROLL, parameters (0.25, 0.1, 2) put the fold at 1.5,
// and a corner 0.157 beyond it turns about a quarter circle and rises by about 0.1. The radius
// shrinks by 1% per radian, which keeps the windings apart.
constexpr const char* kMeshVertex = R"(
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 normal;
layout(location = 4) in vec3 traits;
uniform vec4 uvTransform;
uniform vec4 parameters;
#if SKINNED
uniform vec4 bones[3 * MAX_BONES];
#endif
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
#if TOON && !FACETED && (!HULL || RIM)
out vec4 vNormal;
#endif
#if RIM && !FACETED
flat out vec4 vRim;
#endif

void main() {
#if SKINNED
    // The copies of a mesh in one call keep their bones one after another.
    int bone = (int(row0.x) + int(traits.x)) * 3;
    mat3x4 model = mat3x4(bones[bone], bones[bone + 1], bones[bone + 2]);
#else
    mat3x4 model = mat3x4(row0, row1, row2);
#endif
    vec3 local = position;
    vec4 base = color * tint;
#if TOON
    float hull = traits.z;
    local += normal * (outline.a * hull);
    // The line keeps a little of the colour it surrounds, which is softer than plain ink.
    vec3 ink = outline.rgb + base.rgb * 0.16;
    base.rgb = mix(mix(base.rgb + emission.rgb, silhouette.rgb, silhouette.a), ink, hull);
    vec4 facing = vec4(0.0);
    vec4 glow = vec4(0.0);
#if !HULL || RIM
    vec3 toEye = mat3(view) * (vec4(normal, 0.0) * model) * vec3(1.0, 1.0, -1.0);
    facing = vec4(toEye * inversesqrt(dot(toEye, toEye) + 1e-12),
                  max(max(traits.y, hull), silhouette.a * 0.8));
#endif
#if RIM
    glow = vec4(rim.rgb, rim.a * (1.0 - hull * 0.7));
#endif
#if FACETED
    vColor = Shade(base, facing, glow);
#else
#if !HULL || RIM
    vNormal = facing;
#endif
#if RIM
    vRim = glow;
#endif
    vColor = base;
#endif
#else
    vColor = vec4(base.rgb * base.a, base.a * (1.0 - emission.a));
#endif
#if SCROLL
    // Beyond the fold the sheet winds round a cylinder. parameters: progress, radius, length.
    float fold = (1.0 - parameters.x) * parameters.z;
    float turn = max(local.x - fold, 0.0) / max(parameters.y, 1e-4);
    float radius = parameters.y * max(1.0 - turn * 0.01, 0.2);
    local.x = min(local.x, fold) + radius * sin(turn);
    local.y += parameters.y - radius * cos(turn);
#endif
#if TEXTURED
    vUv = uv * uvTransform.xy + uvTransform.zw;
#endif
    gl_Position = viewProjection * vec4(vec4(local, 1.0) * model, 1.0);
}
)";

// The first branch that applies sets the coverage or texture, so BLUR and DISTANCE must stand
// before plain TEXTURED. In a distance field byte 128 is the edge; one texel inside it, at 4
// texels per pixel, Coverage gives 1 / 4 + 0.5 = 0.75. The blur's seven weights add up to 1, which
// keeps the brightness, and Blit sets a step along one axis per pass. A glow at radius 0.55 has t
// 0.5, fade 0.5 and coverage 0.25. Smooth toon models are lit after texturing, whereas faceted
// ones arrive lit and the texture multiplies that colour.
constexpr const char* kFragment = R"(
uniform sampler2D mainTexture;
uniform sampler2D secondTexture;
uniform vec4 parameters;
#if TEXTURED || GLOW
in vec2 vUv;
#endif
#if GLOW
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
out vec4 result;

#if DISTANCE || GLOW
flat in float vGrow;
#endif

#if DISTANCE
// The edge is one screen pixel wide at any scale.
float Coverage() {
    float inside = (texture(mainTexture, vUv).a * 255.0 / 128.0 - 1.0) * float(DISTANCE_REACH);
    vec2 texel = vUv * vec2(textureSize(mainTexture, 0));
    float texelsPerPixel = (length(dFdx(texel)) + length(dFdy(texel))) * 0.5;
    return clamp((inside + vGrow) / max(texelsPerPixel, 1e-4) + 0.5, 0.0, 1.0);
}
#endif

#if TOON && !FACETED && (!HULL || RIM)
in vec4 vNormal;
#endif
#if RIM && !FACETED
flat in vec4 vRim;
#endif
void main() {
    vec4 color = vColor;
#if BLUR
    vec2 tap = parameters.xy;
    color *= texture(mainTexture, vUv) * 0.324 +
             (texture(mainTexture, vUv + tap) + texture(mainTexture, vUv - tap)) * 0.232 +
             (texture(mainTexture, vUv + 2.0 * tap) + texture(mainTexture, vUv - 2.0 * tap)) * 0.0855 +
             (texture(mainTexture, vUv + 3.0 * tap) + texture(mainTexture, vUv - 3.0 * tap)) * 0.0205;
#elif SCROLL && TEXTURED
    color *= gl_FrontFacing ? texture(mainTexture, vUv) : texture(secondTexture, vUv);
#elif DISTANCE
    color *= Coverage();
#elif TEXTURED
    color *= texture(mainTexture, vUv);
#elif GLOW
    // The soft round shapes as their pictures are painted, and nothing where the pictures' pixels
    // round to 0. A fetch from the texture costs a software renderer more than this. The glow
    // (vGrow 0) fades from 1 in the middle to 0 at 1.1 of the half size, and squares that; the
    // blob (vGrow 1) fades from 0.62 to 1.
    float radius = length(vUv * 2.0 - 1.0);
    bool blob = vGrow > 0.5;
    float t = clamp(blob ? (1.0 - radius) / 0.38 : 1.0 - radius / 1.1, 0.0, 1.0);
    float fade = t * t * (3.0 - 2.0 * t);
    float coverage = blob ? fade : fade * fade;
    color *= coverage < 0.5 / 255.0 ? 0.0 : coverage;
#endif
#if CUTOUT
    if (color.a < 0.02) discard;
#endif
#if GRAY
    color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
#elif TOON && !FACETED
    vec4 facing = vec4(0.0);
    vec4 glow = vec4(0.0);
#if !HULL || RIM
    facing = vNormal;
#endif
#if RIM
    glow = vRim;
#endif
    color = Shade(color, facing, glow);
#endif
    result = color;
}
)";

// A sphere and its outline, worked out at each pixel of a square that faces the eye, as the
// mesh's triangles and its inside-out hull would draw them: the near side of the sphere, and
// around it the far side of the hull, at their own depths.
//
// Each pixel's ray is worked out in the sphere's own frame, its radius 1, its centre at 0 and z
// away from the eye through the centre, where the square lies in the plane z = 0. There a ray
// through the square's point (s, q, 0) runs along (a s, a q, k): a is 1 and k the distance over
// the radius for an eye at a point, a is 0 and k 1 for a parallel view. What depends on the
// sphere alone is worked out once at its corners, so a pixel pays only for its own ray.
constexpr const char* kBallVertex = R"(
uniform vec4 eye;        // the camera's place, w 1; or the way a parallel view looks, w 0
uniform vec4 ballShape;  // centre and radius, in the mesh
uniform vec4 ballUp;     // the way its colours run; w: its share of the outline
out vec2 vAcross;        // the square's point (s, q), in radii from the centre; r is its s s + q q
out vec4 vClip;          // the clip z and w of that point, and of the ray's step from it
flat out vec3 vRay;      // a, k, and the sphere's radius over the outline's
flat out vec4 vReach;    // under the root for the sphere, x - y r, and for the outline, z - w r
flat out mat3 vToEye;    // from the frame to the eye's, with z toward the eye
flat out vec3 vUp;       // the way its colours run, in the frame, halved
flat out vec4 vTint;
flat out vec4 vEmission;
flat out vec4 vRim;
flat out vec4 vOutline;
flat out vec4 vSilhouette;

void main() {
    mat3x4 model = mat3x4(row0, row1, row2);
    float scale = length(row0.xyz);
    vec3 center = vec4(ballShape.xyz, 1.0) * model;
    float radius = ballShape.w * scale;
    float outer = radius + max(outline.a * ballUp.w * scale, 0.0);
    bool fromPoint = eye.w > 0.5;
    vec3 forward = fromPoint ? center - eye.xyz : eye.xyz;
    float distance = length(forward);
    forward /= distance;
    // Seen from near, a sphere fills more of the plane through its centre than its radius.
    float reach = fromPoint
        ? outer * distance * inversesqrt(max(distance * distance - outer * outer, 1e-8))
        : outer;
    vec3 right = normalize(cross(vec3(view[0][1], view[1][1], view[2][1]), forward));
    vec3 up = cross(forward, right);
    vec2 across = position.xy * (2.02 * reach);
    vec3 at = center + right * across.x + up * across.y;
    vAcross = across / radius;

    float a = fromPoint ? 1.0 : 0.0;
    float k = fromPoint ? distance / radius : 1.0;
    float m = outer / radius;
    vRay = vec3(a, k, 1.0 / m);
    vReach = vec4(k * k, k * k - a, k * k * m * m, k * k - a * m * m);
    vec4 clip = viewProjection * vec4(at, 1.0);
    vec4 onward = viewProjection * vec4(fromPoint ? at - eye.xyz : forward * radius, 0.0);
    vClip = vec4(clip.zw, onward.zw);
    vToEye = mat3(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, -1.0) * mat3(view) *
             mat3(right, up, forward);
    vec3 colours = normalize(vec4(ballUp.xyz, 0.0) * model);
    vUp = vec3(dot(right, colours), dot(up, colours), dot(forward, colours)) * 0.5;
    vTint = tint;
    vEmission = emission;
    vRim = rim;
    vOutline = outline;
    vSilhouette = silhouette;
    gl_Position = clip;
}
)";

// Putting the ray into the sphere's equation gives a quadratic in along, whose discriminant is
// body for the sphere and ring for the outline. In a parallel view (a 0, k 1) with across 0.36,
// body is 0.64, root and along are -0.8, and the normal is (s, q, -0.8), of length 1. The outline
// is at least as large as the sphere, so testing ring first drops only pixels outside both. The
// factors 0.16, 0.8 and 0.3 repeat those of kMeshVertex and must change with them, or balls and
// meshes would differ. Depth is divided by w here because gl_FragDepth takes a window depth from 0
// to 1.
constexpr const char* kBallFragment = R"(
uniform vec4 ballLow;   // the colour at the bottom
uniform vec4 ballHigh;  // and at the top
uniform float ballGlow;
in vec2 vAcross;
in vec4 vClip;
flat in vec3 vRay;
flat in vec4 vReach;
flat in mat3 vToEye;
flat in vec3 vUp;
flat in vec4 vTint;
flat in vec4 vEmission;
flat in vec4 vRim;
flat in vec4 vOutline;
flat in vec4 vSilhouette;
out vec4 result;

void main() {
    float across = dot(vAcross, vAcross);
    float ring = vReach.z - across * vReach.w;
    if (ring < 0.0) discard;
    float body = vReach.x - across * vReach.y;
    bool onBody = body >= 0.0;
    // The near root on the sphere, the far one on the outline.
    float root = onBody ? -sqrt(body) : sqrt(ring);
    float along = (root - vRay.x * across) / (vRay.x * across + vRay.y * vRay.y);
    vec3 normal = vec3(vAcross * (1.0 + vRay.x * along), vRay.y * along) * (onBody ? 1.0 : vRay.z);
    vec4 base = mix(ballLow, ballHigh, clamp(dot(normal, vUp) + 0.5, 0.0, 1.0)) * vTint;
    // The outline ignores the light, and keeps a little of the colour it surrounds.
    vec4 facing = vec4(vToEye * normal, 1.0);
    if (onBody) {
        base.rgb = mix(base.rgb + vEmission.rgb, vSilhouette.rgb, vSilhouette.a);
        facing.w = max(ballGlow, vSilhouette.a * 0.8);
    } else {
        base.rgb = vOutline.rgb + base.rgb * 0.16;
    }
    vec4 glow = vec4(0.0);
#if RIM
    glow = vec4(vRim.rgb, vRim.a * (onBody ? 1.0 : 0.3));
#endif
    result = Shade(base, facing, glow);
    vec2 depth = vClip.xy + vClip.zw * along;
    gl_FragDepth = depth.x / depth.y * 0.5 + 0.5;
}
)";

// Returns the head that both stages share. It holds only the version, the default precisions and
// the macros, so any piece can follow it.
std::string Preamble(const Variant& variant) {
    // Every name is defined even when its value is 0, since GLSL ES rejects an undefined name in
    // an #if. TOON also requires a mesh, because stream vertices carry no normal; a stream variant
    // with the Toon program therefore draws its plain colour. BLUR requires a texture, as vUv is
    // declared only with TEXTURED or GLOW. MAX_BONES sizes the uniform array, so a call's copies
    // must together fit into that many bones.
    const std::pair<const char*, int> switches[] = {
        {"TOON", variant.mesh && variant.program == ShaderProgram::Toon},
        {"GRAY", variant.program == ShaderProgram::Gray},
        {"BLUR", variant.textured && variant.program == ShaderProgram::Blur},
        {"SCROLL", variant.program == ShaderProgram::Scroll},
        {"GLOW", variant.program == ShaderProgram::Glow},
        {"SKINNED", variant.skinned},
        {"TEXTURED", variant.textured},
        {"DISTANCE", variant.distance},
        {"DISTANCE_REACH", Texture::kDistanceReach},
        {"CUTOUT", variant.cutout},
        {"HULL", variant.hull},
        {"RIM", variant.rim},
        {"FACETED", variant.faceted},
        {"MAX_BONES", Mesh::kMaxBones},
    };
    // The version directive has to come before everything else in a shader, which is why this text
    // leads. The fragment stage has no default precision for floats, and a uniform that both
    // stages use, such as parameters, must have the same precision in each to link.
    std::string text = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";
    // The table holds ints so that a switch prints as 1 or 0: a skinned variant yields "#define
    // SKINNED 1". A bool would be formatted as true, which the #if lines could not evaluate.
    for (const auto& [name, value] : switches) text += fmt::format("#define {} {}\n", name, value);
    return text;
}

}  // namespace

// The text must be paired with FragmentSource of an equal variant; both test ball first, so they
// agree on which pair of programs is meant.
std::string VertexSource(const Variant& variant) {
    // Ball is tested before mesh because a ball variant needs mesh set as well, along with the
    // Toon program: without them TOON is 0 and the fragment stage has no Shade to call. Lighting
    // is left out here, as a ball is lit at its pixels.
    if (variant.ball) return Preamble(variant) + kCopyInputs + kBallVertex;
    // The lighting goes ahead of the mesh program because faceted models call Shade from its main;
    // with TOON 0 it adds no code. Stream vertices leave out the copies' inputs, and their
    // location 3 is grow where a mesh has its normal. The literal locations must match the
    // Attribute enum, in which the copies' rows start at 5.
    return Preamble(variant) +
           (variant.mesh ? std::string(kLighting) + kCopyInputs + kMeshVertex : kStreamVertex);
}

// One fragment program serves meshes and streams alike, and the macros select what it reads; only
// balls have their own.
std::string FragmentSource(const Variant& variant) {
    // Shade has to be declared before the main that calls it, so the lighting comes between the
    // macros and the program. For variants without TOON it is empty, which lets it be added
    // without a test.
    return Preamble(variant) + kLighting + (variant.ball ? kBallFragment : kFragment);
}

}  // namespace gl
