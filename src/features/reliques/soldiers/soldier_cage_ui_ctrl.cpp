/*
 * Fills a panel with cages for the soldiers that the atlas table lists under the current strength,
 * and lets the player activate the bonus tied to that list. Rebuild does the main work: it runs on
 * open and on award notifications, parks what was shown, redraws the bonus state and then places
 * cages through AddCage, which takes a cell, seats a model in it and writes the texts. Cages and
 * models are pooled apart, so a model can come back in a different cage. The strength lives in
 * CatchSoldierUICtrl and is read again when needed, not stored here.
 */
#include "features/reliques/soldiers/soldier_cage_ui_ctrl.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/body/model_mask.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/soldier_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/util/game_common_funs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/soldiers/catch_soldier_ui_ctrl.h"
#include "features/reliques/soldiers/soldier_detail_ui_ctrl.h"
#include "features/reliques/soldiers/soldier_views.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/frame/windows/red_point_module.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/framework/content_3d.h"

namespace NS = NotifyStrings;

// These three names are the ones that OnControlNotify tells apart.
REGISTER_PLAIN_CONTROL(SoldierCage_Control, NS::Mode_OfflineAward::UpdateData,
                       NS::Mode_OfflineAward::Catch_Soldier_Rsp, NS::MainUI::GotoShop);
REGISTER_COMPONENT(SoldierCageUICtrl);

using namespace view_parts;

namespace {

constexpr const char* kCageTemplate = "uipanel/offlineAward/SoldierCage";
// Added to the strength to form the atlas chapter id: strength 3 is chapter 103 both in the table
// lookup and in the activation request. Rebuild reverses it with % 100 when it searches the module
// data.
constexpr int kAtlasChapterBase = 100;
constexpr int kChapterNameBase = 1100100;
constexpr int kCaughtOnText = 1100031;
constexpr int kFoundInText = 1100032;
constexpr int kActivateText = 1100049;
constexpr int kActivatedText = 1100050;
constexpr int kTipText = 1700182;
constexpr float kBossScale = 1.8f;
constexpr float kSignSlide = 700;
constexpr float kSignSlideSeconds = 0.15f;
constexpr char kBonusColour[] = "#FED862";

}  // namespace

void SoldierCageUICtrl::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _prefabSoldierCage = ResourceManager::Load<SceneObject>(kCageTemplate);
    _content = root->Find("Content/ScrollView/Viewport/Content");
    _cagePool = root->Find("CagePool");
    SetActive(_cagePool, false);
    _soldierPool = root->Find("SoldierPool");
    _txtTitle = PartOf<Text>(root, "Title/Text");
    prefProperty = root->Find("CopyItem/Properties");
    transProperties = root->Find("Content/AttriAddPanel/BG/AddPanel");
    transBigBossCage = root->Find("Content/BigBossCage");
    btnActive = root->Find("Content/AttriAddPanel/BG/BtnActive");
    activedSign = root->Find("Content/AttriAddPanel/BG/ActivedSign");
    btnActiveEnabled = CGameSpriteMgr::GetUICommon("btn_yellow_104");
    btnActiveDisabled = CGameSpriteMgr::GetUICommon("btn_gray_104");
    SetClicks(root, {"Title/BtnClose"},
              {this, [] { App_Panel::CloseWindow(WindowID_SoldierCage); }});
    if (const auto button = btnActive ? btnActive->GetComponent<CButtonQel>() : nullptr) {
        // The reply arrives later, when the panel may be gone, so the callback tests this
        // reference before it touches the panel.
        const Ref<SoldierCageUICtrl> self(this);
        button->onClick = {this, [self] {
                               OfflineAwardModuleProxy::SendDrawAtlasAwardReq(
                                   CatchSoldierUICtrl::Strength() + kAtlasChapterBase, [self] {
                                       if (self) self->AfterActivation();
                                   });
                           }};
    }
}

void SoldierCageUICtrl::OnOpen() {
    Rebuild();
    // Noted on open so that AfterActivation can report the power from before the bonus next to the
    // new one.
    OfflineAwardModuleProxy::GetModule().oldFight = CBattleGame::SelfFighting();
}

void SoldierCageUICtrl::OnClose() {
    CUIFrame::SendNotification(NS::Mode_OfflineAward::Atlas_Actived);
    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier, AnyValue());
}

void SoldierCageUICtrl::SwitchLanguage() {
    // The title id follows the strength: strength 2 gives text 1100102.
    SetText(_txtTitle, CommonText(CatchSoldierUICtrl::Strength() + kChapterNameBase));
    SetText(PartOf<Text>(btnActive, "Text"), CommonText(kActivateText));
    SetText(PartOf<Text>(Node(), "Content/AttriAddPanel/BG/Tip"), CommonText(kTipText));
    SetText(PartOf<Text>(activedSign, "Text"), CommonText(kActivatedText));
}

void SoldierCageUICtrl::OnControlNotify(const Notification& notification) {
    if (notification.Name == NS::Mode_OfflineAward::UpdateData ||
        notification.Name == NS::Mode_OfflineAward::Catch_Soldier_Rsp) {
        Rebuild();
    } else if (notification.Name == NS::MainUI::GotoShop) {
        // The window closed here is CatchSoldier, not this panel.
        App_Panel::CloseWindow(WindowID_CatchSoldier);
    }
}

// Puts everything shown back in its pool before placing anything, because TakeCage and PlaceModel
// look there first and create new objects when they find nothing.
void SoldierCageUICtrl::Rebuild() {
    const int strength = CatchSoldierUICtrl::Strength();
    for (auto& [id, cage] : _cages) {
        if (cage->go && _cagePool) cage->go->SetParent(_cagePool, Keep::LocalPose);
        // The model is parted from its cage and waits under _soldierPool, where PlaceModel finds
        // it by its name.
        if (cage->goSoldier && _soldierPool)
            cage->goSoldier->SetParent(_soldierPool, Keep::LocalPose);
        // A parked cage must not keep pointing at a model that another cage may take next.
        // PlaceModel sets the field again once it has a model.
        cage->goSoldier = nullptr;
        cageCells.Park(cage);
    }
    _cages.clear();

    ShowAtlasBonuses(strength, prefProperty, transProperties, kBonusColour);

    const auto& data = OfflineAwardModuleProxy::GetModule().GetModuleData();
    const auto atlas = std::ranges::find_if(data.soldierAtlasInfo, [strength](const auto& info) {
        return info.iChapter % 100 == strength;
    });
    // A strength with no entry in the module data counts as not active, and below as not complete.
    const bool active = atlas != data.soldierAtlasInfo.end() && atlas->bActive;
    SetActive(btnActive, !active);
    SetActive(activedSign, active);
    if (!active && btnActive) {
        // The total must be above zero, so 0 of 0 stays grey. With 5 of 5 the button gets the
        // yellow sprite, with 4 of 5 the grey one.
        const bool complete = atlas != data.soldierAtlasInfo.end() && atlas->iTotalCnt > 0 &&
                              atlas->iTotalCnt == atlas->iSoldierCnt;
        if (const auto image = btnActive->GetComponent<Image>())
            image->SetSprite(complete ? btnActiveEnabled : btnActiveDisabled);
    }

    const auto cages = DataTableMgr::Instance().GetAllSoldier_Atlas().Find(
        &cfg::TSoldier_Atlas::iID, strength + kAtlasChapterBase);
    if (cages && !cages->sSoldierList.empty()) {
        std::vector<int> ids;
        // The first id that parses is the boss and the rest are ordinary cages: "7|8|9" gives boss
        // 7 and cages 8 and 9. A part that is not a number is dropped, so "x|8|9" makes 8 the
        // boss.
        for (const std::string& part : text::Split(cages->sSoldierList, '|')) {
            if (const auto id = parse::TryInt(part)) ids.push_back(*id);
        }
        if (!ids.empty()) _bigBossCageID = ids.front();
        for (size_t i = 1; i < ids.size(); ++i) {
            const auto shown = _cages.find(ids[i]);
            // An id repeated in the list redraws the cage it already has, since _cages holds one
            // cage for an id.
            if (shown != _cages.end()) {
                DrawCage(*shown->second);
            } else {
                AddCage(ids[i], false);
            }
        }
    }
    // The boss cage is entered in _cages like the others, so the next Rebuild parks it with them.
    if (_bigBossCageID > 0) AddCage(_bigBossCageID, true);
}

// Returns a parked cage if there is one, else builds a new one and looks up its parts once.
// Without the template the cage has no scene object, which AddCage allows for. The caller must set
// soldierId, as a reused cage still holds the old one.
SoldierCageUICtrl::SoldierCage& SoldierCageUICtrl::TakeCage() {
    if (SoldierCage* parked = cageCells.Reused()) return *parked;
    SoldierCage& cage = cageCells.Make();
    if (!_prefabSoldierCage) return cage;
    cage.go = _prefabSoldierCage->Instantiate();
    cage.soldierBG = PartOf<Image>(cage.go, "SoldierCage");
    cage.bossBG = PartOf<Image>(cage.go, "BigBossCage");
    cage.txtName = PartOf<Text>(cage.go, "Name/Text");
    cage.txtDate = PartOf<Text>(cage.go, "Date/Text");
    cage.model = cage.go->Find("Model");
    cage.btnMask = cage.go->Find("BtnMask");
    cage.VFX = cage.go->Find("SoldierCage_EF");
    SoldierCage* self = &cage;  // kept by the pool for as long as the window
    SetClicks(cage.go, {"BtnMask"}, {this, [self] {
                                         // The id is read at the click, not when the handler is
                                         // made, so a reused cage opens the soldier it holds now.
                                         // It is stored before the window is shown because the
                                         // detail panel reads it on opening.
                                         SoldierDetailUICtrl::ShowSoldierId() = self->soldierId;
                                         App_Panel::ShowWindow(WindowID_SoldierDetail);
                                     }});
    return cage;
}

void SoldierCageUICtrl::AddCage(int soldierId, bool boss) {
    SoldierCage& cage = TakeCage();
    cage.soldierId = soldierId;
    // A reused cage may have served as the boss cage or an ordinary one, so both backgrounds, the
    // scale and the position are set anew.
    if (cage.bossBG) SetActive(cage.bossBG->Node(), boss);
    if (cage.soldierBG) SetActive(cage.soldierBG->Node(), !boss);
    if (cage.go) {
        const Ref<SceneObject>& parent = boss ? transBigBossCage : _content;
        if (parent) cage.go->SetParent(parent, Keep::LocalPose);
        cage.go->SetLocalScale(boss ? Vec3{kBossScale, kBossScale, 1} : Vec3{1, 1, 1});
        cage.go->SetLocalPosition({0, 0, 0});
        cage.go->SetActive(true);
    }
    _cages[soldierId] = &cage;
    PlaceModel(cage);
    DrawCage(cage);
}

// Seats the soldier's model in the cage, taking the parked one if it exists and otherwise loading
// the asset named by the character table.
void SoldierCageUICtrl::PlaceModel(SoldierCage& cage) {
    const std::string name = std::to_string(cage.soldierId);
    Ref<SceneObject> model = _soldierPool ? _soldierPool->Find(name) : nullptr;
    if (!model) {
        const auto character = CDTMgr::Instance().DT_Character_Char.GetItemByID(cage.soldierId);
        const Ptr<SceneObject> asset = character && !character->sModelID.empty()
                                           ? ResourceManager::Load<SceneObject>(character->sModelID)
                                           : nullptr;
        // With no character row, model id or asset the cage stays without a model, and AddCage
        // still writes its texts.
        if (!asset) return;
        model = asset->Instantiate();
        GameUtility::ChangeChildLayer(model, CLayerMgr::UI);
        // The name is the key for the pool lookup above, so it has to remain the plain soldier id.
        model->SetName(name);
    }
    cage.goSoldier = model;
    const auto fit = cage.model ? cage.model->GetComponent<RoDurir::Container3D>() : nullptr;
    const Ref<SceneObject> parent = fit ? fit->container() : cage.model;
    if (parent) model->SetParent(parent, Keep::LocalPose);
    PoseSoldierModel(model, OfflineAwardModuleProxy::GetSoldierBean(cage.soldierId));
    model->SetActive(true);
    if (const auto mask = model->GetComponent<ModelMask>()) {
        const auto character = CDTMgr::Instance().DT_Character_Char.GetItemByID(cage.soldierId);
        if (character) mask->SetTextureWithoutInit(character->sTextureID);
        // Dark, as a silhouette, until it is caught.
        mask->SetCucoloris(OfflineAwardModuleProxy::IsSoldierCatched(cage.soldierId));
        mask->SetSortingOrder("SoldierCage", true);
    }
    // The container is updated last, when the model already has its parent, pose and texture and
    // is active.
    if (fit) fit->UpdateContainer();
}

// Chooses the second line by whether a catch record exists: the catch date if so, else the birth
// place. A soldier without a config row gets an empty name and place.
void SoldierCageUICtrl::DrawCage(const SoldierCage& cage) {
    const auto slave = OfflineAwardModuleProxy::GetSoldierBean(cage.soldierId);
    SetText(cage.txtName, slave ? slave->sName : std::string());
    const auto* record = OfflineAwardModuleProxy::GetSoldierData(cage.soldierId);
    if (record) {
        std::string date =
            TimeUtil::GetShortDateString(TimeUtil::GetDataTimeByTimestamp(record->lCatchTM));
        std::ranges::replace(date, '/', '.');
        SetText(cage.txtDate, Format(CommonText(kCaughtOnText), date));
    } else {
        SetText(cage.txtDate, Format(CommonText(kFoundInText), slave ? slave->sBirthPlace : ""));
    }
    SetActive(cage.VFX, record != nullptr);
}

void SoldierCageUICtrl::AfterActivation() {
    SetActive(btnActive, false);
    if (activedSign) {
        // The resting position is read before the sign is moved 700 to the side, because the tween
        // has to bring it back exactly there.
        const Vec3 home = activedSign->Position();
        activedSign->SetPosition(home + Vec3{kSignSlide, 0, 0});
        activedSign->SetActive(true);
        tween::Move(activedSign, home, kSignSlideSeconds).Eased(Ease::InQuart).Target(activedSign);
    }
    App_Panel::ShowWindow(WindowID_BattleNumFloat);
    CUIFrame::SendNotification(NS::Mode_OfflineAward::Fight_Up,
                               OfflineAwardModuleProxy::GetModule().oldFight,
                               std::to_string(CBattleGame::SelfFighting()));
}
