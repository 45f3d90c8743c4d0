// The asset kind of materials: a shader, and values for the properties that start with "_".

#include "engine/assets/asset_kind.h"
#include "engine/assets/source/entries.h"
#include "engine/render/material.h"

namespace {

// The end of the key picks the type, with "Tex" and "Color" tried before the value is looked at: a
// list under "_GlowColor" becomes a colour, one under "_Glow" a vector, and a lone number under
// "_Glow" a float.
void SetProperty(Material& material, const DataNode& entry) {
    if (entry.key.ends_with("Tex")) {
        material.SetTexture(entry.key, assets::Read<Ptr<Texture>>(entry));
    } else if (entry.key.ends_with("Color")) {
        material.SetColor(entry.key, assets::Read<Color>(entry));
    } else if (entry.IsList()) {
        material.SetVector(entry.key, assets::Read<Vec4>(entry));
    } else {
        material.SetFloat(entry.key, entry.AsFloat());
    }
}

Ptr<Object> ReadMaterial(const DataNode& node) {
    Entries source(node);
    const Ptr<Shader> shader = Shader::Find(source.Get<std::string>("shader", "Toon"));
    if (!shader) node.Require("shader").Fail("there is no such shader");

    const Ptr<Material> material = New<Material>(shader);
    if (const DataNode* queue = source.Find("queue")) material->SetRenderQueue(queue->AsInt());
    // Passing the material's current value as the default leaves it unchanged when the key is
    // absent.
    material->textureScale = source.Get("textureScale", material->textureScale);
    material->textureOffset = source.Get("textureOffset", material->textureOffset);
    for (const DataNode& entry : node.items) {
        // The underscore test comes first, so other keys are not looked up here.
        if (entry.key.starts_with('_') && source.Find(entry.key)) SetProperty(*material, entry);
    }
    // Must stay after the last lookup; read new keys above it.
    source.Finish();
    return material;
}

const bool registered = assets::AddKind<Material>(
    {.suffixes = {".mat"}, .collection = "materials", .fromEntry = ReadMaterial});

}  // namespace
