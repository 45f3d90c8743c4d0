#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "base/seam.h"
#include "core/game/wallet_enum.h"
#include "engine/math/vector.h"
#include "net/protocol/hero.h"
#include "net/protocol/session.h"

class CHeroAttribute;

/// What the battle reads of the login and the lobby, which stand above it: the player's progress
/// and profile, the chosen hero with its looks and reliques, the settings of the controls, and the
/// channel's records. The login and the lobby answer at start-up
/// (features/links/lobby_answers.cpp).
namespace lobby_links {

// The player's progress, as the login's last enter-game reply and the pushes since tell it.

/// The highest chapter and room reached, and the chapter and room of the battle that the server
/// holds; each is 0 before the first entry.
inline constinit Seam<int()> MaxStage{"lobby_links::MaxStage"};
inline constinit Seam<int()> MaxLevel{"lobby_links::MaxLevel"};
inline constinit Seam<int()> CurStage{"lobby_links::CurStage"};
inline constinit Seam<int()> CurLevel{"lobby_links::CurLevel"};
/// The best room as it stood when the running battle began.
inline constinit Seam<int()> MaxLevelWhileStartBattle{"lobby_links::MaxLevelWhileStartBattle"};
inline constinit Seam<void(int level)> SetMaxLevelLast{"lobby_links::SetMaxLevelLast"};
/// Makes the last best room the best room.
inline constinit Seam<void()> ResetMaxLevelLast{"lobby_links::ResetMaxLevelLast"};
/// The player enters the chosen chapter for the first time.
inline constinit Seam<bool()> FirstInChapter{"lobby_links::FirstInChapter"};
inline constinit Seam<void(bool first)> SetFirstInChapter{"lobby_links::SetFirstInChapter"};
/// Asks the server for the player's profile again.
inline constinit Seam<void()> SendUserBaseInfoReq{"lobby_links::SendUserBaseInfoReq"};

// The channel's records.

/// A battle event for the channel's records; a negative value stands for the current one.
inline constinit Seam<void(int id, int gameResult, int eventType, int skillId, int stageLevel,
                           int currHP)>
    ReportDataPoint{"lobby_links::ReportDataPoint"};
/// The channel keeps the dialogues' data points.
inline constinit Seam<bool()> NeedReportData{"lobby_links::NeedReportData"};
inline constinit Seam<void(int playerLevel, int roomId)> TrackRevive{"lobby_links::TrackRevive"};
inline constinit Seam<void(const std::string& adPlacementId)> TrackFirstTimeClickAds{
    "lobby_links::TrackFirstTimeClickAds"};

// The player's profile.

/// The last good profile the server sent; absent before the first.
inline constinit Seam<const std::optional<GameClient::TQueryUserInfoRsp>&()> UserInfo{
    "lobby_links::UserInfo"};
inline constinit Seam<int()> PlayerLevel{"lobby_links::PlayerLevel"};
/// The experience toward the next level.
inline constinit Seam<uint32_t()> PlayerExp{"lobby_links::PlayerExp"};
inline constinit Seam<uint32_t()> Diamond{"lobby_links::Diamond"};

// Adverts, and the top-up of gems.

/// The channel shows adverts.
inline constinit Seam<bool()> ChannelHasAd{"lobby_links::ChannelHasAd"};
/// The player may skip the adverts.
inline constinit Seam<bool()> HasFreeAdPrivilege{"lobby_links::HasFreeAdPrivilege"};
/// Plays an advert; `done` hears whether it was watched to the end.
inline constinit Seam<void(Delegate<void(bool watched)> done)> ShowAd{"lobby_links::ShowAd"};
/// The dialog that asks the player to top up gems, with the caller's actions.
inline constinit Seam<void(const Delegate<>& confirm, const Delegate<>& close)> AskToBuyDiamond{
    "lobby_links::AskToBuyDiamond"};
/// The step of a kind of guide that the server has as done; none when it has none.
inline constinit Seam<std::optional<int>(int guideType)> ServerGuideStep{
    "lobby_links::ServerGuideStep"};
inline constinit Seam<void(int step, int guideType)> SendGuideStepReq{
    "lobby_links::SendGuideStepReq"};

// The hero that the player has chosen.

struct ChosenHero {
    std::optional<int> id;                        // none without a chosen hero or its row
    const GameClient::THeroInfo* info = nullptr;  // null until the server has sent it
};
/// What it points into lasts until the lobby next hears of the heroes: read it, don't keep it.
inline constinit Seam<ChosenHero()> CurrentHero{"lobby_links::CurrentHero"};
/// The server holds a battle of the hero's to go back to.
inline constinit Seam<bool()> HeroInBattle{"lobby_links::HeroInBattle"};
/// Some hero that the player lacks is still to be won for free by reaching a room not reached yet;
/// false once every such hero is held or may be claimed.
inline constinit Seam<bool()> HeroAwaitsRoom{"lobby_links::HeroAwaitsRoom"};
/// The attribute lines that a hero's skin, stars, achievements, equipment and atlas add to `self`;
/// empty for a hero the player lacks.
inline constinit Seam<std::vector<std::string>(int heroId, const CHeroAttribute* self)>
    HeroAttributes{"lobby_links::HeroAttributes"};

/// The looks that a skin or a break level gives a hero.
enum class Look { Debut, Revive, ModelRole, ModelWeapon, TextureRole, TextureWeapon };
/// An effect or weapon by id, or a model or texture by path.
struct HeroLook {
    int id = 0;
    std::string path;
};
/// The look of that hero's worn skin.
inline constinit Seam<std::optional<HeroLook>(Look look, int heroId)> WornLook{
    "lobby_links::WornLook"};
/// The look of one skin.
inline constinit Seam<std::optional<HeroLook>(Look look, int skinId)> SuitLook{
    "lobby_links::SuitLook"};
/// The look of that break level, else of the highest level below it.
inline constinit Seam<std::optional<HeroLook>(Look look, int breakLevel, int heroId)> BreakLook{
    "lobby_links::BreakLook"};
/// The skin that the hero wears; 0 for none.
inline constinit Seam<int(int heroId)> WornSkinId{"lobby_links::WornSkinId"};

// The reliques.

/// What all the player's reliques add, by attribute key.
inline constinit Seam<OrderedMap<std::string, float>()> ReliqueAttributes{
    "lobby_links::ReliqueAttributes"};
/// A relique's level; none for one the player lacks.
inline constinit Seam<std::optional<int>(int reliqueId)> ReliqueLevel{"lobby_links::ReliqueLevel"};
struct ReliqueSuit {
    std::string attributes;  // its row's gains, a level a '|'
    int level = 0;
};
/// The suits that the player's reliques complete, with their rows.
inline constinit Seam<std::vector<ReliqueSuit>()> ActiveSuits{"lobby_links::ActiveSuits"};

// The soldiers that the bosses of the battle join once caught.

inline constinit Seam<bool(int soldierId)> IsSoldierCatched{"lobby_links::IsSoldierCatched"};
/// Tells the server of the bosses caught in a room, and how long the catch took.
inline constinit Seam<void(const std::vector<int>& soldiers, int stage, int level, int useTime)>
    SendCatchSoldierReq{"lobby_links::SendCatchSoldierReq"};
/// Asks the server for the soldiers caught in that chapter.
inline constinit Seam<void(int stage)> SendCatchSoldierStageReq{
    "lobby_links::SendCatchSoldierStageReq"};

// The lobby's windows and effects that the battle's windows play.

/// Flies `count` of a currency from `start` to its slot in the bar when it shows, else to where
/// the kind belongs; `onFinish` runs once all have landed.
inline constinit Seam<void(WalletEnum type, int64_t count, Vec3 start, const Delegate<>& onFinish,
                           bool showMask)>
    FlyCurrency{"lobby_links::FlyCurrency"};
inline constinit Seam<void(WalletEnum type, int64_t count, Vec3 start, Vec3 end, bool showMask)>
    FlyCurrencyTo{"lobby_links::FlyCurrencyTo"};
/// Ends every flight at once, for a screen that closes while its gains are still in the air.
inline constinit Seam<void()> StopCurrencyFlights{"lobby_links::StopCurrencyFlights"};
/// A function was unlocked whose window is still to show.
inline constinit Seam<bool()> HasFunctionUnlock{"lobby_links::HasFunctionUnlock"};
/// The fault guide's mark of the first clear's award, which its window waits for.
inline constinit Seam<bool()> FaultGuideFirstClear{"lobby_links::FaultGuideFirstClear"};
inline constinit Seam<void(bool firstClear)> SetFaultGuideFirstClear{
    "lobby_links::SetFaultGuideFirstClear"};

// The settings of the controls.

struct ControlSettings {
    float doubleClickSeconds = 0;  // within which two taps of the joystick count as one
    int absorbDelayMs = 0;         // after a dropped pickup lands, before it can be collected
    // Percents of the joystick's base, knob and radius.
    int joyScaleBG = 0;
    int joyScaleTouch = 0;
    int joyRadius = 0;
};
inline constinit Seam<ControlSettings()> Controls{"lobby_links::Controls"};
/// Called when any of them changes; one listener at a time.
inline constinit Seam<void(Delegate<> listener)> OnControlsChange{"lobby_links::OnControlsChange"};

}  // namespace lobby_links
