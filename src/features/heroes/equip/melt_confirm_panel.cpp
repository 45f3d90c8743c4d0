/*
 * Fills a confirmation window with a cell for each piece in the request's `ConfirmEquips` and, on
 * OK, acts by the opener named in that request. `OnOpen` and `OnConfirm` both read `Request()`, so
 * the caller fills it before opening the window. Selecting pieces is a local notification, while
 * melting and taking off are requests whose outcome comes back through `OnControlNotify`, which
 * then closes the window. Cells are pooled: `OnOpen` parks those of the last opening and
 * `TakeCell` hands them out again.
 */
#include "features/heroes/equip/melt_confirm_panel.h"

#include "assets/resource_manager.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_dress_item.h"
#include "features/heroes/role_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

// The two notifications listed here are the ones `OnControlNotify` answers, so keep the two places
// in step.
REGISTER_PLAIN_CONTROL(MeltConfirm_Control, NotifyStrings::Mode_Equip::Melt_Done,
                       NotifyStrings::Mode_Equip::UnwearEquip);
REGISTER_COMPONENT(MeltConfirmUICtrl);

using Equip = Equip_Module::Equip;

using namespace view_parts;

namespace {

constexpr char kCellPath[] = "uipanel/EquipDress/equip_melt_equip.prefab";
constexpr int kOkText = 200001;
constexpr int kCancelText = 200002;
constexpr int kContentText = 800001;
constexpr float kSettleSeconds = 0.1f;

void CloseConfirm() {
    App_Panel::CloseWindow(WindowID_MeltConfirm);
}

}  // namespace

void MeltConfirmUICtrl::MeltEquip::SetData(const Ptr<Equip>& piece) {
    equip->data = piece;
    equip->UpdateUI();
}

void MeltConfirmUICtrl::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _prefabMeltEquip = ResourceManager::LoadAsset<SceneObject>(kCellPath);
    SetClicks(root, {"", "background/BtnClose", "background/BtnCancel"}, Delegate<>(&CloseConfirm));
    if (const Ref<Text> text = PartOf<Text>(root, "background/BtnCancel/Text"))
        text->SetText(CommonText(kCancelText));
    if (const Ref<Text> text = PartOf<Text>(root, "background/BtnOK/Text"))
        text->SetText(CommonText(kOkText));
    if (const Ref<SceneObject> ok = root->Find("background/BtnOK"))
        ok->GetComponent<CButtonQel>()->onClick = {this, &MeltConfirmUICtrl::OnConfirm};
    _equipParent = root->Find("background/ScrollView/Viewport/Content");
    _pool = root->Find("pool");
    // Parked cells hang under this node, so switching it off hides them without touching the cells
    // themselves.
    if (_pool) _pool->SetActive(false);
}

void MeltConfirmUICtrl::SwitchLanguage() {
    // The text goes through `Unescape`, so escape sequences written in the text table become the
    // characters they stand for.
    if (const Ref<Text> text = PartOf<Text>(Node(), "background/Content"))
        text->SetText(text::Unescape(CommonText(kContentText)));
}

// Prefers a parked cell and instantiates the prefab only when there is none, so the prefab must be
// loaded first, as `OnInitialize` does. The name label is hidden once, at creation, and a reused
// cell keeps that state.
MeltConfirmUICtrl::MeltEquip& MeltConfirmUICtrl::TakeCell() {
    if (MeltEquip* cell = cells.Reused()) return *cell;
    MeltEquip& cell = cells.Make();
    cell.go = _prefabMeltEquip->Instantiate();
    cell.equip = cell.go->Require<EquipDressItem>("equip_dress_item2");
    if (const Ref<SceneObject> name = cell.go->Find("Name")) name->SetActive(false);
    return cell;
}

void MeltConfirmUICtrl::OnOpen() {
    if (_equipParent) UiRect::Of(_equipParent)->SetAnchoredPosition({0, 0});
    // The old cells go back before new ones are taken; otherwise `TakeCell` would build more
    // instead of reusing them. The list is then cleared, because the same pointers may be added to
    // it again below.
    for (MeltEquip* cell : _equips) {
        cell->go->SetParent(_pool, Keep::LocalPose);
        cells.Park(cell);
    }
    _equips.clear();
    for (const Ptr<Equip>& piece : Request().ConfirmEquips) {
        MeltEquip& cell = TakeCell();
        cell.SetData(piece);
        // Comes after `SetData`, so the mark ends up hidden whatever the cell's refresh did to it.
        if (const Ref<SceneObject> mark = cell.go->Find("Equip/RedPoint")) mark->SetActive(false);
        cell.go->SetParent(_equipParent, Keep::LocalPose);
        cell.go->SetName("MeltConfirmUI_equip_dress_item(Clone)");
        const Ref<SceneObject> go = cell.go;
        // Scale and depth are set again after 0.1 seconds, once the cell has been in the list for
        // a moment. The callback holds the scene object itself, not the pooled cell.
        tween::Sequence().Interval(kSettleSeconds).Call({go, [go] {
                                                             go->SetLocalScale({1, 1, 1});
                                                             Vec3 position = go->Position();
                                                             position.z = 0;
                                                             go->SetPosition(position);
                                                         }});
        _equips.push_back(&cell);
    }
}

void MeltConfirmUICtrl::OnConfirm() {
    switch (Request().s_opener) {
        case Opener::eMeltConfirm:
            CUIFrame::SendNotification(NotifyStrings::Mode_Equip::Melt_SelectEquip,
                                       Request().ConfirmEquips);
            CloseConfirm();
            break;
        // Melts the whole batch in `MeltEquips`, not just the pieces shown for confirmation. The
        // window is left open here and closes when `Melt_Done` arrives.
        case Opener::eMeltExecute: {
            std::vector<GameClient::TEquipmentItem> records;
            for (const Ptr<Equip>& piece : Request().MeltEquips) {
                // Empty entries and pieces without data are left out of the request.
                if (piece && piece->Data()) records.push_back(*piece->Data());
            }
            Equip_Module::SendSaleEquipReq(records);
            break;
        }
        // Each piece is handled by itself: one that no hero wears is passed on for selection at
        // once, and one that is worn gets a take-off request per wearer. With two wearers, two
        // requests go out for the same piece.
        case Opener::eDetial:
            for (const Ptr<Equip>& piece : Request().ConfirmEquips) {
                const std::vector<int> heroes =
                    piece && piece->Data() ? Role_Module::AnyWearEquip(piece->Data()->sUniqueID)
                                           : std::vector<int>{};
                if (heroes.empty()) {
                    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::Melt_SelectEquip,
                                               std::vector<Ptr<Equip>>{piece});
                    continue;
                }
                for (const int hero : heroes)
                    Equip_Module::SendCancelEquipReq(piece->Data()->sUniqueID, hero);
            }
            break;
    }
}

// The content of the notification is not read, so an `UnwearEquip` for some other piece closes the
// window too.
void MeltConfirmUICtrl::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    if (notification.Name == NotifyStrings::Mode_Equip::Melt_Done) {
        Request().MeltEquips.clear();
        CloseConfirm();
    } else if (notification.Name == NotifyStrings::Mode_Equip::UnwearEquip) {
        CloseConfirm();
    }
}

void MeltConfirmUICtrl::OnClose() {
    // Drops the batch however the window was closed, cancelling included, so that a later request
    // does not start with old pieces. `ConfirmEquips` and the opener stay as they are.
    Request().MeltEquips.clear();
}
