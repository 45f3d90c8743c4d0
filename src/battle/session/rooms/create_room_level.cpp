// The room builders of a chapter and of the tutorial.
#include "battle/session/battle_cfg.h"
#include "battle/session/camera_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_manager.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"
#include "core/sound/sound_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kAngelEvent = 9009;
constexpr int kBossEvent = 9003;
constexpr MapCell kEventCell{5, 3};

GameBattleData& Data() {
    return CGameBattleMgr::Instance().BattleData();
}

const CDT_Stage_Level_StageChapter& Chapters() {
    return CDTMgr::Instance().DT_Stage_Level_StageChapter;
}

bool IsWaveChapter() {
    return Chapters().IsChapterRoundRoom();
}

CMapManager& Map() {
    return CGameBattleMgr::Instance().MapMgr();
}

/// Whether the wave room has laid down its last wave.
bool RoundRoomIsClear() {
    return Map().RoundRoom_Is_Clear();
}

void ReportDataPoint(int id) {
    lobby_links::ReportDataPoint(id, -1, -1, 0, -1, -1);
}

/// Entering rooms 1 to 10 counts 11 to 20; each further ten rooms leave one number out for the
/// door of the tenth.
int EnterDataPoint(int room) {
    // Room 10 gives 20, and room 11 gives 11 + 10 + 1 = 22, which leaves 21 free for the door of
    // room 10.
    if (room > 50) return room + 10;
    return room + 10 + (room - 1) / 10;
}

}  // namespace

// ---- A chapter ------------------------------------------------------------------------------

bool CreateRoomLevel::IsBossRoom(int roomid) {
    return Chapters().IsMaxLevel(Data().ChapterStage(), roomid);
}

bool CreateRoomLevel::IsLastRoom() const {
    // The comparison is >=, so a room number beyond the chapter's highest level still counts as
    // the last.
    return GetCurrentRoomID() >= Chapters().GetStageMaxLevel(Data().ChapterStage());
}

void CreateRoomLevel::OnStartGame() {
    lastRoomID = Chapters().GetStageMaxLevel(Data().ChapterStage());
    if (IsWaveChapter()) Map().RoundRoom_Battle_Init();
    // A chapter's own music and light, where it has them.
    SoundManager::Instance().PlayChapterMusic(Data().ChapterStage());
    // Not every scene has a camera manager, so the scene is searched before the instance is used.
    if (SceneObject::FindInScene("CameraManager")) CameraManager::Instance().PlayerEffectFilter();
}

void CreateRoomLevel::OnStartGameEnd() {
    room_update();
    GameBattle_Module& module = GameBattle_Module::GetModule();
    module.PlayTaskAnim = true;
    module.SendGetTaskInfoReq(4);
}

bool CreateRoomLevel::gotonextdoor_canopen() {
    if (!IsWaveChapter()) return CreateRoomBase::gotonextdoor_canopen();
    // In a wave chapter the base's rule is not asked. Room 0 can be left at once, and a later room
    // only when its last wave has been laid down.
    return GetCurrentRoomID() == 0 || RoundRoomIsClear();
}

bool CreateRoomLevel::CanOpenDoor() {
    // In a wave chapter this is more than a question: finding the room empty also reports the
    // current round as cleared to the map manager.
    const bool empty = IsRoomEmpty();
    if (!IsWaveChapter()) return empty;
    if (empty) Map().RoundRoom_CurrentRound_Clear();
    // The room is looked at again instead of reusing `empty`, so monsters brought in by the call
    // above would keep the door shut.
    return RoundRoomIsClear() && IsRoomEmpty();
}

void CreateRoomLevel::OnBeforeEnterMap() {
    if (IsWaveChapter()) Map().roundroom_killseq();
}

void CreateRoomLevel::OnAfterEnterMap() {
    CreateRoomBase::OnAfterEnterMap();
    room_update();
    HandleDataReportEnter();
}

std::string CreateRoomLevel::OnGetMapID(int roomid) {
    const int chapter = Data().ChapterStage();
    // The mode data supplies the candidate maps from the room number and the chapter's layer count
    // for it, and one of them is drawn, so the same room can look different from one battle to the
    // next.
    return RandomMapName(Data().ModeData().GetMapIdString(
        roomid, CGameBattleMgr::Instance().GetLayerCount(chapter, roomid)));
}

void CreateRoomLevel::OnOpenDoor() {
    HandleDataReportPassRoom();
}

void CreateRoomLevel::room_update() {
    if (!roomCtrl()) return;
    const int room = GetCurrentRoomID();
    // Room 0 has no number; the empty text wipes whatever the room object still shows from an
    // earlier use.
    roomCtrl()->SetText(room == 0 ? std::string() : std::to_string(room));
}

void CreateRoomLevel::HandleDataReportEnter() const {
    const int room = GetCurrentRoomID();
    // Room 0 and chapters above 1 are not counted.
    if (room < 1 || Data().ChapterStage() > 1) return;
    ReportDataPoint(EnterDataPoint(room));
}

void CreateRoomLevel::HandleDataReportPassRoom() const {
    const int room = GetCurrentRoomID();
    // Only rooms 10, 20, 30, 40 and 50 pass. Room 0 would meet the test for tens too, so the lower
    // bound keeps it out.
    if (Data().ChapterStage() > 1 || room % 10 != 0 || room < 10 || room > 50) return;
    // Room 10 gives 10 + 11 + 1 - 1 = 21 and room 20 gives 32, the numbers that EnterDataPoint
    // leaves out.
    ReportDataPoint(room + 11 + room / 10 - 1);
}

void CreateRoomLevel::ShowEvent() {
    if (GameState::Current().NeedsTutorial() || !IsRoomEmpty()) return;
    // The choice looks one room ahead: if room 10 is the chapter's top level, the boss event
    // stands in room 9.
    const int event = IsBossRoom(GetCurrentRoomID() + 1) ? kBossEvent : kAngelEvent;
    CGameBattleMgr::Instance().MapMgr().CreateOneGoods(event, kEventCell.x, kEventCell.y);
}

// ---- The tutorial ---------------------------------------------------------------------------

std::string CreateRoomLevelGuide::OnGetMapID(int roomid) {
    // Room 2 gives "Level_M_0_9902". LevelPlayMgr compares against these exact names, so both
    // places must change together.
    return fmt::format("Level_M_0_990{}", roomid);
}

void CreateRoomLevelGuide::OnAfterEnterMap() {
    CreateRoomBase::OnAfterEnterMap();
    const int room = GetCurrentRoomID();
    // Points 4, 5 and 6 follow the player's path: entering room 1, opening its door, entering room
    // 2.
    if (room == 1) ReportDataPoint(4);
    if (room == 2) ReportDataPoint(6);
    if (roomCtrl()) {
        roomCtrl()->SetText({});
        roomCtrl()->LayerShow(false);
    }
}

void CreateRoomLevelGuide::OnOpenDoor() {
    if (GetCurrentRoomID() == 1) ReportDataPoint(5);
}

void CreateRoomLevelGuide::OnEnd() {
    // The chapter's builder takes over behind the loading screen; the tutorial sends no result.
    App_Panel::ShowLoading(mGuidEndAction, {}, {}, BattleLoading_Module::LoadingType::eMiss);
}
