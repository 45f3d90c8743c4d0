/*
 * Registers itself with its rectangle while enabled, and keeps a mesh that setters mark as stale
 * and GetMesh rebuilds on demand.
 */
#include "engine/ui/graphic.h"

#include "engine/render/material.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/mesh_effect.h"

void Graphic::Describe(Fields& fields) {
    fields("color", color)("material", material)("hits", takesHits);
}

void Graphic::OnEnabled() {
    Area().parts.graphic = this;
    MarkLayoutDirty();
}

void Graphic::OnDisabled() {
    // Another graphic may have taken the place since, and must keep it.
    if (Area().parts.graphic == this) Area().parts.graphic = nullptr;
    MarkLayoutDirty();
}

void Graphic::SetColor(Color value) {
    if (std::exchange(color, value) != value) MarkMeshDirty();
}

const UiMesh& Graphic::GetMesh() {
    // The flag is cleared before the build, so a change marked during it causes another build at
    // the next call.
    if (std::exchange(meshDirty, false)) {
        builtMesh.Clear();
        BuildMesh(builtMesh);
        for (const Ref<MeshEffect>& effect : Node()->GetComponents<MeshEffect>()) {
            if (effect->Enabled()) effect->Modify(builtMesh);
        }
        FinishMesh(builtMesh);
    }
    return builtMesh;
}

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.AddQuad(Area().LocalRect(), {0, 0, 1, 1}, color);
}

void Graphic::MarkLayoutDirty() {
    layout::MarkDirty(*Node());
}
