#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

/// A shader with values for its named properties. Values outlast a change of shader, and one that
/// was never set reads as the shader's default, or zero.
///
/// Any material is clipped to "_ClipRect" (min x, min y, max x, max y) once that is set: in world
/// units while "_UseClipRect" is 1, otherwise in device coordinates from -1 to 1.
class Material final : public Asset {
public:
    explicit Material(Ptr<Shader> shader);
    /// Throws for an unknown name.
    explicit Material(std::string_view shaderName);

    /// The one plain material of a shader, shared by all who ask. Do not change it.
    static Ptr<Material> Default(std::string_view shaderName);
    Ptr<Material> Clone() const;

    const Ptr<Shader>& GetShader() const { return shader; }
    void SetShader(Ptr<Shader> value);

    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vec4& value);
    Ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Ptr<Texture> value);

    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& value) { SetColor("_Color", value); }
    Ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    /// Free-form marks for the game's use; empty when unset.
    std::string Tag(std::string_view name) const;
    void SetTag(std::string_view name, std::string value);

    /// The shader's queue unless one was set.
    int RenderQueue() const { return queue.value_or(shader->traits.queue); }
    void SetRenderQueue(int value) { queue = value; }

    /// The properties as the device wants them, worked out again only after a change.
    struct Resolved {
        Color tint;
        Color emission;
        Color rim;      // alpha is the strength
        Color outline;  // alpha is the width
        Color silhouette;
        std::array<float, 4> parameters{};
        Ptr<Texture> texture;
        Ptr<Texture> secondTexture;
        std::optional<Vec4> clip;
        bool clipInWorld = false;
    };
    const Resolved& Resolve() const;

    Vec2 textureScale{1, 1};
    Vec2 textureOffset;

private:
    using Value = std::variant<Vec4, Ptr<Texture>, std::string>;

    template <class T>
    const T* Find(std::string_view name) const;
    void Set(std::string_view name, Value value);

    Ptr<Shader> shader;
    std::vector<std::pair<std::string, Value>> values;
    std::optional<int> queue;
    mutable std::optional<Resolved> resolved;
};
