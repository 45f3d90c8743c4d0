/*
 * Keeps the running state of a battle: its mode and config, gold and drops, boss health, kills,
 * damage extremes and the result. Setting the mode swaps the config object, and table rows turn
 * bare ids into item and equipment entries. Changes to gold, items and boss health are stored
 * first and then announced to the UI. Reset clears the tallies, and InitDataFromBattleTemp fills
 * them again from a saved battle, so a Reset after it would wipe what it restored.
 */
#include "battle/session/game_battle_data.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/battle_cfg.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "battle/session/session_links.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"
#include "config/schema/tuning.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

constexpr int kGoldType = 1;
constexpr int kItemType = 2;
constexpr int kGoldId = 1;
constexpr int kMultRewardRow = 310;  // of the global table: the multiple reward, in hundredths

const char* ModeName(EBattleModeType mode) {
    switch (mode) {
        case EBattleModeType::eNone: return "eNone";
        case EBattleModeType::eChapter: return "eChapter";
        case EBattleModeType::eReward_Gold: return "eReward_Gold";
        case EBattleModeType::eReward_Dust: return "eReward_Dust";
        case EBattleModeType::eReward_Chief: return "eReward_Chief";
    }
    return "?";
}

// Unreadable text counts as 0 instead of throwing. In an award that makes the type 0, which
// matches no branch of AddAwardStr and gives nothing.
int ParseInt(const std::string& text) {
    return parse::TryInt(text).value_or(0);
}

int LoginChapter() {
    return lobby_links::CurStage();
}

}  // namespace

std::optional<BattleItem> GenerateBattleItem(int id, int count) {
    const auto row = CDTMgr::Instance().DT_Item.GetItemByID(id);
    if (!row) return std::nullopt;
    return BattleItem{.id = id, .count = count, .itemType = row->iItemType, .name = row->sName};
}

std::optional<BattleEquip> GenerateBattleEquip(int id) {
    const auto row = CDTMgr::Instance().DT_Equip.GetItemByID(id);
    if (!row) return std::nullopt;
    return BattleEquip{.id = id, .quality = row->iQuality, .name = row->sName};
}

// Starts with the chapter config so that mModeData is set before the first SetMode.
GameBattleData::GameBattleData() : mModeData(New<CBattleCfgLayer>()) {}

GameBattleData::~GameBattleData() = default;

// Makes a new config object on every call, even for an unchanged mode, so a reference taken
// earlier still points to the old one. Every mode but eChapter, eNone included, gets the reward
// config.
void GameBattleData::SetMode(EBattleModeType mode) {
    mMode = mode;
    logging::Info("GameBattle Data SetMode:{}", ModeName(mode));
    if (mode == EBattleModeType::eChapter)
        mModeData = New<CBattleCfgLayer>();
    else
        mModeData = New<CBattleCfgReward>();
}

bool GameBattleData::IsRewardMode() const {
    return IsRewardGold() || IsRewardDust() || IsRewardChief();
}

void GameBattleData::SetMultiModeID(int id) {
    // An id of 0 keeps the stored one: after 5, a call with 0 reads row 5 again and takes its
    // mode. If there is no row, the mode becomes eNone.
    if (id != 0) _multiModeID = id;
    logging::Info("SetMultiModeID :{}", id);
    const auto row = MultiModeData();
    SetMode(row ? static_cast<EBattleModeType>(row->iType) : EBattleModeType::eNone);
}

// Stores the id only. Unlike SetMultiModeID, it leaves the mode and its config as they are.
void GameBattleData::InitMultiModeId(int id) {
    if (id != 0) _multiModeID = id;
}

int GameBattleData::ChapterStage() {
    // 0 means not yet known, so the lobby is asked on first use.
    if (_nChapterStage == 0) _nChapterStage = LoginChapter();
    const int chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetMaxChapter();
    // The inner max keeps the upper bound at 1 when the table has no chapters, since clamp must
    // not get an upper bound below the lower one. With 10 chapters, a stage of 12 counts as 10.
    const int reached = std::clamp(CBattleGame::Stage_GetStage(), 1, std::max(chapters, 1));
    // This can only lower the choice, and the lowered value is kept: 5 chosen with 3 reached
    // becomes 3, while 2 chosen with 3 reached stays 2.
    if (reached < _nChapterStage) _nChapterStage = reached;
    return _nChapterStage;
}

void GameBattleData::SetChapterStage(int value) {
    const int chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetMaxChapter();
    // A chapter outside the table is dropped before any request is sent.
    if (value < 1 || value > chapters) return;
    GameBattle_Module::GetModule().SendCurrencyStageReq(value, [](int stage) {
        // The stage changes only when the reply comes, and to the value in the reply rather than
        // the one asked for. The data is fetched through the manager, so the callback holds no
        // pointer to this object. It is stored before the notifications so that listeners read the
        // new stage.
        CGameBattleMgr::Instance().BattleData().StoreChapterStage(stage);
        CUIFrame::SendNotification(NotifyStrings::MainUI::UpdateBtnStart);
        CUIFrame::SendNotification(NotifyStrings::MainUI::LayerUpdate);
        logging::Info("set mLevel_CurrentStage:{}", stage);
    });
}

void GameBattleData::SetChapterLevel(int value) {
    // During the tutorial the level is neither stored nor counted. Otherwise it is stored in every
    // mode, but only a chapter adds to the layer count.
    if (GameState::Current().NeedsTutorial()) return;
    _nChapterLevel = value;
    if (IsChapter()) CGameBattleMgr::Instance().AddLayerCount(ChapterStage(), value);
}

int GameBattleData::GetGameTime() const {
    return static_cast<int>(CGameUpdater::TimeAlive() - game_starttime);
}

Row<QELGameDataConfig::TStage_Multi_Mode> GameBattleData::MultiModeData() const {
    auto row = CDTMgr::Instance().DT_Stage_Multi_Mode.GetItemByID(_multiModeID);
    if (!row) logging::Error("BattleModuleData_Reward dataid:{}", _multiModeID);
    return row;
}

std::string GameBattleData::GetMultiLayer(const std::string& stagelevel, int layerid) {
    // The layer is padded to three digits: "A" with 7 gives "A007" and with 12 gives "A012". The
    // table keys must have the same form, or the lookups built on this find nothing.
    return fmt::format("{}{:03}", stagelevel, layerid);
}

std::string GameBattleData::GetMultiModeLayer(int layerid) const {
    const auto mode = MultiModeData();
    return GetMultiLayer(mode ? mode->sStageLevel : std::string(), layerid);
}

std::string GameBattleData::GetMultiModeCfgLevel() const {
    return GetMultiModeLayer(CGameBattleMgr::Instance().GetCurrentRoomID());
}

Row<QELGameDataConfig::TStage_Multi_Mode_Level> GameBattleData::MultiModeLevelData() const {
    const std::string key = GetMultiModeCfgLevel();
    auto row = CDTMgr::Instance().DT_Stage_Multi_Mode_Level.GetItemByID(key);
    if (!row) logging::Error("BattleModuleData_Reward:{}", key);
    return row;
}

Row<QELGameDataConfig::TStage_Multi_Mode_Level> GameBattleData::GetMultiLevelData(int layer) const {
    const std::string key = GetMultiModeLayer(layer);
    auto row = CDTMgr::Instance().DT_Stage_Multi_Mode_Level.GetItemByID(key);
    if (row) return row;
    logging::Error("GetMultiLevelData error layer:{},layer:{}", key, layer);
    // Layer 0 falls back to layer 1. The recursion stops there, because a missing layer 1 fails
    // this test and returns an empty row.
    if (layer == 0) return GetMultiLevelData(1);
    return {};
}

void GameBattleData::AddGold(float value, bool /*updateUI*/) {
    _nGetGold += value;
    // Sends the amount just added, not the total.
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GET_GOLD, value);
}

void GameBattleData::AddAwardStr(const std::string& sAward) {
    const std::vector<std::string> parts = CDTMgr::SpliteStrToString(sAward, ';');
    if (parts.size() < 2) {
        logging::Error("AddAwardStr param error:{}", sAward);
        return;
    }
    const int type = ParseInt(parts[0]);
    const int id = ParseInt(parts[1]);
    // The count may be left out: "2;7" gives one of item 7, while "1;1;50" adds 50 gold.
    const int count = parts.size() > 2 ? ParseInt(parts[2]) : 1;
    // Gold needs both fields to match. Type 1 with another id goes through the item branch below.
    if (type == kGoldType && id == kGoldId) {
        AddGold(static_cast<float>(count));
    } else if (type == kGoldType || type == kItemType) {
        // An id without an item row gives nothing rather than an empty entry.
        const auto item = GenerateBattleItem(id, count);
        if (!item) {
            logging::Error("AddAwardStr: no item row for {}", id);
            return;
        }
        AddItem(*item);
        CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GET_MATERIALS);
    }
}

std::vector<GameClient::TDropItem> GameBattleData::GetDropItems() const {
    std::vector<GameClient::TDropItem> list;
    // The total keeps its fractions and is cut only here, so two gains of 0.5 come out as 1 gold.
    if (_nGetGold > 0)
        list.push_back({.iType = kGoldType, .iID = kGoldId, .iCount = static_cast<int>(_nGetGold)});
    for (const BattleItem& item : _dropItems)
        list.push_back({.iType = item.itemType, .iID = item.id, .iCount = item.count});
    return list;
}

void GameBattleData::AddBossMaxHP(int64_t hp) {
    // Maximum and current health grow together, so damage already done is kept: a boss at 40 of
    // 100 joined by another 100 stands at 140 of 200, and the bar moves from 0.4 to 0.7.
    BossMaxHP += hp;
    BossCurrentHP += hp;
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_UI_BOSSHP_UPDATE,
                               GetBossHPPercent());
}

void GameBattleData::SetBossHpPer(int per) {
    // Stored and sent on its own; the current and maximum health are not touched.
    BossHPPer = per;
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_UI_BOSSHP_PER_UPDATE, per);
}

void GameBattleData::BossChangeHP(int64_t hp) {
    // The change is signed, so damage comes in negative. Healing stops at the maximum: 150 plus
    // 100 out of 200 gives 200.
    BossCurrentHP = std::min(BossCurrentHP + hp, BossMaxHP);
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_UI_BOSSHP_UPDATE,
                               GetBossHPPercent());
    // Runs after the notification, so the share sent belongs to this change and not to the cleared
    // state.
    if (BossCurrentHP < 1) BossHPClear();
}

float GameBattleData::GetBossHPPercent() const {
    // With no boss health counted, 0 divided by 0 would give NaN, so the share is 0 instead.
    if (BossMaxHP == 0) return 0;
    return static_cast<float>(BossCurrentHP) / static_cast<float>(BossMaxHP);
}

int GameBattleData::GetKillMonsters(int id) const {
    const auto found = killmonsters.find(id);
    return found == killmonsters.end() ? 0 : found->second;
}

int GameBattleData::GetKillBoss(int id) const {
    const auto found = killboss.find(id);
    return found == killboss.end() ? 0 : found->second;
}

int GameBattleData::GetKillMonsters() const {
    int sum = 0;
    for (const auto& [id, count] : killmonsters) sum += count;
    return sum;
}

int GameBattleData::GetKillBoss() const {
    int sum = 0;
    for (const auto& [id, count] : killboss) sum += count;
    return sum;
}

// 0 stands for nothing recorded yet. On a fresh pair, 30 sets the maximum by the second test and
// the minimum by the third; 20 then lowers only the minimum. The last test matters for negative
// values: -5 on a fresh pair sets both to -5.
void GameBattleData::Record(double& min, double& max, double value) {
    if (min > value) min = value;
    if (value > max) max = value;
    if (min == 0) min = value;
    if (max == 0) max = value;
}

void GameBattleData::RecordAttackValue(int64_t value, bool isSkill) {
    if (isSkill)
        Record(mMinSkillAttack, mMaxSkillAttack, static_cast<double>(value));
    else
        Record(mMinAttack, mMaxAttack, static_cast<double>(value));
}

void GameBattleData::RecordBeAttackValue(int64_t value) {
    Record(mMinHit, mMaxHit, static_cast<double>(value));
}

void GameBattleData::ResetRecordValue() {
    mMinAttack = mMaxAttack = mMinSkillAttack = mMaxSkillAttack = mMinHit = mMaxHit = 0;
}

int GameBattleData::MultRewardTimes() const {
    if (!IsChapter() || !IsShowGameOverMultReward) return 1;
    const auto globals = DataTableMgr::Instance().GetAllGlobal();
    const auto row = globals.Find(&QELGameDataConfig::TGlobal::iID, kMultRewardRow);
    const std::optional<int> percent = row ? parse::TryInt(row->sParam1) : std::nullopt;
    // Whole-number division drops the rest, so 250 gives 2. A missing row or unreadable text gives
    // 1, which leaves the reward as it is.
    return percent ? *percent / 100 : 1;
}

// Looping sounds stop whatever the result is. Reset calls this too, so they also stop when the
// tallies are cleared.
void GameBattleData::SetWin(bool value) {
    SoundManager::Instance().PauseLoopAudio();
    SoundManager::Instance().ClearLoopAudio();
    IsWinTheGame = value;
}

// Clears what was gathered in one battle and restarts the clock that GetGameTime measures from.
// The mode, the chapter choice and the multi-mode id are not reset here.
void GameBattleData::Reset() {
    killmonsters.clear();
    killboss.clear();
    game_starttime = CGameUpdater::TimeAlive();
    _nGetGold = 0;
    ResetRecordValue();
    _dropEquips.clear();
    _dropItems.clear();
    DropEquipsServer.clear();
    DropItemsServer.clear();
    BossHPClear();
    SetWin(false);
    // A log-out during the tutorial's locked scene must not leave the next battle unable to fire.
    AttackEnable = true;
}

void GameBattleData::InitDataFromBattleTemp() {
    // Only a battle being taken up again has anything to restore. On this return, or the one for
    // no chosen hero, the best level at the end is not set either.
    if (!CBattleGame::BattleIn_GetIn()) return;
    const GameClient::THeroInfo* chosen = lobby_links::CurrentHero().info;
    if (!chosen) return;
    const GameClient::THeroInfo& saved = *chosen;
    // The hero may be null. Skills, goods, level and health are then skipped, while gold, items
    // and equipment still go into this object's records.
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    for (const GameClient::TSkill& skill : saved.reptLevelUpSkill2) {
        if (hero && hero->SkillAgent) hero->SkillAgent->BattleInInitSkill(skill);
        logging::Info("【InitDataFromBattleTemp】levelup skillID => {} / attr => {}",
                      skill.iSkillID, skill.sAttribute);
    }
    for (const int id : saved.reptLearnSkill) {
        if (hero) hero->LearnSkill(id);
        logging::Info("【InitDataFromBattleTemp】learn skill：{}", id);
    }
    for (const GameClient::TItemInfo& info : saved.reptItemInfo) {
        if (hero) hero->BattleInGetGoods(info.iItemId);
        logging::Info("【InitDataFromBattleTemp】item：{} / 数量: {}", info.iItemId,
                      info.iItemCount);
        if (info.iItemId == kGoldId) {
            AddGold(static_cast<float>(info.iItemCount));
            // Gold is kept out of the item list because GetDropItems makes its own entry from the
            // gold total; listing it here as well would count it twice.
            continue;
        }
        const auto item = GenerateBattleItem(info.iItemId, info.iItemCount);
        if (!item) {
            logging::Error("【InitDataFromBattleTemp】no item row for {}", info.iItemId);
            continue;
        }
        AddItem(*item);
        // A chapter also files the item in the server's list, so there it stands in both lists.
        if (IsChapter()) DropItemsServer.push_back(*item);
    }
    for (const int id : saved.reptTmpEquipment) {
        const auto equip = GenerateBattleEquip(id);
        // An id without an equipment row is passed over, and the rest of the list is still
        // restored.
        if (!equip) continue;
        DropEquipsServer.push_back(*equip);
        logging::Info("【InitDataFromBattleTemp】equip：{}", equip->id);
    }
    if (hero && hero->DataEntity)
        hero->DataEntity->SetCurrentExpLevel(static_cast<float>(saved.iExp), saved.iLvl);
    logging::Info("【InitDataFromBattleTemp】exp：{}", saved.iExp);
    logging::Info("【InitDataFromBattleTemp】level：{}", saved.iLvl);
    logging::Info("【InitDataFromBattleTemp】blood：{}", saved.iHP);
    if (hero && hero->DataEntity) {
        // Read after the skills, goods and level are back, so that it is the maximum the restored
        // hero really has.
        const int64_t full = hero->DataEntity->GetHpMaxValue();
        // The call takes a difference, not a target: 300 saved out of 1000 passes -700, which
        // brings a hero at full health down to 300. A saved value of 0, or one at or above the
        // maximum, changes nothing.
        if (saved.iHP > 0 && saved.iHP < full) hero->ChangeHPMust(nullptr, saved.iHP - full);
    }
    const auto& info = lobby_links::UserInfo();
    // Without user info or its normal game data, the best level counts as 0.
    const int best = info && info->stNormalGameData ? info->stNormalGameData->iBestStageLevel : 0;
    session_links::SetMaxLevelWhileStartBattle(best);
    // A battle taken up again never starts the game anew, which would remember the best room for
    // the chapter's gold and experience: without it, a new game counted every room at its
    // first-clear rate, and the battle's counter showed more than the settlement paid.
    lobby_links::SetMaxLevelLast(best);
    logging::Info("【InitDataFromBattleTemp】last best：{}", best);
}
