/*
 * Shows one soldier in detail: its model, its place and requirement, and a button that depends on
 * whether it is caught and whether the player is strong enough. The opener writes the id through
 * ShowSoldierId and then shows the window; OnOpen and the button handlers read it back from there.
 * Models are kept between openings, with the one on show in _soldiers and the idle ones in
 * _dicSoldiers by id, and TakeModel moves a model from the second to the caller.
 */
#include "features/reliques/soldiers/soldier_detail_ui_ctrl.h"

#include "assets/resource_manager.h"
#include "base/boot.h"
#include "base/format.h"
#include "base/log.h"
#include "battle/entity/body/model_mask.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/soldier_tables.h"
#include "config/language/language_manager.h"
#include "core/timing/time_util.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/text/text.h"
#include "features/main/game_stage_panel.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/soldiers/soldier_views.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/framework/content_3d.h"

REGISTER_PLAIN_CONTROL(SoldierDetail_Control);
REGISTER_COMPONENT(SoldierDetailUICtrl);

using namespace view_parts;

namespace {

constexpr int kGoText = 600035;
constexpr int kTooStrongText = 600037;
constexpr int kPlaceText = 600033;
constexpr int kRequireText = 600034;
constexpr int kPowerText = 600036;
constexpr int kNeedsPowerText = 600038;
constexpr int kCaughtText = 600039;
constexpr int kMissingPowerText = 1100300;
constexpr int kInCampText = 1100301;

// A soldier without a table row has a threshold of 0, so a lack of power does not hold the player
// back.
int Threshold(int id) {
    const auto row = CDTMgr::Instance().DT_Soldier_Soldier.GetItemByID(id);
    return row ? row->iPowerThreshold : 0;
}

}  // namespace

// Returns a reference so that other panels can assign the id before they open this window. The
// value is held outside the panel, so the handlers can still read it after closing the window.
int& SoldierDetailUICtrl::ShowSoldierId() {
    return PerBoot<Shown>().soldierId;
}

void SoldierDetailUICtrl::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _poolSoldiers = root->Find("poolSoldier");
    _modelParent = root->Find("Detail/Background/Model");
    _txtName = PartOf<Text>(root, "Detail/Name");
    _txtPlace = PartOf<Text>(root, "Detail/Place");
    _txtRequire = PartOf<Text>(root, "Detail/Require");
    _txtFightingCanGo = PartOf<Text>(root, "Detail/BtnCanGo/Fighting");
    _txtFightingCanNotGo = PartOf<Text>(root, "Detail/BtnCanNotGo/Fighting");
    _txtCatchDate = PartOf<Text>(root, "Detail/BtnCatchDate/Date");
    _txtCatchText = PartOf<Text>(root, "Detail/BtnCatchDate/Text");
    _btnFightingCanGo = root->Find("Detail/BtnCanGo");
    _btnFightingCanNotGo = root->Find("Detail/BtnCanNotGo");
    _btnCatchDate = root->Find("Detail/BtnCatchDate");
    SetClicks(root, {"Detail/BtnMask", "Detail/BtnClose"},
              {this, [] { App_Panel::CloseWindow(WindowID_SoldierDetail); }});
    SetText(PartOf<Text>(_btnFightingCanGo, "Text"), CommonText(kGoText));
    SetClicks(_btnFightingCanGo, {""},
              {this, [] {
                   // Both windows are closed before the battle page is asked for, and the stage is
                   // stored before the stage list is shown, so the list opens with this soldier's
                   // stage already set.
                   App_Panel::CloseWindow(WindowID_SoldierDetail);
                   App_Panel::CloseWindow(WindowID_SoldierCage);
                   CUIFrame::SendNotification(NotifyStrings::MainUI::BattleType);
                   GameStage_Panel::ShowStage() =
                       OfflineAwardModuleProxy::GetSoldierStage(ShowSoldierId());
                   App_Panel::ShowWindow(WindowID_StageList);
               }});
    SetText(PartOf<Text>(_btnFightingCanNotGo, "Text"), CommonText(kTooStrongText));
    SetClicks(_btnFightingCanNotGo, {""},
              {this, [] {
                   // Tells how much power is missing: a threshold of 5000 with 4200 of one's own
                   // gives 800. Both numbers are worked out at the tap.
                   FloatTipsManager::Instance().Show(
                       Format(CommonText(kMissingPowerText),
                              Threshold(ShowSoldierId()) - CBattleGame::SelfFighting()));
               }});
    SetClicks(_btnCatchDate, {""},
              {this, [] {
                   // The config is looked up at the tap, and the name is left empty if there is
                   // none.
                   const auto slave = OfflineAwardModuleProxy::GetSoldierBean(ShowSoldierId());
                   FloatTipsManager::Instance().Show(
                       Format(CommonText(kInCampText), slave ? slave->sName : std::string()));
               }});
}

void SoldierDetailUICtrl::SwitchLanguage() {
    SetText(PartOf<Text>(_btnFightingCanNotGo, "Text"), CommonText(kTooStrongText));
}

// Hands over the idle model for this id, or loads a new one. The entry is removed from
// _dicSoldiers so that a model is never both idle and on show. On failure it logs and returns an
// entry that has the id but no model, so callers must test model.
SoldierDetailUICtrl::Soldier SoldierDetailUICtrl::TakeModel(int id) {
    if (const auto idle = _dicSoldiers.find(id); idle != _dicSoldiers.end()) {
        Soldier soldier = idle->second;
        _dicSoldiers.erase(idle);
        return soldier;
    }
    Soldier soldier{.id = id};
    const auto character = CDTMgr::Instance().DT_Character_Char.GetItemByID(id);
    if (!character || character->sModelID.empty()) {
        logging::Error("【离线收益】找不到指定id = {}的怪物模型id", id);
        return soldier;
    }
    const Ptr<SceneObject> asset = ResourceManager::Load<SceneObject>(character->sModelID);
    if (!asset) {
        logging::Error("【离线收益】指定id = {}的怪物模型加载失败", id);
        return soldier;
    }
    soldier.model = asset->Instantiate();
    return soldier;
}

void SoldierDetailUICtrl::OnOpen() {
    const int id = ShowSoldierId();
    const auto slave = OfflineAwardModuleProxy::GetSoldierBean(id);
    if (!slave) {
        logging::Error("【离线收益】找不到指定id = {}的怪物配置", id);
        return;
    }
    SetText(_txtName, slave->sName);
    // The soldier shown last is put away before the new one is fetched, so opening the same
    // soldier twice running reuses its model rather than loading it again.
    for (Soldier& shown : _soldiers) {
        if (shown.model) {
            if (_poolSoldiers) shown.model->SetParent(_poolSoldiers, Keep::LocalPose);
            shown.model->SetLocalPosition({});
            shown.model->SetLocalRotation({});
            shown.model->SetLocalScale({1, 1, 1});
        }
        // One idle entry is kept for an id. If there already is one, the extra model is destroyed,
        // since nothing would refer to it after the clear below.
        if (_dicSoldiers.contains(shown.id)) {
            if (shown.model) shown.model->Destroy();
        } else {
            _dicSoldiers[shown.id] = shown;
        }
    }
    _soldiers.clear();

    Soldier soldier = TakeModel(id);
    // With a Container3D the model goes under its inner container, otherwise straight under the
    // model node. The container is updated at the end, once the model is posed and active.
    const auto fit = _modelParent ? _modelParent->GetComponent<RoDurir::Container3D>() : nullptr;
    if (soldier.model) {
        const Ref<SceneObject> parent = fit ? fit->container() : _modelParent;
        if (parent) soldier.model->SetParent(parent, Keep::LocalPose);
        // The rotation is cleared before PoseSoldierModel runs, so that the pose does not start
        // from an old one.
        soldier.model->SetLocalRotation({});
        GameUtility::ChangeChildLayer(soldier.model, CLayerMgr::UI);
        PoseSoldierModel(soldier.model, slave);
        const auto character = CDTMgr::Instance().DT_Character_Char.GetItemByID(id);
        if (const auto mask = soldier.model->GetComponent<ModelMask>(); mask && character)
            mask->SetTextureWithoutInit(character->sTextureID);
        soldier.model->SetActive(true);
        if (fit) fit->UpdateContainer();
    }
    // Added even without a model, so the next opening must check before it moves the model to the
    // pool.
    _soldiers.push_back(soldier);

    SetText(_txtPlace, "<b>" + CommonText(kPlaceText) + "</b>" + slave->sBirthPlace);
    SetText(_txtCatchText, CommonText(kCaughtText));
    // The two halves join with the full-width comma, which reads as "," outside Chinese.
    const std::string require =
        CommonText(kRequireText) + slave->sRequire + "，" + slave->sProbability;
    SetText(_txtRequire, language::IsChinese() ? require : language::NarrowCommas(require));
    // The three buttons share one place in the logic: all are hidden first, then at most one is
    // shown, so none is left over from the previous soldier.
    for (const Ref<SceneObject>& button : {_btnFightingCanGo, _btnFightingCanNotGo, _btnCatchDate})
        SetActive(button, false);
    if (OfflineAwardModuleProxy::IsSoldierCatched(id)) {
        // The date button needs the catch record as well as the caught state; without the record
        // no button shows.
        if (const auto* record = OfflineAwardModuleProxy::GetSoldierData(id)) {
            SetActive(_btnCatchDate, true);
            SetText(_txtCatchDate, TimeUtil::GetShortDateString(
                                       TimeUtil::GetDataTimeByTimestamp(record->lCatchTM)));
        }
    } else if (CDTMgr::Instance().DT_Character_Char.GetItemByID(id)) {
        const int power = CBattleGame::SelfFighting();
        const int threshold = Threshold(id);
        // Equal power is enough: 5000 against a threshold of 5000 shows the go button, 4999 the
        // other. Both labels give the threshold, not the player's own power.
        if (power < threshold) {
            SetActive(_btnFightingCanNotGo, true);
            SetText(_txtFightingCanNotGo, CommonText(kNeedsPowerText) + std::to_string(threshold));
        } else {
            SetActive(_btnFightingCanGo, true);
            SetText(_txtFightingCanGo, CommonText(kPowerText) + std::to_string(threshold));
        }
    }
}
