/*
 * Fills three components of the battle page: the chapter card, the chest progress and the bottom
 * bar. The card destroys its old prefab, loads the one for its chapter and then writes the title,
 * best progress and body position into it, so loading has to come before the texts. The chest part
 * reads the award states and the chest table afresh at each refresh, to choose which chest to name
 * and whether its clip turns. The bottom bar sets its place once, when it starts.
 */
#include "features/main/main_fight_parts.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/reward_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/stage.h"
#include "core/env/platform.h"
#include "core/game/game_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/fields.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/role_module.h"
#include "login/login_module.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_COMPONENT(MainPanelLvItem);
REGISTER_COMPONENT(MainFightHierarchy_Panel);
REGISTER_COMPONENT(MainDown_Panel);

namespace {

using view_parts::PartOf;

constexpr char kCardPath[] =
    "Assets/DynamicAssets/uipanel/MainPanel/StageList/stage_item_{0:D2}.prefab";
constexpr char kCardTag[] = "MainUILevelitem";
constexpr int kStageCountText = 900002;  // "Chapter {0}, room {1}"
constexpr int kBestText = 900003;
constexpr int kBodyText = 900005;
constexpr int kBodyFloorText = 900006;
constexpr int kClearedText = 1600003;
constexpr int kClaimable = 1;
constexpr float kBobHeight = 7;
constexpr float kBobTime = 1.4f;

const Login_Module::ModuleData& Login() {
    return Login_Module::GetModule().GetModuleData();
}

/// The battle page's rule for the best progress of the furthest chapter.
std::string BestProgress(int shownStage) {
    const auto& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
    const int furthest = Login().GetMaxStage();
    const int rooms = chapters.GetStageMaxLevel(furthest);
    const int reached = CGameBattleMgr::GetCurrentMaxLevel();
    // A chapter before the furthest counts as cleared whatever its rooms. With the furthest at 3,
    // card 2 reads as cleared, while card 3 with 12 of 50 rooms reached shows 12/50, and turns to
    // cleared at 50 of 50.
    if (shownStage < furthest || reached == rooms) return CommonText(kClearedText);
    return Format("{0} : {1}/{2}", CommonText(kBestText), reached, rooms);
}

/// How many reached chests wait to be opened.
int ClaimableChests() {
    int count = 0;
    for (const auto& [key, state] : GameBattle_Module::GetModule().GetModuleData().awardsState)
        count += state == kClaimable ? 1 : 0;
    return count;
}

}  // namespace

// ---- Chapter card ---------------------------------------------------------------------------

void MainPanelLvItem::Describe(Fields& fields) {
    fields("Button_Click", Button_Click)("stageparent", stageparent);
}

void MainPanelLvItem::OnCreated() {
    if (Button_Click)
        Button_Click->onClick = {this, [this] {
                                     // OnButtonClick is read at the tap and not when the card is
                                     // created, so the page can set it later; while it is unset a
                                     // tap does nothing.
                                     if (OnButtonClick) OnButtonClick();
                                 }};
}

// The order matters: InitStage replaces the card, and OnLanguageChange then looks up the text
// nodes inside the new one. Called the other way round, the texts would go into the card about to
// be destroyed.
void MainPanelLvItem::Init(int stage) {
    stageId = stage;
    beanData = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetBeanByChapter(stage);
    InitStage();
    OnLanguageChange();
}

void MainPanelLvItem::InitStage() {
    if (stageparent) {
        for (const Ptr<SceneObject>& child : stageparent->Children()) child->Destroy();
    }
    // Without a stageparent the card hangs directly under this node, where the loop above does not
    // reach it, so it is destroyed by its own reference.
    if (stageitem) stageitem->Destroy();
    // Cleared before loading, so that a failed load leaves no reference to the destroyed card.
    stageitem = nullptr;
    try {
        // The number is padded to two digits: chapter 3 loads stage_item_03, chapter 12 loads
        // stage_item_12.
        const std::string path = Format(kCardPath, stageId);
        const Ptr<SceneObject> card = ResourceManager::LoadAsset<SceneObject>(path);
        if (!card) {
            logging::Error("{} error1 path:[{}] ResourceManager.Load is null", kCardTag, path);
            return;
        }
        stageitem = card->Instantiate(stageparent ? stageparent : Node());
        stageitem->SetLocalPosition({});
        stageitem->SetLocalScale({1, 1, 1});
    } catch (const std::exception&) {
        // A throw while loading or placing the card ends here in the log, and Init still goes on
        // to the texts.
        logging::Error("{} error2 Create StageItem erro stageId : {}", kCardTag, stageId);
    }
}

void MainPanelLvItem::OnLanguageChange() {
    if (const Ref<Text> title = PartOf<Text>(stageitem, "Unlocked/Title/Text"))
        title->SetText(CDTMgr::Instance().DT_Stage_Level_StageChapter.GetChapterFullName(stageId));
    RefreshBodyLayer();
}

void MainPanelLvItem::RefreshBodyLayer() {
    const Ref<Text> layer = PartOf<Text>(stageitem, "Unlocked/Title/Layer");
    std::string shown = BestProgress(stageId);
    BodyLayer = PartOf<Text>(stageitem, "Unlocked/BodyLayer");
    std::string body;
    const Role_Module::Role* hero = Role_Module::CurRole();
    // The BodyLayer node only decides whether this card has a body line; the words themselves are
    // appended to the Layer text below.
    if (BodyLayer && hero && hero->Bean()) {
        if (const auto* record = GameBattle_Module::GetModule().GetBodyInfoByChapterAndHero(
                stageId, hero->Bean()->iID)) {
            // The room is the last three digits less one, and at least 1: a position of 3007 gives
            // 6, and 3001 gives 0, which is raised to 1.
            body = Format("{0} : {1}{2}", CommonText(kBodyText),
                          std::max(record->iDeathPos % 1000 - 1, 1), CommonText(kBodyFloorText));
        }
    }
    if (!body.empty()) shown += "\n" + body;
    if (layer) layer->SetText(shown);
}

// ---- Chest progress -------------------------------------------------------------------------

void MainFightHierarchy_Panel::Describe(Fields& fields) {
    fields("Button_Layer", Button_Layer)("BoxTran", BoxTran)("BoxAni", BoxAni);
    fields("AwardEff", AwardEff)("RedNode", RedNode)("Text_StageCount", Text_StageCount);
}

void MainFightHierarchy_Panel::OnCreated() {
    if (Button_Layer) {
        Button_Layer->SetDepondNet(true);
        Button_Layer->onClick = {this, [this] {
                                     if (OnLayerClick) OnLayerClick();
                                 }};
    }
    if (BoxTran)
        tween::Delay(CGameMgr::Random(0.f, 1.f), {this, &MainFightHierarchy_Panel::StartBob})
            .Target(this);
}

void MainFightHierarchy_Panel::StartBob() {
    if (!BoxTran) return;
    // The chest rises 7 units in 1.4 seconds and returns the same way. The random delay before it
    // varies the start, and the unscaled clock keeps the bob going while the game's clock is held.
    tween::AnchoredMoveY(BoxTran, BoxTran->AnchoredPosition().y + kBobHeight, kBobTime)
        .Eased(Ease::InOutSine)
        .Yoyo()
        .Unscaled();
}

void MainFightHierarchy_Panel::SetLayer(int current, int max) {
    mMax = max;
    bEnable = current >= max;
    UpdateStageCount();
    // The table's thresholds are chapter rows, which no room count reaches; the reached chests
    // still closed are what the player can open.
    if (!BoxAni) return;
    if (ClaimableChests() > 0) {
        BoxAni->SetEnabled(true);
        BoxAni->Play(BoxAniString);
    } else {
        BoxAni->SetEnabled(false);
        // Switching the clip off leaves the chest in whatever pose it had reached, so its rotation
        // and scale are put back by hand.
        BoxAni->Node()->SetLocalRotation(Quat());
        BoxAni->Node()->SetLocalScale({1, 1, 1});
    }
}

void MainFightHierarchy_Panel::UpdateStageCount() {
    StageLayer chest = GetUnrecievedStageLayer();
    if (chest.stage == 0 || chest.layer == 0) chest = GetStageLayer();
    if (Text_StageCount)
        Text_StageCount->SetText(Format(CommonText(kStageCountText), chest.stage, chest.layer));
}

MainFightHierarchy_Panel::StageLayer MainFightHierarchy_Panel::GetUnrecievedStageLayer() {
    for (const auto& [key, state] : GameBattle_Module::GetModule().GetModuleData().awardsState) {
        if (state != kClaimable) continue;
        // The key holds the chapter row and the room. For 103020, 103 less 1 * 100 gives chapter
        // 3, and the last three digits give room 20; the matching table row then has iChapter 103
        // and iLayer 20.
        const int stage = key / 1000 - (key / 100000) * 100;
        const int layer = key % 1000;
        int id = 0;
        for (const auto& box : CDTMgr::Instance().DT_Box_ChapterBox.GetAllItems()) {
            if (box->iChapter == stage + 100 && box->iLayer == layer) {
                id = box->iID;
                break;
            }
        }
        // The first claimable key found is returned even if no table row matches it; its id is
        // then 0.
        return {id, stage, layer};
    }
    return GetNextAwardStageLayer();
}

MainFightHierarchy_Panel::StageLayer MainFightHierarchy_Panel::GetNextAwardStageLayer() {
    const int furthest = Login().GetMaxStage();
    const int layer = Login().GetMaxLevel();
    const auto boxes = CDTMgr::Instance().DT_Box_ChapterBox.GetAllItems();
    for (const auto& box : boxes) {
        // Both tests must pass: the chest's chapter is the furthest or later, and its room lies
        // beyond the player's count. The first match in table order wins, so the result depends on
        // the order of the rows.
        if (box->iChapter % 100 >= furthest && box->iLayer > layer)
            return {box->iID, box->iChapter % 100, box->iLayer};
    }
    if (!boxes.empty()) {
        // With no further chest to reach, the last row is kept on show, provided the player has
        // reached both its chapter and its room.
        const auto last = boxes[static_cast<int64_t>(boxes.size()) - 1];
        if (furthest >= last->iChapter % 100 && layer >= last->iLayer)
            return {last->iID, last->iChapter % 100, last->iLayer};
    }
    return {0, 1, 1};
}

MainFightHierarchy_Panel::StageLayer MainFightHierarchy_Panel::GetStageLayer() {
    const int furthest = Login().GetMaxStage();
    const int layer = Login().GetMaxLevel();
    for (const auto& box : CDTMgr::Instance().DT_Box_ChapterBox.GetAllItems()) {
        if (box->iChapter % 100 >= furthest && box->iLayer > layer)
            return {0, box->iChapter % 100, box->iLayer};
    }
    return {0, 1, 1};
}

// ---- Bottom bar -----------------------------------------------------------------------------

void MainDown_Panel::Describe(Fields& fields) {
    fields("bottomline", bottomline);
}

void MainDown_Panel::OnStarted() {
    const float bottom = PlatformInfo::GetBottomHeight();
    UiRect::Of(Node())->SetAnchoredPosition({0, bottom});
    // The line goes down as the bar goes up, with the bar's height brought to its own scale: for a
    // height of 60 and a scale of 1.2, the bar rises by 60 and the line drops by 50.
    if (bottomline) bottomline->SetAnchoredPosition({0, -bottom / CGameMgr::WidthScaleAll()});
}
