/*
 * Checks how masks and clip components write their rectangle into the materials of sprite effects,
 * and how a sorting layer changes the orders of the renderers below it. Each effect starts with a
 * clip rectangle of sevens, so a value still at seven shows that nothing wrote to it. The masks
 * and SetClipRect give screen positions from -1 to 1, and two tests set a camera on the canvas
 * before measuring these; ParticleClip gives the list's rectangle in layout units.
 */
#include "ui/widgets/effects/mask_clip.h"
#include "engine/render/camera.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "support/ui_test.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"

namespace {

class MaskClip : public UiTest {
protected:
    // Each effect gets a material of its own, so writing to one does not show up in another.
    // `marked` sets the tag that the masks look for.
    Ref<SpriteRenderer> Effect(const Ref<SceneObject>& parent, bool marked, int order = 0) {
        const auto effect = SceneObject::Create("Effect", parent);
        const auto renderer = effect->AddComponent<SpriteRenderer>();
        const Ptr<Material> material = New<Material>("Sprite");
        if (marked) material->SetTag("ParticleMask", "true");
        material->SetVector("_ClipRect", {7, 7, 7, 7});
        renderer->SetSharedMaterial(material);
        renderer->sortingOrder = order;
        return renderer;
    }
    // Reads the shared material; what ParticleClip writes is read from the renderer's own material
    // instead.
    static Vec4 ClipOf(const Ref<SpriteRenderer>& renderer) {
        return renderer->SharedMaterial()->GetVector("_ClipRect");
    }
};

TEST_F(MaskClip, MasksPushTheirRectangleIntoMarkedMaterialsOnly) {
    const auto overlay = AddImage("Overlay", {0, 0, 100, 100});
    const auto marked = Effect(overlay, true);
    const auto plain = Effect(overlay, false);
    // Added after its effects, so they are already below it when the mask first looks. Although
    // the overlay measures just 100 by 100, the whole screen is expected as long as the canvas has
    // no camera.
    overlay->AddComponent<MaskEx>();
    RunFrames();
    EXPECT_EQ(ClipOf(marked), Vec4(-1, -1, 1, 1)) << "no camera: the whole screen";
    EXPECT_EQ(ClipOf(plain), Vec4(7, 7, 7, 7));

    canvas->GetComponent<Canvas>()->SetCamera(
        SceneObject::Create("Camera")->AddComponent<Camera>());
    RunFrames();
    // Half of a 720 wide screen: the right edge is at 360 / 720 * 2 - 1 = 0. The first two numbers
    // are the lower left corner and the last two the upper right.
    const auto half = AddBox("Half", {0, 0, 360, 1280});
    const auto inside = Effect(half, true);
    half->AddComponent<RectMask2dEx>();
    RunFrames();
    const Vec4 rect = ClipOf(inside);
    EXPECT_NEAR(rect.x, -1, 1e-4f);
    EXPECT_NEAR(rect.y, -1, 1e-4f);
    EXPECT_NEAR(rect.z, 0, 1e-4f);
    EXPECT_NEAR(rect.w, 1, 1e-4f);
}

TEST_F(MaskClip, SortingLayersReplaceOrAddToTheOrders) {
    const auto root = AddBox("Effects", {0, 0, 10, 10});
    const auto a = Effect(root, false, 0);
    const auto b = Effect(root, false, 3);
    // A hidden effect has to be reached as well.
    b->Node()->SetActive(false);
    const auto layer = root->AddComponent<VuzavErizevo::SetSortingLayer>();
    layer->sortingLayerName = "UI";
    layer->addOrderTo = true;
    layer->ResetOrder(5);
    EXPECT_EQ(a->sortingOrder, 5);
    EXPECT_EQ(b->sortingOrder, 8);
    EXPECT_EQ(b->sortingLayer, SortingLayer::UI);
    layer->addOrderTo = false;
    // The order of b falls from 8 to 5, which tells replacing from adding; a would stand at 5
    // either way.
    layer->ResetOrder(5);
    EXPECT_EQ(a->sortingOrder, 5);
    EXPECT_EQ(b->sortingOrder, 5);
}

TEST_F(MaskClip, AClipRectTakesOnlyRenderersAndAParticleFollowsItsList) {
    canvas->GetComponent<Canvas>()->SetCamera(
        SceneObject::Create("Camera")->AddComponent<Camera>());
    RunFrames();
    const auto box = AddBox("Box", {0, 0, 720, 1280});
    const auto effect = Effect(box, false);
    const auto clip = box->AddComponent<VuzavErizevo::SetClipRect>();
    // The effect is a child of the box, but the list given here names no renderer, so it stays
    // untouched.
    clip->SetRectInChildren(std::vector<Ref<Component>>{box->GetComponent<UiRect>()});
    EXPECT_EQ(ClipOf(effect), Vec4(7, 7, 7, 7)) << "a list without renderers clips none";
    // The effect carries no tag and is clipped all the same, because the list names it; the UiRect
    // beside it is passed over.
    clip->SetRectInChildren(std::vector<Ref<Component>>{effect, box->GetComponent<UiRect>()});
    EXPECT_NEAR(ClipOf(effect).x, -1, 1e-3f);
    EXPECT_NEAR(ClipOf(effect).w, 1, 1e-3f);

    const auto list = AddImage("List", {0, 0, 400, 400});
    const auto scroll = list->AddComponent<ScrollRecttransformtBase>();
    scroll->vertical = true;
    scroll->horizontal = false;
    const auto mask = list->AddComponent<RectMask>();
    // The content is twice as high as the list and its top edges line up, which leaves 400 to
    // scroll.
    const auto content = AddBox("Content", {0, -400, 400, 800}, list);
    scroll->content = UiRect::Of(content);
    const auto cell = Effect(content, false);
    const auto particle = cell->Node()->AddComponent<ParticleClip>();
    // The rectangle is written during this call, since it is read back before a frame runs.
    particle->SetRect2D(mask);
    const Vec4 bound = cell->OwnMaterial()->GetVector("_ClipRect");
    EXPECT_EQ(bound, Vec4(0, 0, 400, 400));
    EXPECT_EQ(cell->OwnMaterial()->GetFloat("_UseClipRect"), 1);
    list->GetComponent<UiRect>()->SetAnchoredX(list->GetComponent<UiRect>()->AnchoredPosition().x +
                                               50);
    // SetRect2D is not called again after the list moved by 50, so the new left edge has to come
    // from the particle following the scroll.
    scroll->SetNormalized(kVertical, 0.5f);
    RunFrames();
    EXPECT_EQ(cell->OwnMaterial()->GetVector("_ClipRect").x, 50) << "it follows the scrolling list";
}

}  // namespace
