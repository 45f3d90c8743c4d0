#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

class Material;
class Renderer;

/// Keeps a particle effect of a list cell inside the list's mask as the list scrolls, through the
/// "_ClipRect" of its material.
class ParticleClip : public Component {
public:
    /// Binds this effect to the mask, and follows the nearest paged scroll view at or above it.
    void SetRect2D(const Ref<RectMask>& mask);
    /// Binds the effects directly below `tran` instead, following the mask's own scroll view.
    void SetRect2D(const Ref<RectMask>& mask, const Ref<SceneObject>& tran);
    static void SetChildClip(const Ref<SceneObject>& tran, const Ref<RectMask>& mask);

private:
    void Clip();

    Ref<RectMask> mMask;
    Ptr<Material> mt;
};

/// Writes a mask's rectangle, in the canvas camera's device coordinates, into the marked
/// materials below it: those with the tag "ParticleMask" of "true".
void PushFxClipRect(UiElement& mask);

/// A mask by shape that also clips the marked effects below it.
class MaskEx : public Mask {
public:
    void OnStarted() override { SetFxClipRect(); }
    void OnEnabled() override;
    void OnRectChanged() override { SetFxClipRect(); }
    void SetFxClipRect() { PushFxClipRect(*this); }
};

/// A rectangle mask that also clips the marked effects below it.
class RectMask2dEx : public RectMask {
public:
    void OnStarted() override { SetFxClipRect(); }
    void OnEnabled() override;
    void OnRectChanged() override { SetFxClipRect(); }
    void SetFxClipRect() { PushFxClipRect(*this); }
};

namespace VuzavErizevo {

/// Writes its own rectangle, in camera clip space, into the shared materials of renderers.
class SetClipRect : public UiElement {
public:
    void OnStarted() override { SetRect(); }

    /// All active renderers below when none are given; a list given empty changes nothing.
    void SetRect(std::optional<std::vector<Ref<Renderer>>> renderers = std::nullopt);
    /// The renderers among the components, or all below when no list is given.
    void SetRectInChildren(const std::optional<std::vector<Ref<Component>>>& components);
};

/// Gives the renderers below it, and maybe the canvases, a sorting layer and an order.
class SetSortingLayer : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override { SetOrder(); }

    void SetOrder();
    void ResetOrder(int newOrder);

    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
    bool setCanvas = false;
    bool addOrderTo = false;  // add to each order instead of replacing it
};

}  // namespace VuzavErizevo

/// Draws nothing, and takes pointers over its rectangle.
class RaycastImage : public Graphic {
protected:
    void BuildMesh(UiMesh&) override {}
};
