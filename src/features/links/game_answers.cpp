// The answers of the tables, the windows, the battle and the lobby to what the game manager and
// the common helpers ask of them (core/game/game_links.h).

#include "assets/pools/effect_manager.h"
#include "assets/resource_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/dialog_tables.h"
#include "config/facades/media_tables.h"
#include "config/facades/stage_tables.h"
#include "config/facades/tuning_tables.h"
#include "config/game/game_state.h"
#include "core/game/game_links.h"
#include "features/heroes/role_module.h"
#include "features/heroes/skin_module.h"
#include "features/reliques/offline_award_module.h"
#include "features/social/guide/guide_manager.h"
#include "features/social/item_tips/item_tips_module.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/overlay/waiting.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

// Connects game_links, through which the game manager and common helpers reach the upper layers,
// to the tables, windows, battle and resources that hold the answers. Short answers are lambdas
// that fetch the singleton at the time of the call, so registering them touches no manager; the
// longer ones are the two functions ahead of the constants. Four constants register the links in
// groups during static initialisation, and a failed Answer cuts short only its own group. Several
// lookups return an empty optional where a table has no row, leaving the fallback to the caller.
void ShowItemTip(int id, const Ref<SceneObject>& target, float offset, ItemTipType type) {
    // The request is stored before any window is told of it, since neither call below carries the
    // id, target or offset. The whole data object is replaced, so a field not named here goes back
    // to its default and nothing lingers from the previous tip.
    ItemTips_Module::GetModule().GetModuleData() = {
        .mType = type, .mSkillID = id, .mTarget = target, .offset = offset};
    // A window that is already open is told to open again with the new data; otherwise it is shown
    // in the usual way.
    if (App_Panel::IsWindowOpened(WindowID_ItemTip)) {
        CUIFrame::SendNotification(NotifyStrings::Mode_ItemTip::ReOpenUI);
    } else {
        App_Panel::ShowWindow(WindowID_ItemTip);
    }
}

void EffectCache(const Ref<SceneObject>& effect) {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    // Map effects and battle effects are cached by separate managers, so the owner is asked first.
    // Sending a map effect to the general manager would put it in a cache it was not taken from.
    if (battle.MapEffect().check_is_map_effect(effect))
        battle.MapEffect().Cache(effect);
    else
        battle.Effect().Cache(effect);
}

// CUIFrame::Start is passed by address, while the table reset needs a lambda because it is a
// member call on an instance that should be looked up only when the link is used.
const bool startAnswered = game_links::ResetTables.Answer([] { CDTMgr::Instance().Reset(); }) &&
                           game_links::StartWindows.Answer(&CUIFrame::Start) &&
                           game_links::LoadLobby.Answer([] {
                               // The guide is initialised ahead of the three LoadBeans calls; keep
                               // this order when adding a module to the lobby's start.
                               GuideManager::Instance().Init();
                               Role_Module::GetModule().LoadBeans();
                               OfflineAwardModuleProxy::GetModule().LoadBeans();
                               Skin_Module::GetModule().LoadBeans();
                           });

// EffectGet takes from the battle's general effect manager only, whereas EffectCache may return an
// object to either manager.
const bool battleAnswered =
    game_links::StartBattle.Answer([] { CGameBattleMgr::Instance().StartGame(); }) &&
    game_links::EndBattle.Answer([] { CGameBattleMgr::Instance().EndGame(); }) &&
    game_links::BattleRunning.Answer([] { return CGameBattleMgr::Instance().IsRunning(); }) &&
    game_links::EffectGet.Answer(
        [](const std::string& key) { return CGameBattleMgr::Instance().Effect().Get(key); }) &&
    game_links::EffectCache.Answer(&EffectCache);

const bool windowsAnswered =
    game_links::ShowWaiting.Answer(&RoDurir::Waiting::NotifyShow) &&
    game_links::DisposeWaiting.Answer(&RoDurir::Waiting::NotifyDispose) &&
    game_links::ForceDisposeWaiting.Answer(&RoDurir::Waiting::ForceDispose) &&
    game_links::ClearFloatTips.Answer([] { FloatTipsManager::Instance().Destroy(); }) &&
    game_links::ShowItemTip.Answer(&ShowItemTip);

const bool tablesAnswered =
    game_links::SoundOf.Answer([](int id) -> std::optional<game_links::Sound> {
        // An unknown id gives nullopt, so the row is never dereferenced when empty.
        const Row<cfg::TSound_sound> row = CDTMgr::Instance().DT_Sound_Sound.GetItemByID(id);
        if (!row) return std::nullopt;
        return game_links::Sound{row->sPath, row->iType, row->sVolumn};
    }) &&
    game_links::LoadClip.Answer(
        [](const std::string& path) { return ResourceManager::Load<AudioClip>(path); }) &&
    game_links::LoadClipIfAny.Answer(
        [](const std::string& path) { return ResourceManager::LoadIfAny<AudioClip>(path); }) &&
    game_links::LoadObject.Answer(
        [](const std::string& path) { return ResourceManager::Load<SceneObject>(path); }) &&
    game_links::AtlasSprite.Answer(&ResourceManager::GetSprite) &&
    game_links::LoadSprite.Answer(
        [](const std::string& path) { return ResourceManager::Load<Sprite>(path); }) &&
    game_links::PortraitPath.Answer([](int heroId, int number) -> std::optional<std::string> {
        // The row is chosen by hero and portrait number together; a pair without a row gives
        // nullopt, not an empty path.
        const Row<cfg::TDialogLihui> portrait =
            CDTMgr::Instance().DT_DialogLihui.GetLihui(heroId, number);
        if (!portrait) return std::nullopt;
        return portrait->sPath;
    }) &&
    game_links::RoomStyle.Answer([]() -> std::string {
        // Three cases in order: no room creator gives the fixed style "0101", a room that shows
        // the guide scene gives the guide prefix, and any other room takes its style from the
        // stage table. The guide test must precede the table, or the guide room would get its
        // ordinary style.
        const Ptr<CreateRoomBase>& rooms = CGameBattleMgr::Instance().CreateRoomInst();
        if (!rooms) return "0101";
        const int room = rooms->GetCurrentRoomID();
        if (LevelPlayMgr::Instance().CheckShowGuideScene(room))
            return LevelPlayMgr::PREFIX_GUIDE_SCENE;
        return CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStyleString(room);
    }) &&
    game_links::CommonText.Answer([](int textId) {
        return DataTableMgr::Instance().GetCommonTextById(static_cast<ECommonText>(textId));
    }) &&
    game_links::FxPath.Answer(
        [](int fxId) { return CDTMgr::Instance().DT_Fx_Fx.GetFxPath(fxId); }) &&
    game_links::CurrentRoomId.Answer([] {
        // Chapter and room are read through GameState, not from the battle directly. Outside a
        // battle Room() can be empty, and 0 is then passed as the room, so the result is computed
        // from the chapter and room 0.
        const GameState& game = GameState::Current();
        return RoDurir::Utility::CommonFunction::GetCurRoomID(game.Chapter(),
                                                              game.Room().value_or(0));
    }) &&
    game_links::DemonPerHit.Answer(&CDT_Config_Config::GetDemonPerHit) &&
    game_links::DemonMin.Answer(&CDT_Config_Config::GetDemonMin) &&
    game_links::PassBuffId.Answer([] {
        // The key of a row in the config table, not the buff's id: the id is the int stored under
        // it and is read anew at each call.
        constexpr int kPassBuffKey = 3004;
        return CDTMgr::Instance().DT_Config_Config.GetValue<int>(kPassBuffKey);
    });

}  // namespace
