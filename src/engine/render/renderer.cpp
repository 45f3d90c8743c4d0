/*
 * Keeps the sorting place and material slots that drawing components share. The first slot falls
 * back to a default material for the component's shader. Other renderers may use the same
 * materials, so the `Own` methods swap in a clone before a caller changes one, and remember it in
 * `copies`.
 */
#include "engine/render/renderer.h"

#include "engine/render/draw_queue.h"
#include "engine/scene/scene_object.h"

void Renderer::Describe(Fields& fields) {
    fields("sortingLayer", sortingLayer)("sortingOrder", sortingOrder)("materials", materials);
    fields.Shorthand("shader", [this](const DataNode& node, FieldContext&) {
        // Checked first, so that a misspelt name is reported at its place in the data.
        if (!Shader::Find(node.AsText())) node.Fail("there is no such shader");
        SetSharedMaterial(Material::Default(node.AsText()));
    });
    fields.Shorthand("material", [this](const DataNode& node, FieldContext& context) {
        Ptr<Material> material;
        ReadField(material, node, context);
        SetSharedMaterial(material);
    });
}

void Renderer::SetSortingLayer(std::string_view name) {
    if (const auto layer = sorting::FindLayer(name)) {
        sortingLayer = *layer;
    } else {
        logging::Error("There is no sorting layer \"{}\"", name);
    }
}

Ptr<Material> Renderer::SharedMaterial() const {
    if (!materials.empty() && materials[0]) return materials[0];
    const std::string_view shader = DefaultShader();
    // The default is kept between calls and fetched again only when `DefaultShader` names another
    // shader.
    if (!fallback || fallbackShader != shader) {
        fallback = Material::Default(shader);
        fallbackShader = shader;
    }
    return fallback;
}

void Renderer::SetSharedMaterial(Ptr<Material> material) {
    if (materials.empty()) materials.emplace_back();
    materials[0] = std::move(material);
}

std::vector<Ptr<Material>> Renderer::SharedMaterials() const {
    // Never empty, as the first slot has its fallback. Empty later slots are dropped, so {A, null,
    // B} gives {A, B}.
    std::vector<Ptr<Material>> all{SharedMaterial()};
    for (size_t slot = 1; slot < materials.size(); ++slot) {
        if (materials[slot]) all.push_back(materials[slot]);
    }
    return all;
}

void Renderer::SetSharedMaterials(std::vector<Ptr<Material>> values) {
    materials = std::move(values);
}

Ptr<Material> Renderer::OwnMaterial() {
    // Writes the fallback into the first slot and closes gaps, so that `Own` finds a material in
    // the slot it is given. Later slots may move down by this.
    materials = SharedMaterials();
    return Own(0);
}

std::vector<Ptr<Material>> Renderer::OwnMaterials() {
    materials = SharedMaterials();
    for (size_t slot = 0; slot < materials.size(); ++slot) Own(slot);
    return materials;
}

Ptr<Material> Renderer::Own(size_t slot) {
    Ptr<Material>& material = materials[slot];
    // A material this renderer has already cloned is returned as it is, so repeated calls keep
    // earlier changes and make no further copies.
    if (std::ranges::none_of(copies, [&](const Ref<Material>& copy) { return copy == material; })) {
        // Forgets clones that no longer exist, which keeps the list from growing as materials are
        // replaced.
        std::erase_if(copies, [](const Ref<Material>& copy) { return !copy; });
        material = material->Clone();
        copies.emplace_back(material);
    }
    return material;
}

void Renderer::Submit(DrawQueue& queue, Geometry geometry) const {
    // Replaces whatever material the geometry came with by the first slot's.
    geometry.material = SharedMaterial().Get();
    queue.AddWorld(geometry, Key(), Node()->Position());
}
