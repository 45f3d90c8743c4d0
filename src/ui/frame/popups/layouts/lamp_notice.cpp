#include "ui/frame/popups/layouts/lamp_notice.h"

#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/windows/keyed_assets.h"

namespace RoDurir::KoGameFrame::Item {
namespace {

constexpr char kLampNoticeBundle[] = "prefab/ui/lampnotice";
constexpr char kLampNoticeName[] = "lampnotice";

}  // namespace

void LampNotice::LoadLampNotice(const Ref<RoDurir::Item::PopManager>& panelManeger) {
    const Ptr<LoadedAsset> record = KeyedAssets::LoadAssetToReleaseList<SceneObject>(
        kLampNoticeBundle, kLampNoticeName,
        IAssetService::Callback::Unowned([panelManeger](const Ptr<Object>& asset) {
            const Ptr<SceneObject> source = asset.As<SceneObject>();
            if (!source || !panelManeger || !panelManeger->PopRoot) return;
            const Ref<SceneObject> notice = source->Instantiate();
            notice->SetParent(panelManeger->PopRoot, Keep::LocalPose);
            notice->SetActive(false);
            panelManeger->SetLampNoticeView(notice);
        }),
        nullptr);
    // The manager keeps at most one reference of its own to the template.
    if (record && record->RefCount > 1) ExtendRefCounter::Release(*record);
}

}  // namespace RoDurir::KoGameFrame::Item
