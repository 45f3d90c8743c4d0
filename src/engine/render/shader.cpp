/*
 * Turns a constant table of traits into shared Shader objects, which are looked up by name.
 * Library builds one shader for each row of kShaders and holds them in the table's order; Find and
 * All hand out those same objects. A shader's traits refer to the property arrays here, so the
 * arrays must outlive the shaders, as constants at namespace scope do.
 */
#include "engine/render/shader.h"

namespace {

using render_queue::kOpaque;
using render_queue::kTransparent;

constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kZero;

constexpr Shader::Property kPlain[] = {{"_Color", kWhite}};

// "_Color", "_MainColor" and "_TextureColor" multiply; "_Factor" is the outline's width in the
// model's units; "_CucolorisColor" covers the model as far as its alpha says.
constexpr Shader::Property kModel[] = {
    {"_Color", kWhite},
    {"_MainColor", kWhite},
    {"_TextureColor", kWhite},
    {"_EmissionColor", kZero},
    {"_RimColor", kWhite},
    {"_RimPower", kZero},
    {"_Factor", {0.036f, 0, 0, 0}},
    {"_OutLineColor", {0.09f, 0.06f, 0.15f, 1}},
    {"_CucolorisColor", kZero},
};

// Indexes 6 and 7 are "_Factor" and "_OutLineColor", so a dead model has the same outline as a
// living one. Inserting or moving an entry of kModel before them would silently pick others. The
// rim and emission entries are left out, so FindProperty gives null for them.
constexpr Shader::Property kDeadModel[] = {
    {"_Color", kWhite}, {"_MainColor", {0.45f, 0.45f, 0.5f, 1}}, kModel[6], kModel[7]};

// "_N_mask" fades the effect from 1 to 0.
constexpr Shader::Property kEffect[] = {{"_Color", kWhite}, {"_N_mask", {1, 0, 0, 0}}};

constexpr Shader::Property kScroll[] = {{"_Color", kWhite},
                                        {"_Progress", kZero},
                                        {"_Radius", {0.5f, 0, 0, 0}},
                                        {"_MaxX", {10, 0, 0, 0}}};

constexpr Shader::Property kBlur[] = {{"_Color", kWhite}, {"_Parameter", {1, -1, 0, 0}}};

// The position in an initializer counts: name, program, queue, properties, then the two flags.
// Rows that set a flag name their fields, so that it is plain which one is meant.
constexpr Shader::Traits kShaders[] = {
    {"Sprite", ShaderProgram::Unlit, kTransparent, kEffect},
    {"Glow", ShaderProgram::Glow, kTransparent, kEffect},
    {.name = "Additive",
     .program = ShaderProgram::Unlit,
     .queue = kTransparent,
     .properties = kEffect,
     .additive = true},
    {"Toon", ShaderProgram::Toon, kOpaque, kModel},
    {.name = "Custom/Rim001",
     .program = ShaderProgram::Toon,
     .queue = kOpaque,
     .properties = kModel,
     .rimGlow = true},
    {"Custom/DeadShader", ShaderProgram::Toon, kOpaque, kDeadModel},
    {"Unlit", ShaderProgram::Unlit, kOpaque, kPlain},
    {"Gray", ShaderProgram::Gray, kTransparent, kPlain},
    {"Unlit/ScrollPanel", ShaderProgram::Scroll, kOpaque, kScroll},
    {"Custom/ScreenGray", ShaderProgram::Gray, kTransparent, kPlain},
    {"NBMobileBlur", ShaderProgram::Blur, kTransparent, kBlur},
};

struct Library {
    Library() {
        for (const Shader::Traits& traits : kShaders) shaders.push_back(New<Shader>(traits));
    }

    std::vector<Ptr<Shader>> shaders;
};

}  // namespace

Shader::Shader(const Traits& traits) : traits(traits) {
    SetName(std::string(traits.name));
}

// Compares exactly, case and any "Custom/" prefix included, and the first match wins, so a second
// row with the same name would never be found.
Ptr<Shader> Shader::Find(std::string_view name) {
    for (const Ptr<Shader>& shader : PerBoot<Library>().shaders) {
        if (shader->traits.name == name) return shader;
    }
    return nullptr;
}

std::vector<Ptr<Shader>> Shader::All() {
    return PerBoot<Library>().shaders;
}

// The result points into the constant arrays above, so it stays valid without holding the shader.
const Shader::Property* Shader::FindProperty(std::string_view name) const {
    const auto found = std::ranges::find(traits.properties, name, &Property::name);
    return found == traits.properties.end() ? nullptr : &*found;
}
