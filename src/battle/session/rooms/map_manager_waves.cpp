// Wave rooms: the room opens with its level "layer1", and once the hero has walked in, the map's
// other levels come one by one, each announced by warning marks, on a timer or as soon as the
// previous wave is beaten.
#include <climits>
#include <pugixml.hpp>

#include "base/log.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_manager.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/schema/stage.h"
#include "core/game/game_mgr.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

constexpr char kOpeningLevel[] = "layer1";
// The level name kept for the final wave of a gold reward battle; chapter battles draw their
// levels without looking at names.
constexpr char kLastWaveLevel[] = "0";
constexpr int kWarningEffect = 3100023;
// Seconds from the warning marks to the monsters. The timer to the next wave starts with the
// marks, so this delay is part of it and not added to it.
constexpr float kWarningSeconds = 0.9f;

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

}  // namespace

// The index of the room's last wave, or -1 when its type has no entry. As the count of waves laid
// down also starts at -1, a room without an entry already stands at its last wave and the hero's
// steps start none.
int CMapManager::get_max_round() const {
    const auto found = _roundRoom_MaxRound.find(mRoomType);
    return found == _roundRoom_MaxRound.end() ? -1 : found->second;
}

int CMapManager::get_time() const {
    const auto found = _roundRoom_time.find(mRoomType);
    return found == _roundRoom_time.end() ? -1 : found->second;
}

void CMapManager::roundroom_init() {
    if (mRoomType != ERoomType::eNormal && mRoomType != ERoomType::eBoss) {
        logging::Error("roundroom_init: RoomType:{} in round type  is not a valid type.",
                       static_cast<int>(mRoomType));
        return;
    }
    // The handler comes off the hero of the earlier room before it goes onto the present one, so
    // that a hero kept from room to room does not carry it twice.
    const EventHandle moved{this, &CMapManager::RoundRoom_Playermove};
    if (roundRoomHero) roundRoomHero->RemoveEvent(EntityEvent::PosBy, moved);
    roundRoomHero = Battle().EntSelf();
    if (roundRoomHero) roundRoomHero->AddEvent(EntityEvent::PosBy, moved);

    _roundRoom_MaxRound.clear();
    _roundRoom_time.clear();
    GameBattleData& data = Battle().BattleData();
    // The tables give a number of waves and the map keeps the index of the last: 5 waves are
    // stored as 4 and run from 0 to 4. The opening level is not counted among them.
    if (data.IsChapter()) {
        const auto& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
        _roundRoom_MaxRound[ERoomType::eBoss] = chapters.GetRoundRoom_BossRound() - 1;
        _roundRoom_MaxRound[ERoomType::eNormal] = chapters.GetRoundRoom_monsterRound() - 1;
        _roundRoom_time[ERoomType::eBoss] = chapters.GetRoundRoom_BossRound_Time();
        _roundRoom_time[ERoomType::eNormal] = chapters.GetRoundRoom_MonsterRound_Time();
    } else if (data.IsRewardGold()) {
        // The level's arguments are three numbers split by '|': the first is the number of waves,
        // the second the seconds between them, and the third is not read here. With any other
        // count both maps stay empty, so no wave starts.
        const auto level = data.GetMultiLevelData(Battle().GetCurrentRoomID());
        const std::vector<int> args =
            level ? CDTMgr::SpliteStrToInt(level->sArgs, '|') : std::vector<int>();
        if (args.size() == 3) {
            for (const ERoomType type : {ERoomType::eNormal, ERoomType::eBoss}) {
                _roundRoom_MaxRound[type] = args[0] - 1;
                _roundRoom_time[type] = args[1];
            }
        } else {
            logging::Error("roundroom_init: cfg error in Cfg_Stage_Multi_Mode_Level : {}",
                           level ? level->iID : 0);
        }
    }
    // No wave index reaches this value, so the stage cannot advance until a level of stage 1 has
    // been looked up and has given the real boundary.
    roundRoom_Stage_Total = INT_MAX;
    roundRoom_currentRound = -1;
    roundRoom_Cur_Stage = 1;
    isRoundRoom_StartRound = false;
    // Must follow the resets above, which would otherwise wipe out the cleared state of a resumed
    // battle.
    RoundRoom_Battle_Init();
}

void CMapManager::RoundRoom_Battle_Init() {
    if (!CBattleGame::BattleIn_GetIn()) return;
    // Above any last wave's index, so the hero's steps start nothing and the room reads as clear
    // at once.
    roundRoom_currentRound = INT_MAX;
    roundRoom_CurrentRound_Createend = true;
}

void CMapManager::RoundRoom_Create_Good() {
    roundroom_nodelist.clear();
    const std::string text = ReadMapTextOrStartMap();
    pugi::xml_document document;
    // A text that does not parse gives an empty node, whose width and height read as 0.
    const pugi::xml_node root =
        document.load_string(text.c_str()) ? document.child("root") : pugi::xml_node();
    // A size that no room has leaves the room empty, as for a map of one level.
    if (!TakeSize(root.attribute("width").as_int(), root.attribute("height").as_int())) {
        initRoomRealRectGoods();
        return;
    }
    std::vector<RoundLevel> opening;
    for (const pugi::xml_node level : root.children("level")) {
        RoundLevel read{.name = level.attribute("name").as_string(),
                        .id = level.attribute("id").as_int(),
                        .items = level.child("items").text().get()};
        if (read.name == kOpeningLevel)
            opening.push_back(std::move(read));
        else
            roundroom_nodelist.push_back(std::move(read));
    }
    // Without an opening level the first opens the room, and may come again as a wave.
    if (opening.empty() && !roundroom_nodelist.empty()) opening.push_back(roundroom_nodelist[0]);
    if (opening.empty()) {
        logging::Error("RoundRoom_Create_Good: the map [{}] has no level", MapName);
        initRoomRealRectGoods();
        return;
    }
    for (const RoundLevel& level : opening) RoundRoom_CreateMap(level);
}

// The tiles must be in the grid before the other grids are derived from it, and those must stand
// before the objects are made. A malformed level is logged, and the room is still built from what
// the grid then holds.
void CMapManager::RoundRoom_CreateMap(const RoundLevel& level) {
    if (!ReadItems(level.items)) logging::Error("RoundRoom_CreateMap: [{}] is malformed", MapName);
    initRoomRealRectGoods();
    CreateAllGoods();
}

// Runs at the hero's moves, but starts the waves only once per room, when the hero has reached
// world z 0. The flag is set even when no wave is due, so later moves return early.
void CMapManager::RoundRoom_Playermove(const EventArgs&) {
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (!hero || isRoundRoom_StartRound || hero->Position().z < 0) return;
    isRoundRoom_StartRound = true;
    if (roundRoom_currentRound >= get_max_round()) return;
    RoundRoom_CreateNext_Round();
    if (const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst()) rooms->OnFirstRoundStart();
}

void CMapManager::RoundRoom_CreateNext_Round() {
    // The map may hold fewer levels than the tables ask for waves. With 5 waves but 3 levels, the
    // fourth call jumps from index 2 to 4, so that the room can still count as clear.
    if (roundroom_nodelist.empty()) {
        roundRoom_CurrentRound_Createend = true;
        roundRoom_currentRound = get_max_round();
        CheckRoomBeaten();
        return;
    }
    ++roundRoom_currentRound;
    bool bAddStage = false;
    // The boundary is the index of the next stage's first wave: if stage 1 has 2 waves, indices 0
    // and 1 belong to it and index 2 opens stage 2.
    if (roundRoom_currentRound == roundRoom_Stage_Total) {
        ++roundRoom_Cur_Stage;
        bAddStage = true;
    }
    const RoundLevel level = RoundRoom_Random_MapNode(bAddStage);
    // Only the monsters come: stones, walls and summon marks stay those of the opening level.
    if (!ReadItems(level.items))
        logging::Error("RoundRoom_CreateNext_Round: [{}] is malformed", MapName);
    if (const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst())
        rooms->OnRoundStarEach(roundRoom_currentRound);
    send_ui(get_time());
    // Until the monsters are made, the wave can be neither cleared early nor counted as the end of
    // the room.
    roundRoom_CurrentRound_Createend = false;

    Ko::Util::SequencePool& pool = roundroom_pool;
    pool.Get()
        .Call({this,
               [this] {
                   for (const MapCell cell : GetCreatePositionList())
                       CBattleGame::PlayEffect(kWarningEffect, GetWorldPosition(cell.x, cell.y));
               }})
        .Interval(kWarningSeconds)
        .Call({this, [this, items = level.items, round = roundRoom_currentRound] {
                   // The hero walking in may lay down a wave while the one before is still
                   // announced, over the one grid of the room: each wave brings its own level,
                   // and the room stands whole only once the wave laid last does.
                   ReadItems(items);
                   CreateAllGoods();
                   if (round == roundRoom_currentRound) roundRoom_CurrentRound_Createend = true;
                   CheckRoomBeaten();
               }});
    // Each wave sets the timer for its successor, and the last sets none.
    if (roundRoom_currentRound < get_max_round()) {
        pool.Get()
            .Interval(static_cast<float>(get_time()))
            .Call({this, &CMapManager::RoundRoom_CreateNext_Round});
    }
}

void CMapManager::CheckRoomBeaten() {
    // The door is otherwise checked only at a death: a room whose monsters all fell before the
    // hero walked in, or a wave that brought none, would keep it shut for good. The room
    // sequence's own check, which clears the wave, looks at the door itself.
    if (clearingRound) return;
    const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst();
    if (rooms && Battle().Entity().GetActiveEntityCount() == 0) rooms->CheckOpenDoor();
}

// Takes the level out of the list, so that none comes twice; the list must not be empty. Gold
// reward battles choose by the last wave's name or by stage, while chapters, a single level left
// and a failed search fall through to the random draw.
CMapManager::RoundLevel CMapManager::RoundRoom_Random_MapNode(bool bAddStage) {
    int chosen = -1;
    if (Battle().BattleData().IsRewardGold() && roundroom_nodelist.size() > 1) {
        if (roundRoom_currentRound == get_max_round()) {
            const auto last = std::ranges::find(roundroom_nodelist, std::string(kLastWaveLevel),
                                                &RoundLevel::name);
            // A map without the last wave's level takes any for it.
            if (last != roundroom_nodelist.end())
                chosen = static_cast<int>(last - roundroom_nodelist.begin());
        } else {
            chosen = RoundRoom_Find_LayerByID(roundRoom_Cur_Stage, bAddStage);
        }
    }
    if (chosen < 0) chosen = CGameMgr::Random(0, static_cast<int>(roundroom_nodelist.size()));
    RoundLevel level = std::move(roundroom_nodelist[static_cast<size_t>(chosen)]);
    roundroom_nodelist.erase(roundroom_nodelist.begin() + chosen);
    return level;
}

int CMapManager::RoundRoom_Find_LayerByID(int stage, bool bAddStage) {
    std::vector<int> candidates;
    for (size_t i = 0; i < roundroom_nodelist.size(); ++i) {
        // The tens digit of the id is the stage and the units digit its number of waves: id 123
        // belongs to stage 2, which has 3 waves.
        if (roundroom_nodelist[i].id % 100 / 10 == stage) candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) {
        logging::Error("RoundRoom_Find_LayerByID error :{},cfg:{}", stage, MapName);
        return -1;
    }
    // The last candidate speaks for the whole stage, so the levels of one stage must agree on
    // their units digit.
    const int waves = roundroom_nodelist[static_cast<size_t>(candidates.back())].id % 100 % 10;
    // Added only at a stage's first wave: a boundary of 2 and a new stage of 3 waves give 5. Stage
    // 1 is looked up for several waves, so its count is assigned and not added.
    if (bAddStage) roundRoom_Stage_Total += waves;
    if (stage == 1) roundRoom_Stage_Total = waves;
    return candidates[static_cast<size_t>(
        CGameMgr::Random(0, static_cast<int>(candidates.size())))];
}

// The HUD counts from one: index 0 with a last index of 4 shows as wave 1 of 5. On the last wave
// the display is turned off, as no further wave is to be counted down to.
void CMapManager::send_ui(int time) {
    CRoundBattleUIData& data = battle_RoundRoom_Data;
    data.RoundMax = get_max_round() + 1;
    data.nTimeLast = time;
    data.CurRound = roundRoom_currentRound + 1;
    data.IsShowUI = data.CurRound < data.RoundMax && data.RoundMax > 1;
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_UI_ROUND_ROOM_UPDATE, data);
}

void CMapManager::RoundRoom_CurrentRound_Clear() {
    if (roundRoom_currentRound >= get_max_round() || !roundRoom_CurrentRound_Createend) return;
    // Drops the running timer, which would otherwise bring one more wave on top of the one started
    // here.
    roundroom_pool.Clear();
    clearingRound = true;
    RoundRoom_CreateNext_Round();
    clearingRound = false;
}

// Both conditions are needed: the index reaches the last wave when its warning begins, while its
// monsters come only later.
bool CMapManager::RoundRoom_Is_Clear() const {
    return roundRoom_CurrentRound_Createend && roundRoom_currentRound >= get_max_round();
}

// The handler is taken off the hero that it was put on, which is why that hero is kept. Clearing
// the pool stops pending waves from being laid down after the map has ended.
void CMapManager::roundroom_Dispose() {
    if (roundRoomHero)
        roundRoomHero->RemoveEvent(EntityEvent::PosBy,
                                   EventHandle{this, &CMapManager::RoundRoom_Playermove});
    roundRoomHero = nullptr;
    roundRoom_CurrentRound_Createend = false;
    roundroom_pool.Clear();
}
