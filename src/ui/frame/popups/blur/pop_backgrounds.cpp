/*
 * Pop-ups get one of two grounds behind them here: a tinted mask that belongs to the layout, or a
 * blurred picture that they share and that moves to just beneath the one that needs it. To take
 * that picture, the pop-ups from that one upwards are hidden for a moment and those beneath, with
 * the stage, are shown; then they go back to how they were. CreateBlurMask does this for a given
 * pop-up, RemoveBlurMask for the topmost one in the list that asks for a blur. Both need the
 * object that LoadBlurPrefab delivers.
 */
#include "ui/frame/popups/blur/pop_backgrounds.h"

#include "base/log.h"
#include "core/framework/frame_config.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/popups/blur/blur_background.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/windows/keyed_assets.h"
#include "ui/widgets/framework/special_screen_adapter.h"

namespace RoDurir::Item {
namespace {

constexpr char kBlurBundle[] = "prefab/ui/blur_bg";
constexpr char kBlurName[] = "blur_bg";
constexpr float kMaskFadeSeconds = 0.2f;
constexpr float kMaskDisposeSeconds = 0.1f;
/// The blurred picture is darkened, so that the pop-up stands out from it.
constexpr Color kBlurTint{0.6f, 0.6f, 0.6f, 1};
/// Just behind the pop-up that it lies under.
constexpr float kBlurBehind = 0.1f;

Ref<SceneObject> AlphaChild(const PopLayout& layout) {
    return layout.layout_GameObject->Find(AlphaBackGroundUtil::ms_alpha_bg_name);
}

/// Notes which layouts were fake-hidden, to put them back as they were.
class FakeHideStates {
public:
    void Hide(PopLayout& layout) {
        Note(layout);
        layout.OnFakeHide();
    }
    void Show(PopLayout& layout) {
        Note(layout);
        layout.OnFakeShow();
    }
    void Restore() {
        for (const auto& [layout, hidden] : noted) {
            if (!layout) continue;
            if (hidden) {
                layout->OnFakeHide();
            } else {
                layout->OnFakeShow();
            }
        }
    }

private:
    void Note(PopLayout& layout) {
        // Only the first state counts: noting a layout a second time would record the temporary
        // one, and Restore would keep it.
        for (const auto& entry : noted)
            if (entry.first.Get() == &layout) return;
        noted.emplace_back(Ref<PopLayout>(&layout), layout.isFakeHide());
    }

    std::vector<std::pair<Ref<PopLayout>, bool>> noted;
};

void PlaceBehind(const Ref<SceneObject>& blurBG, const PopLayout& layout) {
    Vec3 at = blurBG->LocalPosition();
    at.z = layout.layout_GameObject->LocalPosition().z + kBlurBehind;
    blurBG->SetLocalPosition(at);
}

int IndexIn(const std::vector<Ptr<PopLayout>>& list, const PopLayout& layout) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == &layout) return static_cast<int>(i);
    return -1;
}

}  // namespace

namespace AlphaBackGroundUtil {

Color GetAlphaColor(const PopLayout& layout) {
    // Without IsNewAlphaBGMethod, AlphaMask is the darkness itself; with it, any value above 0
    // gives the shared colour. A mask of 0, as the waiting spinner has, is clear both ways.
    if (!FrameConfig::IsNewAlphaBGMethod) return Color::Black().WithAlpha(layout.AlphaMask);
    return layout.AlphaMask > 0 ? FrameConfig::AlphaBgColor : Color::Black().WithAlpha(0);
}

Ref<Image> GetAlphaBG(const PopLayout& layout) {
    if (!layout.layout_GameObject) return nullptr;
    if (FrameConfig::PopAlphaBgAct) {
        if (const Ref<SceneObject> child = AlphaChild(layout)) return child->GetComponent<Image>();
    }
    // Also reached with PopAlphaBgAct on, since CreateAlphaMask puts the mask of some layouts on
    // their own object and makes no child.
    return layout.layout_GameObject->GetComponent<Image>();
}

void ShowAlphaBG(const PopLayout& layout) {
    if (const Ref<Image> image = GetAlphaBG(layout)) image->SetEnabled(true);
}

void HideAlphaBG(const PopLayout& layout) {
    if (const Ref<Image> image = GetAlphaBG(layout)) image->SetEnabled(false);
}

void CreateAlphaMask(PopLayout& layout, int popCount) {
    if (!layout.layout_GameObject) return;
    const Color color = GetAlphaColor(layout);
    // With IsNewAlphaBGMethod only a count of 1 gets the fading child; at 2 or more the colour
    // goes on the layout's own image at once, without a fade.
    if (FrameConfig::PopAlphaBgAct && (!FrameConfig::IsNewAlphaBGMethod || popCount == 1)) {
        Ref<SceneObject> child = AlphaChild(layout);
        if (!child) {
            child = UiRect::Create(ms_alpha_bg_name, nullptr)->Node();
            child->AddComponent<Image>();
            child->AddComponent<ScreenBgScaler>();
            child->SetParent(layout.layout_GameObject, Keep::LocalPose);
            child->SetLayer(layout.layout_GameObject->Layer());
        }
        const Ref<Image> image = child->GetComponent<Image>();
        // The fade moves only the alpha, so the colour is set now. An AlphaMask of 0.7 without
        // IsNewAlphaBGMethod goes from 0 to 0.7 in 0.2 seconds.
        image->SetColor(color.WithAlpha(0));
        tween::Fade(image, color.a, kMaskFadeSeconds);
        return;
    }
    const Ref<Image> image = layout.layout_GameObject->GetOrAddComponent<Image>();
    image->SetColor(color);
    const Ref<UiRect> rect = UiRect::Of(layout.layout_GameObject);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
}

void AlphaMaskDisposeAct(const PopLayout& layout) {
    if (!layout.layout_GameObject) return;
    const Ref<SceneObject> child = AlphaChild(layout);
    const Ref<Image> image = child ? child->GetComponent<Image>() : nullptr;
    if (!image) return;
    // Starts from the layout's AlphaMask, wherever a fade-in still under way has got to. Masks on
    // the layout's own image aren't faded out.
    image->SetAlpha(layout.AlphaMask);
    tween::Fade(image, 0, kMaskDisposeSeconds);
}

}  // namespace AlphaBackGroundUtil

namespace BlurBackGroundUtil {

void ReplaceCameraList(std::vector<Ref<Camera>> list) {
    // Kept as asked; nothing reads it.
    PerBoot<std::vector<Ref<Camera>>>() = std::move(list);
}

void LoadBlurPrefab(PopManager& manager) {
    // A Ref, because the load may end after the manager has gone; the callback then stops.
    const Ref<PopManager> owner(&manager);
    const Ptr<LoadedAsset> record = KeyedAssets::LoadAssetToReleaseList<SceneObject>(
        kBlurBundle, kBlurName,
        IAssetService::Callback::Unowned([owner](const Ptr<Object>& asset, const std::string&) {
            const Ptr<SceneObject> source = asset.As<SceneObject>();
            if (!source || !owner) return;
            const Ref<SceneObject> blur = source->Instantiate();
            blur->SetParent(owner->PopRoot, Keep::LocalPose);
            blur->MoveToFirst();
            blur->SetActive(false);
            if (const Ref<BlurBackground> component = blur->GetComponent<BlurBackground>())
                component->Init();
            owner->SetBlurBG(blur);
        }),
        nullptr);
    if (record) HandBlurAssetRef(*record);
}

void HandBlurAssetRef(LoadedAsset& asset) {
    // The manager keeps at most one reference of its own to the template.
    if (asset.RefCount > 1) ExtendRefCounter::Release(asset);
}

void GenerateBlurBG(const Ref<SceneObject>& blurBG) {
    const Ref<BlurBackground> blur = blurBG ? blurBG->GetComponent<BlurBackground>() : nullptr;
    if (!blur) return;
    blur->Blur();
    blur->isBlurred = true;
}

void CreateBlurMask(const Ref<SceneObject>& blurBG, const std::vector<Ptr<PopLayout>>& popPanelList,
                    const Ptr<PopLayout>& popLayout, PopManager& panelManeger) {
    if (!blurBG) {
        logging::Warning("BlurBackGroundUtil:CreateBlurMask  blurBG is null");
        return;
    }
    if (!popLayout || !popLayout->layout_GameObject) {
        logging::Warning("BlurBackGroundUtil:CreateBlurMask  popLayout is null");
        return;
    }
    const Ref<SceneObject>& layoutObject = popLayout->layout_GameObject;
    // The blur already lies beneath a higher pop-up.
    if (layoutObject->SiblingIndex() < blurBG->SiblingIndex() && blurBG->ActiveSelf()) return;
    const Ref<RawImage> image = blurBG->GetComponent<RawImage>();
    if (image) image->SetColor(kBlurTint);
    // A blur object without the component serves as a plain black mask, and the tint just set
    // gives way to that colour.
    if (!blurBG->GetComponent<BlurBackground>()) {
        if (image) image->SetColor(Color::Black().WithAlpha(popLayout->AlphaMask));
        blurBG->SetActive(true);
        return;
    }
    blurBG->SetActive(false);
    FakeHideStates states;
    const int index = IndexIn(popPanelList, *popLayout);
    // With three pop-ups and this one at index 1, those at 2 and 1 are hidden and the one at 0 is
    // shown, even if it was hidden before. A layout that isn't in the list leaves the others as
    // they are.
    if (index >= 0) {
        for (int i = static_cast<int>(popPanelList.size()) - 1; i >= index; --i)
            states.Hide(*popPanelList[i]);
        for (int i = index - 1; i >= 0; --i) states.Show(*popPanelList[i]);
    }
    // A hidden stage would be missing from the picture; it is shown just for this and hidden again
    // below.
    if (!panelManeger.CurStageShown()) panelManeger.ShowCurStageDelegate();
    GenerateBlurBG(blurBG);
    if (!popPanelList.empty()) {
        const int layoutIndex = layoutObject->SiblingIndex();
        const int blurIndex = blurBG->SiblingIndex();
        // Moving the blur up from below takes it out of the row first, so the layout slips down by
        // one. Blur 0 and layout 3 give 2, with the layout back at 3; blur 5 and layout 3 give 3,
        // and the layout moves to 4.
        blurBG->SetSiblingIndex(layoutIndex < blurIndex ? layoutIndex : layoutIndex - 1);
        PlaceBehind(blurBG, *popLayout);
    }
    states.Restore();
    if (!panelManeger.CurStageShown()) panelManeger.HideCurStageDelegate();
    blurBG->SetActive(true);
}

void RemoveBlurMask(const Ref<SceneObject>& blurBG, const std::vector<Ptr<PopLayout>>& popPanelList,
                    PopManager& panelManeger) {
    if (!blurBG) return;
    blurBG->SetActive(false);
    const Ref<RawImage> image = blurBG->GetComponent<RawImage>();
    if (popPanelList.empty()) {
        if (image) image->SetTexture(nullptr);
        return;
    }
    if (!blurBG->GetComponent<BlurBackground>()) return;
    int found = -1;
    // Goes down from the top, so the blur ends up under the highest pop-up that asks for one;
    // those above it without a blur are hidden for the picture too.
    for (int i = static_cast<int>(popPanelList.size()) - 1; i >= 0; --i) {
        if (popPanelList[i]->layout_GameObject && popPanelList[i]->isBlurBackGround) {
            found = i;
            break;
        }
    }
    if (found < 0) return;
    const PopLayout& blurred = *popPanelList[found];
    FakeHideStates states;
    for (int i = static_cast<int>(popPanelList.size()) - 1; i >= found; --i)
        states.Hide(*popPanelList[i]);
    if (image) image->SetTexture(nullptr);
    if (!panelManeger.CurStageShown()) panelManeger.ShowCurStageDelegate();
    for (int i = found - 1; i >= 0; --i)
        if (popPanelList[i]->layout_GameObject) states.Show(*popPanelList[i]);
    GenerateBlurBG(blurBG);
    blurBG->SetActive(true);
    // Only a blur above the layout has to move: taking the layout's index pushes the layout one
    // up. One that is already beneath stays where it is.
    if (blurred.layout_GameObject->SiblingIndex() < blurBG->SiblingIndex())
        blurBG->SetSiblingIndex(blurred.layout_GameObject->SiblingIndex());
    PlaceBehind(blurBG, blurred);
    if (!panelManeger.CurStageShown()) panelManeger.HideCurStageDelegate();
    states.Restore();
}

}  // namespace BlurBackGroundUtil
}  // namespace RoDurir::Item
