#pragma once

#include <optional>
#include <string>

#include "base/seam.h"
#include "core/util/common_function.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

/// What the game manager and the common helpers ask of the layers above them: the tables, the
/// windows, the battle and the lobby. They answer at start-up (features/links/game_answers.cpp).
namespace game_links {

// Start-up, and again after the tables were updated.

/// Reads the tables again.
inline constinit Seam<void()> ResetTables{"game_links::ResetTables"};
/// Starts the window framework, which makes every module.
inline constinit Seam<void()> StartWindows{"game_links::StartWindows"};
/// The tutorial's state and the lobby's rows of heroes, soldiers and skins.
inline constinit Seam<void()> LoadLobby{"game_links::LoadLobby"};

// The battle.

inline constinit Seam<void()> StartBattle{"game_links::StartBattle"};
inline constinit Seam<void()> EndBattle{"game_links::EndBattle"};
inline constinit Seam<bool()> BattleRunning{"game_links::BattleRunning"};
/// From the battle's effect pool; empty outside a battle.
inline constinit Seam<Ref<SceneObject>(const std::string& key)> EffectGet{"game_links::EffectGet"};
/// Back to the map's pool or the battle's; outside a battle the object is destroyed.
inline constinit Seam<void(const Ref<SceneObject>& effect)> EffectCache{"game_links::EffectCache"};

// The windows.

/// The spinner shows after `delaySeconds`, and goes by itself after `limitSeconds`.
inline constinit Seam<void(float delaySeconds, float limitSeconds)> ShowWaiting{
    "game_links::ShowWaiting"};
/// Takes back one showing of the spinner.
inline constinit Seam<void()> DisposeWaiting{"game_links::DisposeWaiting"};
/// Takes the spinner away, however often it was shown.
inline constinit Seam<void()> ForceDisposeWaiting{"game_links::ForceDisposeWaiting"};
/// Takes away the floating tips, as a pause begins.
inline constinit Seam<void()> ClearFloatTips{"game_links::ClearFloatTips"};
/// Opens the tip of a skill, item, equipment, character, buff or skin beside `target`, or fills
/// the one open.
inline constinit Seam<void(int id, const Ref<SceneObject>& target, float offset, ItemTipType type)>
    ShowItemTip{"game_links::ShowItemTip"};

// The tables and the assets.

/// A row of the sound table.
struct Sound {
    std::string path;    // under sound/, without its extension
    int type = 0;        // 1 the interface's, 2 an action's, 3 a hit's, else music
    std::string volume;  // as the table writes it
};
inline constinit Seam<std::optional<Sound>(int id)> SoundOf{"game_links::SoundOf"};
/// Empty when nothing loads.
inline constinit Seam<Ptr<AudioClip>(const std::string& path)> LoadClip{"game_links::LoadClip"};
/// As `LoadClip`, for a clip that may well be missing: its absence is not logged.
inline constinit Seam<Ptr<AudioClip>(const std::string& path)> LoadClipIfAny{
    "game_links::LoadClipIfAny"};
/// A model or another object of the assets, not yet placed; empty when nothing loads.
inline constinit Seam<Ptr<SceneObject>(const std::string& path)> LoadObject{
    "game_links::LoadObject"};
/// A picture of an atlas, or of a file; empty when there is none.
inline constinit Seam<Ptr<Sprite>(std::string_view atlas, std::string_view name)> AtlasSprite{
    "game_links::AtlasSprite"};
inline constinit Seam<Ptr<Sprite>(const std::string& path)> LoadSprite{"game_links::LoadSprite"};
/// The path of a hero's numbered portrait; none without its row.
inline constinit Seam<std::optional<std::string>(int heroId, int number)> PortraitPath{
    "game_links::PortraitPath"};
/// The style of the current room's scenery, as its table row or the tutorial names it; "0101"
/// outside a battle.
inline constinit Seam<std::string()> RoomStyle{"game_links::RoomStyle"};
/// A common text by id, in the chosen language and unescaped; "" without a row.
inline constinit Seam<std::string(int textId)> CommonText{"game_links::CommonText"};
/// The path of an effect for this edition; "" without a row.
inline constinit Seam<std::string(int fxId)> FxPath{"game_links::FxPath"};
/// The room id of the chapter and room that the game is in, as `GameState` tells them.
inline constinit Seam<int()> CurrentRoomId{"game_links::CurrentRoomId"};
/// What each hit takes off the demon's chance, and the least it falls to, in percents.
inline constinit Seam<int()> DemonPerHit{"game_links::DemonPerHit"};
inline constinit Seam<int()> DemonMin{"game_links::DemonMin"};
/// The buff that a hit passes on to its target.
inline constinit Seam<int()> PassBuffId{"game_links::PassBuffId"};

}  // namespace game_links
