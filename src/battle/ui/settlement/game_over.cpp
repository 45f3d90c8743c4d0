/*
 * Shows the settlement after a battle. GameOver_Control pauses the game, keeps one panel for each
 * battle mode and passes opening, closing, notifications and language changes on to the current
 * one. GameOverLv_Panel gathers the rewards from the server's reply, merges them, and plays them
 * as a chain: PlayShow reveals the result, PlayGet deals out the reward cards, and AnimationEnd
 * allows the window to be closed. The tweens call back later and read the member lists at that
 * time, so the lists have to stay unchanged from OnOpen until OnClose. Leaving goes to the lobby
 * or, for a weak player who has just died, to a guide window.
 */
#include "battle/ui/settlement/game_over.h"

#include <algorithm>
#include <climits>

#include "assets/helpers/creator_resource_ui.h"
#include "assets/pools/game_object_pool.h"
#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/ui/settlement/main_fight_lv_panel.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/tuning.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/popups/prop_one_equip.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_CONTROL(GameOver_Control);
REGISTER_COMPONENT(GameOverLv_Panel);
REGISTER_COMPONENT(GameOverChallenge_Panel);

namespace {

using Mode = EBattleModeType;

constexpr char kPanelTemplate[] = "uipanel/gameoverpanel/{0}.prefab";
constexpr char kPanelName[] = "GameOver_Panel";
constexpr int kLoopSound = 3100049;
constexpr int kStageText = 1600005;
constexpr int kWinText = 1700230;
constexpr int kNewBestText = 1700231;
constexpr int kOverText = 1700229;
constexpr int kGoldText = 400007;
constexpr int kTapToCloseText = 300029;
constexpr int kLootText = 300028;
constexpr int kCaughtText = 1700212;
constexpr int kTimeText = 1700232;
constexpr int kSecondText = 1700168;
constexpr int kKillsText = 1700233;
constexpr int kReachText = 1700062;
constexpr int kOpenDataPoint = 80;
constexpr int kLeaveDataPoint = 81;
constexpr int kMultRewardUsesRow = 309;
constexpr int kMultRewardRow = 310;
constexpr int kGuideLevelRow = 452;
constexpr int kGuidePowerRow = 453;
constexpr int kGoldId = 1;
constexpr int kEquipType = 3;
constexpr int kItemType = 2;
constexpr int kAlwaysItemId = 13;
constexpr float kStartScale = 0.3f;
constexpr float kCellStep = 100;
constexpr float kRowStep = 115;
constexpr float kCellGap = 0.22f;

// The panels built so far, by mode, and the one in use. GameOver_Control reaches this state
// through Panels() and keeps none of it in the control itself.
struct ModePanels {
    std::map<Mode, Ref<CPanelBase>> panels;
    Ref<CPanelBase> current;
};

ModePanels& Panels() {
    return PerBoot<ModePanels>();
}

GameBattleData& Data() {
    return CGameBattleMgr::Instance().BattleData();
}

// Gives an empty string when the table has no such row. The callers parse the result with TryInt
// or TryFloat and provide for a parse that fails.
std::string GlobalParam(int id) {
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, id);
    return row ? row->sParam1 : std::string();
}

/// Shows an object at its start scale, then grows it to its size.
Tween Grow(const Ref<SceneObject>& object) {
    // The object becomes visible only when its turn in the sequence comes. The start scale is not
    // set here: OnOpen must have applied it, or there is nothing to grow.
    return tween::Sequence()
        .Call({object, [object] { object->SetActive(true); }})
        .Append(tween::Scale(object, 1, 0.2f).Eased(Ease::OutBack))
        .Unscaled();
}

}  // namespace

void GameOverChallenge_Panel::Describe(Fields& fields) {
    fields("child", child)("Text_Content", Text_Content);
}

void GameOverChallenge_Panel::Show(bool show) {
    if (child) child->SetActive(show);
}

void GameOverChallenge_Panel::SetContent(const std::string& content) {
    if (Text_Content) Text_Content->SetText(content);
}

// The reply has to be stored here before the window opens, because ReadReply looks at it once,
// during OnOpen. OnClose empties it so that the next settlement cannot show old rewards.
std::optional<GameClient::TGameOverAwardClearingRsp>& GameOverLv_Panel::s_GameOverRsp() {
    return PerBoot<std::optional<GameClient::TGameOverAwardClearingRsp>>();
}

Ref<CPanelBase> GameOver_Control::CurrentModeCtrl() {
    return Panels().current;
}

void GameOver_Control::OnCreateEvery() {
    CGameMgr::SetPause(true);  // its closing lets go, whatever the opening found
    ModePanels& panels = Panels();
    const Mode mode = Data().GetMode();
    // Looking the mode up creates an empty entry, and the reference writes straight into the map.
    // If loading fails below, the entry stays empty and the next opening in this mode tries again.
    Ref<CPanelBase>& panel = panels.panels[mode];
    if (!panel) {
        // The switch only logs a mode it does not know. Loading goes on regardless, and the same
        // prefab serves each mode.
        switch (mode) {
            case Mode::eChapter:
            case Mode::eReward_Gold:
            case Mode::eReward_Dust:
            case Mode::eReward_Chief: break;
            default:
                logging::Error("GameOver_Control:{},gameMode:{}", ControlerName(),
                               static_cast<int>(mode));
        }
        const Ptr<SceneObject> source =
            ResourceManager::Load<SceneObject>(Format(kPanelTemplate, kPanelName));
        if (!source) return;
        const Ref<SceneObject> made = source->Instantiate(ViewObj());
        panel = made->GetComponentInChildren<CPanelBase>();
        if (!panel) return;
        // Initialize runs once for a newly built panel, while Open further down runs at each
        // opening. Whatever must be fresh for a battle therefore belongs in OnOpen.
        panel->Initialize();
    } else {
        panel->Node()->SetActive(true);
        panel->Node()->Parent()->MoveToLast();
    }
    panels.current = panel;
    panel->Node()->Parent()->SetActive(true);
    panel->Node()->SetActive(true);
    panel->Open();
}

// Undoes the pause set by OnCreateEvery and marks the game as no longer in a battle. The panel is
// closed and hidden but stays in the map, ready to be shown again.
void GameOver_Control::OnDeleteAfter() {
    Data().ClearMultiModeID();
    CGameMgr::SetInGame(false);
    CGameMgr::SetPause(false);
    if (const Ref<CPanelBase> panel = Panels().current) {
        panel->Close();
        panel->Node()->SetActive(false);
    }
}

void GameOver_Control::OnControlNotify(const Notification& notification) {
    if (const Ref<CPanelBase> panel = Panels().current) panel->OnControlNotify(notification);
}

void GameOver_Control::SwitchLanguage() {
    if (const Ref<CPanelBase> panel = Panels().current) panel->SwitchLanguage();
}

void GameOverLv_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Title", Title)("Text_Title", Text_Title)("Image_BG", Image_BG);
    fields("stageparent", stageparent)("getparent", getparent)("getparents", getparents);
    fields("bottomNode", bottomNode)("Text_ReachLevel", Text_ReachLevel)("Text_Stage", Text_Stage);
    fields("Text_DanWei", Text_DanWei)("Text_Layer", Text_Layer)("Text_GoldName", Text_GoldName);
    fields("Text_Get", Text_Get)("Text_Close", Text_Close)("mScrollRect", mScrollRect);
    fields("viewpoint", viewpoint)("Button_Close", Button_Close)("mLevelCtrl", mLevelCtrl);
    fields("CatchParent", CatchParent)("Text_Catch", Text_Catch)("CatchPool", CatchPool);
    fields("imgMultReward", imgMultReward)("txtMultReward", txtMultReward);
}

void GameOverLv_Panel::OnInitialize() {
    // One card is made as a template and hidden, and the pool is given it as the source for the
    // cards that AddCell takes out.
    const Ref<PropOneEquip> cell = CreatorResourceUI::GetPropOneEquip<PropOneEquip>(Node());
    copyitem = cell->Node();
    copyitem->SetActive(false);
    mPool = GameObjectPool::Create(Node());
    mPool->CreateCache<PropOneEquip>(copyitem);
    Button_Close->onClick = {this, &GameOverLv_Panel::OnClickClose};
    bShowGotOver = false;
}

void GameOverLv_Panel::OnOpen() {
    SoundManager::Instance().PlayUI(kLoopSound, true);
    bShowGot = bShowGotOver = false;
    mPool->Collect<PropOneEquip>();
    mDropList.clear();

    // A reused panel still has the look of its last showing, so each part is hidden, shrunk or
    // flattened again before PlayShow reveals them in turn.
    for (const Ref<SceneObject>& hidden :
         {Text_ReachLevel->Node(), stageparent, getparent, getparents, Text_Close->Node(),
          Image_BG->Node(), Title->Node(), mLevelCtrl->Node(), CatchParent})
        hidden->SetActive(false);
    for (const Ref<SceneObject>& small : {Text_ReachLevel->Node(), stageparent, mLevelCtrl->Node()})
        small->SetLocalScale(Vec3::One() * kStartScale);
    getparent->SetLocalScale(Vec3::One() * TextStartScale);
    getparents->SetLocalScale(Vec3::One() * TextStartScale);
    UiRect::Of(Image_BG->Node())->SetHeight(0);

    GameBattleData& data = Data();
    gochapter = data.ChapterStage();
    // A win counts as having reached the next level: winning at level 7 gives 8, while losing
    // there gives 7.
    gostage = data.ChapterLevel() + (data.IsWinTheGame ? 1 : 0);
    const CDT_Stage_Level_StageChapter& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
    getexp = chapters.GetExpDrop();
    mLevelCtrl->UpdateLevel(getexp);
    // A first figure from the stage table and the gold picked up in battle. ReadReply replaces it
    // if the server's list names gold, so it must be set before that call.
    getgold = chapters.GetGoldDrop(data.IsWinTheGame) + static_cast<int>(data.GetGold());
    ReadReply();
    // The reply counts the gold and the items before the day's multiplier, which the badge
    // names; the cards show what reaches the account.
    const int times = data.MultRewardTimes();
    // Applied once, after ReadReply has settled the final figures: with a multiplier of 3, 200
    // gold becomes 600 and an item count of 2 becomes 6. Equipment is not multiplied, as each
    // piece has its own card.
    getgold *= times;
    for (GameClient::TItemInfo& item : mItemDatas) item.iItemCount *= times;

    // A new best needs the furthest chapter and a level strictly above the one held when the
    // battle began: with 12 held, reaching 12 is not a record and reaching 13 is. UpdateTitleText
    // reads the result, so this comes before it.
    bNewBest =
        gochapter == lobby_links::MaxStage() && lobby_links::MaxLevelWhileStartBattle() < gostage;
    // Must come before PlayShow, whose later steps take the number of cards and their places from
    // the merged list.
    MergeItems();
    PlayShow();
    ShowMultReward();
    UpdateTitleText();
    if (data.IsChapter()) lobby_links::ReportDataPoint(kOpenDataPoint, -1, -1, 0, -1, -1);
}

void GameOverLv_Panel::ReadReply() {
    mEquipDatas.clear();
    mItemDatas.clear();
    mCatchData.clear();
    const std::optional<GameClient::TGameOverAwardClearingRsp>& reply = s_GameOverRsp();
    // Without a reply the lists stay empty, the gold remains the figure from OnOpen, and no
    // chapter unlock is handled.
    if (!reply) return;
    // An award whose id has no row is left out, as it has nothing to show.
    const auto addEquip = [this](int id) {
        if (Row<cfg::TEquip> equip = CDTMgr::Instance().DT_Equip.GetItemByID(id)) {
            mEquipDatas.push_back(std::move(equip));
        } else {
            logging::Error("【战场结算】奖励装备没有配置，id = {}", id);
        }
    };
    const auto addItem = [this](int id, int count) {
        if (CDTMgr::Instance().DT_Item.GetItemByID(id)) {
            mItemDatas.push_back({.iItemId = id, .iItemCount = count});
        } else {
            logging::Error("【战场结算】奖励物品没有配置，id = {}", id);
        }
    };
    const std::vector<GameClient::TDropItem>& awards = reply->reptShowAwardList;
    if (!awards.empty()) {
        bool goldSeen = false;
        for (const GameClient::TDropItem& award : awards) {
            if (award.iType == kEquipType) addEquip(award.iID);
            // Item kAlwaysItemId is accepted whatever type the server gives it; other awards need
            // the item type.
            if (award.iType == kItemType || award.iID == kAlwaysItemId)
                addItem(award.iID, award.iCount);
            // The first gold award replaces the figure worked out in OnOpen, and later ones are
            // ignored.
            if (award.iID == kGoldId && !goldSeen) {
                getgold = award.iCount;
                goldSeen = true;
            }
        }
    } else {
        // An empty award list falls back on the drops recorded during the battle. These hold
        // equipment and items, so the gold stays as OnOpen worked it out.
        logging::Error("【战场结算】无战场结算数据，使用战场掉落数据替代");
        for (const BattleEquip& equip : Data().DropEquipsServer) addEquip(equip.id);
        for (const BattleItem& item : Data().DropItemsServer) addItem(item.id, item.count);
    }
    // Called for each reply, with false when iNewChapterId is 0, which stands for no new chapter.
    CBattleGame::Stage_CheckUnlockNext(reply->iNewChapterId != 0);
    if (reply->iNewChapterId != 0) {
        logging::Info("GameOverLvPanel unlock new chapter :{}", reply->iNewChapterId);
        lobby_links::SetFirstInChapter(true);
    }
    mCatchData = reply->reptCatchMonsterList;
}

// Adds up entries with the same id and keeps the order in which ids first appear: 5 x2, 8 x1, 5 x3
// becomes 5 x5, 8 x1. The old list is replaced as a whole, so its moved-out entries are not read
// again.
void GameOverLv_Panel::MergeItems() {
    std::vector<GameClient::TItemInfo> merged;
    for (GameClient::TItemInfo& item : mItemDatas) {
        const auto same = std::ranges::find(merged, item.iItemId, &GameClient::TItemInfo::iItemId);
        if (same == merged.end()) {
            merged.push_back(std::move(item));
        } else {
            same->iItemCount += item.iItemCount;
        }
    }
    mItemDatas = std::move(merged);
}

void GameOverLv_Panel::PlayShow() {
    const bool caught = !mCatchData.empty();
    // With catches the block's top lies 50 + 450 = 500 above the background's bottom edge,
    // otherwise 140 + 250 = 390. The level bar takes the midpoint, so it stands 55 higher when
    // there are catches.
    const float blockHeight = caught ? 450 : 250;
    const float blockY = caught ? 50 : 140;
    UiRect::Of(bottomNode->Node())->SetHeight(blockHeight);
    bottomNode->SetAnchoredY(blockY);
    // The level bar stands midway between the run's count and the lower block, which reaches
    // higher when monsters were caught.
    if (const Ref<UiRect> stage = UiRect::Of(stageparent)) {
        const float stageBottom = stage->AnchoredPosition().y - stage->SizeDelta().y / 2;
        const float blockTop = -kBackgroundHeight / 2 + blockY + blockHeight;
        UiRect::Of(mLevelCtrl->Node())->SetAnchoredY((stageBottom + blockTop) / 2);
    }

    mShow.Kill();
    // Unscaled, because the game is paused while this plays.
    mShow = tween::Sequence().Unscaled().Target(Ref<Object>(this));
    mShow.Interval(0.2f).Call({this, [this] { Title->Node()->SetActive(true); }});
    const Ref<UiRect> background = UiRect::Of(Image_BG->Node());
    const Tween grow =
        tween::Sequence()
            .Interval(0.25f)
            .Call({this, [this] { Image_BG->Node()->SetActive(true); }})
            .Append(tween::Value(0, kBackgroundHeight, 0.5f,
                                 {background, [background](float h) { background->SetHeight(h); }})
                        .Eased(Ease::OutBack))
            .Unscaled();
    // Joined, not appended, so the background grows alongside the title step; the steps that
    // follow wait for it.
    mShow.Join(grow).Interval(0.3f);
    mShow.Append(Grow(Text_ReachLevel->Node()));
    mShow.Append(Grow(stageparent));
    mShow.Append(Grow(mLevelCtrl->Node()));
    mShow.Interval(0.1f);
    // The experience steps go into mShow itself, so that they play as part of this chain. Without
    // experience the bar simply stays as it is.
    if (getexp > 0) mLevelCtrl->AddExpAnimation(getexp, &mShow);
    mShow.Interval(0.1f);
    // Both ways lead to AnimationEnd, directly or after the last card. A path that missed it would
    // leave bShowGotOver false, and the close button would go on ignoring taps.
    mShow.Call({this, [this] {
                    ShowCatches();
                    if (getgold > 0 || !mEquipDatas.empty() || !mItemDatas.empty())
                        PlayGet();
                    else
                        AnimationEnd();
                }});
}

void GameOverLv_Panel::ShowCatches() {
    CatchParent->SetActive(!mCatchData.empty());
    if (mCatchData.empty()) return;
    // The slots are fixed children of CatchPool. Slots beyond the number caught are hidden, and
    // catches beyond the number of slots are not shown.
    for (int k = 0; k < CatchPool->ChildCount(); ++k) {
        const Ref<SceneObject> slot = CatchPool->Child(k);
        const bool shown = k < static_cast<int>(mCatchData.size());
        slot->SetActive(shown);
        if (!shown) continue;
        const auto row = CDTMgr::Instance().DT_Character_Char.GetItemByID(mCatchData[k]);
        const Ref<SceneObject> icon = slot->Find("ImageIcon");
        if (!icon) continue;
        const Ptr<Sprite> portrait =
            row && !row->sLihui.empty() ? CGameSpriteMgr::GetLihui(row->sLihui) : nullptr;
        icon->GetComponent<Image>()->SetSprite(portrait);
        icon->SetActive(static_cast<bool>(portrait));  // an empty slot, not a white square
    }
}

void GameOverLv_Panel::PlayGet() {
    // Lets the cards be dealt once for each opening; OnOpen clears the flag.
    if (bShowGot) return;
    bShowGot = true;
    mGet.Kill();
    mGet = tween::Sequence().Unscaled().Target(Ref<Object>(this));
    // The two groups appear one after the other. Each takes playTime to grow and the same again to
    // rest, so the cards start after four times playTime.
    for (const Ref<SceneObject>& group : {getparent, getparents}) {
        mGet.Call({group, [group] { group->SetActive(true); }})
            .Append(tween::Scale(group, 1, playTime).Unscaled())
            .Interval(playTime);
    }
    mGet.Call({this, [this] {
                   // Scrolls back to the top, since a reused panel may have been left further
                   // down.
                   mScrollRect->SetNormalizedPosition({0, 1});
                   const int gold = getgold > 0 ? 1 : 0;
                   const int cells =
                       gold + static_cast<int>(mEquipDatas.size() + mItemDatas.size());
                   // Rounds up to whole rows. If LineCount is 5, 11 cells give (11 + 4) / 5 = 3
                   // rows and a content height of 345.
                   const int rows = (cells + LineCount - 1) / LineCount;
                   mScrollRect->content->SetHeight(kRowStep * static_cast<float>(rows));
                   viewpoint->SetEnabled(cells > LineCount);
                   const Tween cellsShow = tween::Sequence().Unscaled().Target(Ref<Object>(this));
                   int place = 0;
                   // Gold is dealt first under the place -1, so the places of equipment and items
                   // count from 0 whether or not there is gold.
                   if (gold) cellsShow.Call({this, [this] { AddCell(-1); }}).Interval(DropTime);
                   for (size_t k = 0; k < mEquipDatas.size() + mItemDatas.size(); ++k) {
                       // place is captured by value because the callback runs long after the loop
                       // has moved on.
                       cellsShow.Call({this, [this, place] { AddCell(place); }}).Interval(kCellGap);
                       ++place;
                   }
                   cellsShow.Call({this, &GameOverLv_Panel::AnimationEnd});
               }});
}

// Deals one card. A negative place means gold, places below the equipment count index mEquipDatas,
// and higher ones index mItemDatas after subtracting that count. With 2 pieces of equipment, place
// 3 is item 1.
void GameOverLv_Panel::AddCell(int place) {
    const int equips = static_cast<int>(mEquipDatas.size());
    const bool gold = getgold > 0;
    if (place >= equips) {
        const int item = place - equips;
        // Checked before a card is taken from the pool, so a wrong index leaves no blank card in
        // the grid.
        if (item >= static_cast<int>(mItemDatas.size())) {
            logging::Info("【战场结算】物品索引错误，index = {}，indexOffset = {}", item, equips);
            return;
        }
    }
    const Ref<PropOneEquip> cell = mPool->DeQueue<PropOneEquip>();
    GameCommonFuns::SetParentNormal(cell->Node(), mScrollRect->content->Node());
    const Ref<UiRect> rect = UiRect::Of(cell->Node());
    // Anchored to the top centre of the content, so rows go down with negative y and the first
    // column lies at x -200.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    mDropList.push_back(cell);
    if (place < 0) {
        cell->InitCurrency(kGoldId, getgold);
        rect->SetAnchoredPosition({-200, -DropTop});
        cell->OnClickEvent = {this, [](const Ref<PropOneBase>& base, const AnyValue&) {
                                  CommonFunction::ShowItemTip(kGoldId, base->Node(), -50);
                              }};
    } else {
        // Gold fills the first cell and shifts the rest by one. With gold and a LineCount of 5,
        // place 5 becomes cell 6: column 1, row 1, at x -100 and y -115 - DropTop.
        const int k = place + (gold ? 1 : 0);
        rect->SetAnchoredPosition({static_cast<float>(k % LineCount) * kCellStep - 200,
                                   -static_cast<float>(k / LineCount) * kRowStep - DropTop});
        if (place < equips) {
            // The handler keeps a copy of the id, not a reference into the list, which OnClose
            // clears.
            const int id = mEquipDatas[place]->iID;
            cell->InitEquip(id, 1);
            cell->OnClickEvent = {this, [id](const Ref<PropOneBase>& base, const AnyValue&) {
                                      CommonFunction::ShowEquipTip(id, base->Node(), -50);
                                  }};
        } else {
            const GameClient::TItemInfo& item = mItemDatas[place - equips];
            cell->InitItem(item.iItemId, item.iItemCount);
            const int id = item.iItemId;
            cell->OnClickEvent = {this, [id](const Ref<PropOneBase>& base, const AnyValue&) {
                                      CommonFunction::ShowItemTip(id, base->Node(), -50);
                                  }};
        }
    }
    cell->Node()->SetLocalScale(Vec3::One() * TextStartScale);
    tween::Scale(cell->Node(), EquipScale, DropTime).Unscaled();
}

void GameOverLv_Panel::AnimationEnd() {
    tween::Delay(0.2f, {this,
                        [this] {
                            Text_Close->Node()->SetActive(true);
                            // From here on OnClickClose responds. Until then taps are ignored, so
                            // the show cannot be cut short.
                            bShowGotOver = true;
                            Text_Close->SetColor({1, 1, 1, 0});
                            // The prompt fades in and out without end, so the last one is stopped
                            // before a new one starts, and OnClose stops it too.
                            mPrompt.Kill();
                            mPrompt = tween::Fade(Text_Close, 1, 1.5f).Yoyo().Unscaled();
                        }})
        .Unscaled()
        .Target(Ref<Object>(this));
}

void GameOverLv_Panel::UpdateTitleText() {
    const GameBattleData& data = Data();
    const Mode mode = data.GetMode();
    int text = kOverText;
    // A win has its own title in the chapter, dust and chief modes, and a record is named only for
    // a chapter that was lost. The remaining cases, such as a win in the gold mode, keep the
    // general title.
    if (data.IsWinTheGame &&
        (mode == Mode::eChapter || mode == Mode::eReward_Dust || mode == Mode::eReward_Chief))
        text = kWinText;
    else if (!data.IsWinTheGame && mode == Mode::eChapter && bNewBest)
        text = kNewBestText;
    Text_Title->SetText(CommonText(text));
}

void GameOverLv_Panel::ShowMultReward() {
    const GameBattleData& data = Data();
    const bool shown = data.IsChapter() && data.IsShowGameOverMultReward;
    imgMultReward->SetActive(shown);
    // The title's words, centred on the ribbon, end before its badge where that shows.
    if (const Ref<UiRect> words = UiRect::Of(Text_Title->Node()); words && Title) {
        constexpr float kGap = 6;
        // The offset is measured from the title's right edge: with the badge's left side at 120
        // and that edge at 200, it is 120 - 6 - 200 = -86. Without the badge it mirrors the left
        // offset, which keeps the words centred.
        const float right = shown ? UiRect::Of(imgMultReward)->BoundsIn(*Title->Node()).x - kGap -
                                        Title->BoundsIn(*Title->Node()).Max().x
                                  : -words->OffsetMin().x;
        words->SetOffsetMax({right, words->OffsetMax().y});
    }
    if (!shown) return;
    // The parameter is in hundredths, so 300 is shown as 3 times. If it does not parse, the text
    // stays as it was.
    if (const std::optional<int> v = parse::TryInt(GlobalParam(kMultRewardRow)))
        txtMultReward->SetText(Times(*v / 100));
}

// Besides the fixed texts this fills in the result itself: seconds in the dust mode, kills in the
// gold mode, and otherwise gostage. It relies on OnOpen having set gochapter and gostage.
void GameOverLv_Panel::SwitchLanguage() {
    const GameBattleData& data = Data();
    const Mode mode = data.GetMode();
    int reach = kReachText;
    std::string unit;
    std::string value = std::to_string(gostage);
    float x = 0;
    if (mode == Mode::eReward_Dust) {
        reach = kTimeText;
        unit = CommonText(kSecondText);
        x = -15;
        const Ptr<CreateRoomBase>& rooms = CGameBattleMgr::Instance().CreateRoomInst();
        const float start = rooms ? rooms->GetBattleStartTime() : 0;
        // Whole seconds since the battle began, cut off and not rounded: a start at 100.5 and a
        // time of 163.2 give 62. Without a room or a start time it shows 0.
        value =
            start > 0 ? std::to_string(static_cast<int>(CGameUpdater::TimeAlive() - start)) : "0";
    } else if (mode == Mode::eReward_Gold) {
        reach = kKillsText;
        value = std::to_string(data.GetKillMonsters());
    }
    Text_Stage->Node()->Parent()->SetActive(
        mode != Mode::eReward_Dust && mode != Mode::eReward_Gold && mode != Mode::eReward_Chief);
    Text_Stage->SetText(Format(CommonText(kStageText), gochapter));
    UiRect::Of(Text_Layer->Node())->SetAnchoredX(x);
    Text_ReachLevel->SetText(CommonText(reach));
    Text_DanWei->SetText(unit);
    Text_Layer->SetText(value);
    Text_GoldName->SetText(CommonText(kGoldText));
    Text_Close->SetText(CommonText(kTapToCloseText));
    Text_Get->SetText(CommonText(kLootText));
    Text_Catch->SetText(CommonText(kCaughtText));
}

// Decides whether leaving leads to the guide for weak players. Each test can only refuse, so the
// guide opens when none of them does.
bool GameOverLv_Panel::OpensFaultGuide() const {
    const float levelBound = parse::TryFloat(GlobalParam(kGuideLevelRow)).value_or(0);
    const float powerFactor = parse::TryFloat(GlobalParam(kGuidePowerRow)).value_or(0);
    const int level = lobby_links::PlayerLevel();
    const int power = CBattleGame::SelfFighting();
    const auto row = CDTMgr::Instance().DT_Character_Level.GetItemByID(level);
    // The first term is widened so that the sum is made in 64 bits. A level without a row counts
    // as needing INT_MAX, and the test of factor and level bound below is then skipped.
    const int64_t enough = row ? int64_t{row->iStrengthEquipNum} + row->iReliqueFightNum +
                                     row->iStrengthHeroNum + row->iDrawEquipFightNum
                               : INT_MAX;
    if (power >= enough) return false;
    // Being below the full figure is not enough. With 1000 needed and a factor of 0.8, a power of
    // 700 passes and 850 does not; the level must also be under its bound. A parameter that did
    // not parse counts as 0, and for a power and level of zero or more that refuses the guide.
    if (row && !(powerFactor * static_cast<float>(enough) > static_cast<float>(power) &&
                 levelBound > static_cast<float>(level)))
        return false;
    if (!lobby_links::FaultGuideFirstClear()) return false;
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !hero->GetIsDead()) return false;
    const Mode mode = Data().GetMode();
    if (mode == Mode::eReward_Gold || mode == Mode::eReward_Dust) return false;
    return !lobby_links::HasFunctionUnlock();
}

void GameOverLv_Panel::OnClickClose() {
    // Set by AnimationEnd and cleared by OnOpen.
    if (!bShowGotOver) return;
    Node()->SetActive(false);
    SoundManager::Instance().StopUI(kLoopSound);
    if (Data().IsChapter()) lobby_links::ReportDataPoint(kLeaveDataPoint, -1, -1, 0, -1, -1);
    if (OpensFaultGuide()) {
        App_Panel::ShowWindow(WindowID_FaultGuide);
    } else {
        // The gold passed on is the final figure, with the day's multiplier already in it.
        GameBattle_Module::ReturnToLobby(this, getgold);
    }
    // Set after OpensFaultGuide has read it, so this settlement is judged by the earlier value and
    // later ones find it true.
    lobby_links::SetFaultGuideFirstClear(true);
}

void GameOverLv_Panel::OnClose() {
    // The tweens are stopped first, as their callbacks use the cards and lists that are cleared
    // below.
    mShow.Kill();
    mGet.Kill();
    mPrompt.Kill();
    // The cards go with the window: a pool kept for the largest settlement yet would hold them
    // in the lobby for the rest of the game.
    mPool->ClearCache<PropOneEquip>();
    mDropList.clear();
    mEquipDatas.clear();
    mItemDatas.clear();
    mCatchData.clear();
    s_GameOverRsp().reset();
    GameBattleData& data = Data();
    // Once the uses have reached the limit the badge is switched off for later settlements: with a
    // limit of 3, the third use does it. A limit that does not parse leaves the flag as it is.
    if (const std::optional<int> uses = parse::TryInt(GlobalParam(kMultRewardUsesRow));
        uses && data.MultRewardUsedNum >= *uses)
        data.IsShowGameOverMultReward = false;
    GameBattle_Module::GetModule().needDelayGameoverUI = false;
}
