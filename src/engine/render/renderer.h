#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_source.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/sorting.h"

/// The base of all that is drawn in the world. Disable one to hide it. Inside a canvas it is drawn
/// in sibling order, until it is given a sorting layer or order of its own.
///
/// Template fields: `sortingLayer`, `sortingOrder`, and `material`, `materials` or `shader`.
class Renderer : public DrawSource {
public:
    void Describe(Fields& fields) override;

    /// An unknown name is an error, and changes nothing.
    void SetSortingLayer(std::string_view name);
    std::string_view SortingLayerName() const { return sorting::LayerName(sortingLayer); }
    SortKey Key() const { return {sortingLayer, sortingOrder}; }

    /// The first material as it is, which others may use too. Never empty.
    Ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(Ptr<Material> material);
    /// The first material, after replacing a shared one with this renderer's own copy.
    Ptr<Material> OwnMaterial();

    /// A mesh is drawn once with each material; other renderers use only the first.
    std::vector<Ptr<Material>> SharedMaterials() const;
    void SetSharedMaterials(std::vector<Ptr<Material>> values);
    std::vector<Ptr<Material>> OwnMaterials();

    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    /// By the cameras whose mask has the object's layer, and never by the pass over everything.
    bool IsSeenBy(const Camera* camera) const final { return DrawSource::IsSeenBy(camera); }

protected:
    /// The shader that is used when no material is given.
    virtual std::string_view DefaultShader() const { return "Sprite"; }
    /// Queues geometry with this renderer's material and sort key.
    void Submit(DrawQueue& queue, Geometry geometry) const;

private:
    bool IsRenderer() const final { return true; }
    Ptr<Material> Own(size_t slot);

    std::vector<Ptr<Material>> materials;
    std::vector<Ref<Material>> copies;  // made for this renderer; one stays its own when set again
    /// The default material last used in place of a missing one, and its shader's name, which
    /// spares every drawing a search of the defaults by name.
    mutable Ptr<Material> fallback;
    mutable std::string fallbackShader;
};
