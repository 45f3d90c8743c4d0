/*
 * Keeps a material's numbers, textures and tags in one list searched by name, and falls back on
 * the shader's defaults for vectors that were never set. Floats and colours are stored as a
 * `Vec4`, so their getters and setters all go through the vector ones. `Resolve` turns the named
 * values into the fixed set that drawing needs and keeps the result. `Set` and `SetShader` drop
 * that result, so a change to the list or the shader has to go through them.
 */
#include "engine/render/material.h"

#include <stdexcept>

namespace {

// Tags share the list of values, where property names all begin with an underscore.
std::string TagKey(std::string_view name) {
    return fmt::format("#{}", name);
}

// Throws before the caller stores anything, so a material never holds a null shader and the other
// methods use it unchecked.
Ptr<Shader> Require(Ptr<Shader> shader, std::string_view name = {}) {
    if (!shader) throw std::invalid_argument(fmt::format("There is no shader \"{}\"", name));
    return shader;
}

struct Defaults {
    std::map<std::string, Ptr<Material>, std::less<>> byShader;
};

}  // namespace

Material::Material(Ptr<Shader> shader) : shader(Require(std::move(shader))) {}

Material::Material(std::string_view shaderName)
    : shader(Require(Shader::Find(shaderName), shaderName)) {}

Ptr<Material> Material::Default(std::string_view shaderName) {
    auto& byShader = PerBoot<Defaults>().byShader;
    if (const auto found = byShader.find(shaderName); found != byShader.end()) return found->second;
    // An unknown name throws here, before the map is touched, so no empty entry is left behind.
    const Ptr<Material> made = New<Material>(shaderName);
    made->SetName(std::string(shaderName));
    return byShader[std::string(shaderName)] = made;
}

Ptr<Material> Material::Clone() const {
    return New<Material>(*this);
}

// A null shader throws before the assignment and leaves the material as it was.
void Material::SetShader(Ptr<Shader> value) {
    shader = Require(std::move(value));
    resolved.reset();
}

// Null also when the name holds another type, so a texture set under a name does not read as a
// vector. The pointer is good only until the next `Set`, which may move the list.
template <class T>
const T* Material::Find(std::string_view name) const {
    for (const auto& [key, value] : values) {
        if (key == name) return std::get_if<T>(&value);
    }
    return nullptr;
}

void Material::Set(std::string_view name, Value value) {
    resolved.reset();
    for (auto& [key, held] : values) {
        if (key != name) continue;
        // Replaces the value even with one of another type, so a name is held once.
        held = std::move(value);
        return;
    }
    values.emplace_back(name, std::move(value));
}

bool Material::HasProperty(std::string_view name) const {
    return name == "_MainTex" || shader->FindProperty(name) || Find<Vec4>(name) ||
           Find<Ptr<Texture>>(name);
}

float Material::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}

void Material::SetFloat(std::string_view name, float value) {
    Set(name, Vec4{value});
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

void Material::SetColor(std::string_view name, const Color& value) {
    Set(name, Vec4{value.r, value.g, value.b, value.a});
}

Vec4 Material::GetVector(std::string_view name) const {
    if (const Vec4* value = Find<Vec4>(name)) return *value;
    const Shader::Property* property = shader->FindProperty(name);
    return property ? property->initial : Vec4{};
}

void Material::SetVector(std::string_view name, const Vec4& value) {
    Set(name, value);
}

Ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto* texture = Find<Ptr<Texture>>(name);
    return texture ? *texture : nullptr;
}

void Material::SetTexture(std::string_view name, Ptr<Texture> value) {
    Set(name, std::move(value));
}

std::string Material::Tag(std::string_view name) const {
    const std::string* tag = Find<std::string>(TagKey(name));
    return tag ? *tag : "";
}

void Material::SetTag(std::string_view name, std::string value) {
    Set(TagKey(name), std::move(value));
}

const Material::Resolved& Material::Resolve() const {
    if (resolved) return *resolved;
    // Not `emplace()`: clang takes the nested struct's defaults to be unknown there.
    Resolved& look = *(resolved = Resolved());
    look.tint = MainColor();
    for (const char* factor : {"_MainColor", "_TextureColor", "_TintColor"}) {
        // An absent factor would read as zero and wipe out the tint, so it is skipped.
        if (HasProperty(factor)) look.tint = look.tint * GetColor(factor);
    }
    // Scales opacity only: a tint alpha of 0.8 with a mask of 0.5 gives 0.4.
    if (HasProperty("_N_mask")) look.tint.a *= GetFloat("_N_mask");
    look.emission = GetColor("_EmissionColor").WithAlpha(shader->traits.additive ? 1 : 0);
    look.rim = GetColor("_RimColor").WithAlpha(shader->traits.rimGlow ? GetFloat("_RimPower") : 0);
    look.outline = GetColor("_OutLineColor").WithAlpha(GetFloat("_Factor"));
    look.silhouette = GetColor("_CucolorisColor");
    look.parameters = {GetFloat("_Progress"), GetFloat("_Radius"), GetFloat("_MaxX"), 0};
    look.texture = MainTexture();
    look.secondTexture = GetTexture("_SecTex");
    // Only a rectangle set on the material clips; a shader's default for it is not consulted.
    if (const Vec4* clip = Find<Vec4>("_ClipRect")) look.clip = *clip;
    look.clipInWorld = GetFloat("_UseClipRect") == 1;
    return look;
}
