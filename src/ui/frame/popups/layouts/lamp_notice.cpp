#include "ui/frame/popups/layouts/lamp_notice.h"

#include "assets/service/asset_service.h"
#include "core/framework/services.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/popups/layouts/pop_manager.h"

namespace RoDurir::KoGameFrame::Item {
namespace {

constexpr char kLampNoticeBundle[] = "prefab/ui/lampnotice";
constexpr char kLampNoticeName[] = "lampnotice";

}  // namespace

void LampNotice::LoadLampNotice(const Ref<RoDurir::Item::PopManager>& panelManeger) {
    // The service registers itself a frame after it is made; until then it is asked directly.
    const Ref<IAssetService> registered = Services::GetAssetService();
    IAssetService& service = registered ? *registered : AssetService::Instance();
    const Ptr<LoadedAsset> record =
        service.LoadAsset(typeid(SceneObject), kLampNoticeBundle, kLampNoticeName,
                          IAssetService::Callback::Unowned(
                              [panelManeger](const Ptr<Object>& asset, const std::string&) {
                                  const Ptr<SceneObject> source = asset.As<SceneObject>();
                                  if (!source || !panelManeger || !panelManeger->PopRoot) return;
                                  const Ref<SceneObject> notice = source->Instantiate();
                                  notice->SetParent(panelManeger->PopRoot, Keep::LocalPose);
                                  notice->SetActive(false);
                                  panelManeger->SetLampNoticeView(notice);
                              }),
                          /*cacheable=*/false);
    if (!record) return;
    // The template keeps at least one reference, and this call adds at most one.
    ExtendRefCounter::Retain(*record);
    if (record->RefCount > 1) ExtendRefCounter::Release(*record);
}

}  // namespace RoDurir::KoGameFrame::Item
