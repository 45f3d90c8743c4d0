#pragma once

#include <vector>

#include "base/ptr.h"
#include "engine/math/color.h"

class Camera;
class Image;
class SceneObject;

namespace RoDurir {
class LoadedAsset;
}

namespace RoDurir::Item {

class PopLayout;
class PopManager;

/// The dim mask behind a pop-up: a dark, partly clear image over the whole screen, which also
/// catches the touches that close a pop-up that is not modal.
namespace AlphaBackGroundUtil {

inline constexpr char ms_alpha_bg_name[] = "Pop_AlphaBg";

/// A layout without its object is left alone, here and below.
void CreateAlphaMask(PopLayout& layout, int popCount);
Color GetAlphaColor(const PopLayout& layout);
Ref<Image> GetAlphaBG(const PopLayout& layout);
void ShowAlphaBG(const PopLayout& layout);
void HideAlphaBG(const PopLayout& layout);
/// Fades the mask child out.
void AlphaMaskDisposeAct(const PopLayout& layout);

}  // namespace AlphaBackGroundUtil

/// The one blurred picture that a pop-up manager shares: taken again whenever a blurred pop-up
/// opens or closes, and kept just beneath the topmost such pop-up.
namespace BlurBackGroundUtil {

void LoadBlurPrefab(PopManager& manager);
/// Drops the template's second reference, when the load added one to the manager's.
void HandBlurAssetRef(LoadedAsset& asset);
void CreateBlurMask(const Ref<SceneObject>& blurBG, const std::vector<Ptr<PopLayout>>& popPanelList,
                    const Ptr<PopLayout>& popLayout, PopManager& panelManeger);
void RemoveBlurMask(const Ref<SceneObject>& blurBG, const std::vector<Ptr<PopLayout>>& popPanelList,
                    PopManager& panelManeger);
/// A full-screen blur now, when the object carries a `BlurBackground`.
void GenerateBlurBG(const Ref<SceneObject>& blurBG);
void ReplaceCameraList(std::vector<Ref<Camera>> list);

}  // namespace BlurBackGroundUtil
}  // namespace RoDurir::Item
