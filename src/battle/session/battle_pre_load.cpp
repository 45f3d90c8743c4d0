/*
 * Fills the object pools ahead of need from one row of the preload table, chosen by room id.
 * PreLoadAll cuts the row's cells into entries and passes them to the loader for their kind, and
 * most loaders go through Warm, which takes objects from a pool and returns them. A mark shared by
 * all calls remembers the highest room loaded, so rooms up to it are skipped until ResetMark or
 * PreLoad clears it.
 */
#include "battle/session/battle_pre_load.h"

#include <functional>
#include <vector>

#include "base/boot.h"
#include "base/parse.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/session_links.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/character.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kStartRoom = 0;
constexpr int kHeroWithExtra = 1001;
constexpr int kHeroExtraEffect = 5000007;
constexpr int kHeroExtraCount = 3;
constexpr char kGoodsPath[] = "Assets/DynamicAssets/Resource/Award/";

// The mark starts at -1, below the start room's 0; starting at 0 would make PreLoadAll skip that
// room.
struct Mark {
    int room = -1;
};

using Take = std::function<Ref<SceneObject>()>;
using Give = std::function<void(const Ref<SceneObject>&)>;

/// Takes `count` objects first and hands them all back after, so the pool keeps them parked.
void Warm(int count, const Take& take, const Give& give) {
    // Returning each object at once could let the next take get the same one, so a count of 3
    // might leave a single object in the pool.
    std::vector<Ref<SceneObject>> taken;
    // A failed take is skipped and not retried, and a count of 0 or less takes nothing.
    for (int index = 0; index < count; ++index)
        if (const Ref<SceneObject> object = take()) taken.push_back(object);
    for (const Ref<SceneObject>& object : taken) give(object);
}

/// Each "id;count" entry of a cell, entries being cut at '|'.
void ForEntries(const std::string& cell, const std::function<void(const std::string&, int)>& act) {
    // "12;3|15;2" calls `act` with "12" and 3, then with "15" and 2. Entries with fewer than two
    // parts are skipped, and an unreadable count becomes 0, for which Warm does nothing.
    for (const std::string& entry : CDTMgr::SpliteStrToString(cell, '|')) {
        const std::vector<std::string> parts = CDTMgr::SpliteStrToString(entry, ';');
        if (parts.size() < 2) continue;
        act(parts[0], parse::TryInt(parts[1]).value_or(0));
    }
}

void PreloadEffectAdditional() {
    // The hero must exist by now; without one the extra effect is silently left out.
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !hero->Data_table || hero->Data_table->iID != kHeroWithExtra) return;
    const std::string path = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(kHeroExtraEffect);
    CBattlePreLoad::PreLoadEffect(path, kHeroExtraCount);
}

}  // namespace

namespace CBattlePreLoad {

int Mark() {
    return PerBoot<::Mark>().room;
}

void ResetMark() {
    PerBoot<::Mark>().room = -1;
}

// Clearing the mark first makes the room load even if it, or a later one, was loaded before.
void PreLoad(int roomId) {
    ResetMark();
    PreLoadAll(roomId);
}

void PreLoadAll(int id) {
    const auto row = CDTMgr::Instance().DT_Preload_Load.GetItemByID(id);
    // After room 5, ids up to 5 return here and 6 loads. An id without a row leaves the mark
    // alone.
    if (!row || Mark() >= id) return;
    PerBoot<::Mark>().room = id;
    ForEntries(row->sBulletsPath, [](const std::string& bullet, int count) {
        PreLoadBullet(parse::TryInt(bullet).value_or(0), count);
    });
    // The bundle names of sAbPath are not used.
    ForEntries(row->sPlayerBulletsPath, [](const std::string& bullet, int count) {
        PreLoadPlayerBullet(parse::TryInt(bullet).value_or(0), count);
    });
    ForEntries(row->sEffectsPath, PreLoadEffect);
    ForEntries(row->sMapEffectsPath, PreLoadMapEffect);
    ForEntries(row->sGoodsPath, PreLoadGoods);
    for (const std::string& sound : CDTMgr::SpliteStrToString(row->sSoundPath, '|'))
        if (const auto id = parse::TryInt(sound)) PreloadSound(*id);
    // `id` is the room again here; the sound id of the same name lives only inside the loop above.
    if (id == kStartRoom) PreloadEffectAdditional();
}

void PreLoadBullet(int bulletID, int count) {
    Warm(
        count, [bulletID] { return CBattleGame::BulletGet(bulletID); },
        [bulletID](const Ref<SceneObject>& bullet) { CBattleGame::BulletCache(bulletID, bullet); });
}

void PreLoadPlayerBullet(int bulletID, int count) {
    Warm(
        count, [bulletID] { return session_links::PlayerBulletGet(bulletID); },
        [bulletID](const Ref<SceneObject>& bullet) {
            session_links::PlayerBulletCache(bulletID, bullet);
        });
}

void PreLoadEffect(const std::string& path, int count) {
    // Capturing `path` by reference is fine because Warm calls the function before it returns and
    // does not keep it.
    Warm(
        count, [&path] { return CGameMgr::EffectGet(path); }, CGameMgr::EffectCache);
}

void PreLoadMapEffect(const std::string& path, int count) {
    Warm(
        count, [&path] { return session_links::MapEffect(path); }, CGameMgr::EffectCache);
}

void PreLoadGoods(const std::string& goodid, int count) {
    const std::string path = std::string(kGoodsPath) + goodid + ".prefab";
    Warm(
        count, [&path] { return CGameMgr::EffectGet(path); }, CGameMgr::EffectCache);
}

void PreloadSound(int soundid) {
    SoundManager::Instance().PlayHitted(soundid, 0);
}

}  // namespace CBattlePreLoad
