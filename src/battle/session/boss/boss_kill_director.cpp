/*
 * Holds back a boss room's drops while its monsters die, then plays a fixed list of timed steps
 * around the last boss to fall. During the deaths, CheckProtagonist picks that boss, CheckIndexDie
 * notes its index, CanDropLocal and CanDropNet keep the drops, and OnDeinitMesh sets the start
 * timer once no active entity is left. From Begin on, CheckPlots acts on one due step, waits on a
 * timer and is called again until the list is spent. Steps reach the effects of earlier ones
 * through the `spawned` map, so their order matters. End sends the camera back, and Close resets
 * the state.
 */
#include "battle/session/boss/boss_kill_director.h"

#include <algorithm>
#include <deque>

#include "base/log.h"
#include "base/parse.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/camera_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/session_links.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/media_tables.h"
#include "config/facades/soldier_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/animation/animator.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "net/protocol/battle.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

// What a plot does; Act maps each value to its action. `Delay` has none and only spends the plot's
// time.
enum class BossKillPlotType {
    Delay,
    VFX,
    DropLocal,
    DropNet,
    VFXEquip,
    Bury,
    VFXCatch,
    VFXResult,
    SpriteResult,
    ModelResult,
    Cache,
    PlayAnimator,
    ResultUI,
    PlaySound,
};

/// When a plot runs: always, or only after a capture was tried, or only after it went one way.
enum class BossKillCatchResult { None, Both, Success, Fail };

// One step of the scene. The rows in Plots use designated initialisers, which C++ accepts only in
// the order in which the fields are declared here.
struct BossKillPlot {
    BossKillPlotType type = BossKillPlotType::Delay;
    BossKillCatchResult catchResult = BossKillCatchResult::None;
    float time = 0;  // seconds to wait after the plot's action
    // When true, PathOf looks `idPath` up in the effect table and does not read `path`, even if a
    // row gives both.
    bool useIDPath = true;
    int idPath = 0;  // an effect row, or a sound for `PlaySound`
    std::string path;
    // Spawn falls back to the body's own node when no node has this name, and an empty name skips
    // the search.
    std::string bone = "Bip001 Spine";
    Vec3 VFXScale{1.5f, 1.5f, 1.5f};
    Vec3 VFXRotate;
    Vec3 VFXOffset;
    float timeDrop = 0;  // over which the held local drops are scattered
    std::string sprite;
    std::string animatorName;
};

// `drops` gathers the items of each reply held back in the room, while `protagonistRsp` keeps the
// one reply whose index is the boss's. ActionDropNet joins the two.
struct CBossKillDirector::ServerDrops {
    std::vector<GameClient::TDropItem> drops;
    std::optional<GameClient::TMonsterDieEventRsp> protagonistRsp;
};

namespace {

using enum BossKillPlotType;
using enum BossKillCatchResult;

constexpr int kSceneBuff = 9409;  // holds the hero still during the scene
// The wait between the room becoming clear and Begin. The buff above is sent before it, so the
// hero is already held while it runs.
constexpr float kBeginDelay = 0.25f;
constexpr float kCameraSpeed = 5;
// Where ActionVFXEquip puts the quality into the effect's path. It counts characters of a path
// that comes from the table, so a path of another length there needs another value here.
constexpr size_t kQualityDigitAt = 60;
constexpr float kModelScaleDivisor = 62.5f;

// SpriteResult finds its effect under this key, while the effect was stored under the path that
// the table gives for 4000063. The two must be equal, or the sprite is left as it is.
constexpr char kPing[] = "effect/boss/CommonBoss/BossDeadShow_04_Ping";

/// The scene's plots, in order.
const std::vector<BossKillPlot>& Plots() {
    // Without a capture only DropLocal, VFXEquip, DropNet and Bury are due, and the scene lasts 3
    // seconds; with one it lasts 3 + 0.2 + 2.75 + 2 + 1.05 + 0.5 = 9.5. The 2 seconds of scattered
    // local drops fit into the 3-second wait of VFXEquip in both cases. The 4000063 effect must
    // stay ahead of SpriteResult and PlayAnimator, and ModelResult ahead of both Cache rows, as
    // these look up what was spawned before.
    static const std::vector<BossKillPlot> plots = {
        {.type = PlaySound, .catchResult = Both, .idPath = 3100078},
        {.type = DropLocal, .timeDrop = 2},
        {.type = VFXEquip, .time = 3, .idPath = 4000036, .VFXScale = {2, 2, 2}},
        {.type = PlaySound, .catchResult = Both, .idPath = 3100079},
        {.type = DropNet},
        {.type = VFX, .catchResult = Both, .time = 0.2f, .idPath = 4000063, .path = kPing},
        {.type = PlaySound, .catchResult = Both, .idPath = 3100080},
        {.type = Bury},
        {.type = VFX,
         .catchResult = Both,
         .idPath = 4000064,
         .path = "effect/boss/CommonBoss/BossDeadShow_04_Success"},
        {.type = PlaySound, .catchResult = Both, .idPath = 3100081},
        {.type = ModelResult,
         .catchResult = Both,
         .VFXScale = {kModelScaleDivisor, kModelScaleDivisor, kModelScaleDivisor}},
        {.type = VFX,
         .catchResult = Both,
         .time = 2.75f,
         .idPath = 4000066,
         .path = "effect/boss/CommonBoss/BossDeadShow_04_Xuli"},
        {.type = ResultUI, .catchResult = Both},
        {.type = Cache, .catchResult = Fail},
        {.type = SpriteResult,
         .catchResult = Both,
         .useIDPath = false,
         .path = kPing,
         .sprite = "ping"},
        {.type = PlaySound, .catchResult = Fail, .idPath = 3100083},
        {.type = VFX,
         .catchResult = Fail,
         .time = 2,
         .idPath = 4000067,
         .path = "effect/boss/CommonBoss/BossDeadShow_04_Fail"},
        {.type = PlaySound, .catchResult = Success, .idPath = 3100082},
        {.type = VFX,
         .catchResult = Success,
         .time = 2,
         .idPath = 4000068,
         .path = "effect/boss/CommonBoss/BossDeadShow_04_ChengGong"},
        {.type = VFX,
         .catchResult = Both,
         .time = 1.05f,
         .idPath = 4000069,
         .path = "effect/boss/CommonBoss/BossDeadShow_04_UP"},
        {.type = Cache, .catchResult = Success},
        {.type = PlaySound, .catchResult = Both, .idPath = 3100084},
        {.type = PlayAnimator,
         .catchResult = Both,
         .time = 0.5f,
         .idPath = 4000063,
         .animatorName = "BossDeadShow_04_Miss"},
    };
    return plots;
}

std::string PathOf(const BossKillPlot& plot) {
    return plot.useIDPath ? CDTMgr::Instance().DT_Fx_Fx.GetFxPath(plot.idPath) : plot.path;
}

Ref<CEntityHero> Hero() {
    return CGameBattleMgr::Instance().EntSelf();
}

/// The first node of that name at or below `root`.
Ref<SceneObject> FindBone(const Ref<SceneObject>& root, const std::string& name) {
    // Searches breadth first, so a node nearer the root wins over a deeper one of the same name.
    // Adding to the back of a deque leaves references to its elements valid, which keeps `node`
    // usable while its children are queued. A null root is skipped and gives null.
    for (std::deque<Ref<SceneObject>> open{root}; !open.empty(); open.pop_front()) {
        const Ref<SceneObject>& node = open.front();
        if (!node) continue;
        if (node->Name() == name) return node;
        for (const Ptr<SceneObject>& child : node->Children()) open.push_back(child);
    }
    return nullptr;
}

// Spawn still anchors later effects to this node after Bury has hidden it, so the node has to
// outlive that plot.
Ref<SceneObject> BodyOf(const Ref<CEntityBase>& entity) {
    if (!entity) return nullptr;
    return entity->BodyObj ? entity->BodyObj->Node() : entity->Node();
}

// 0 stands for no entity or no table row, and `lastFallen` uses it in the same sense.
int CharacterIdOf(const Ref<CEntityBase>& entity) {
    return entity && entity->Data_table ? entity->Data_table->iID : 0;
}

void RemoveSceneBuff() {
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf()) {
        hero->RemoveBuffByID(kSceneBuff);
    }
}

}  // namespace

CBossKillDirector::CBossKillDirector() : dropsNet(std::make_unique<ServerDrops>()) {}

// Defined here, where ServerDrops is complete: the `unique_ptr` in the class could not delete the
// type from its forward declaration in the header.
CBossKillDirector::~CBossKillDirector() = default;

// Clears what is gathered before the scene. The plot position, the capture flags and the
// protagonist's index return to their defaults in Close instead, so any new state has to be reset
// in one of the two.
void CBossKillDirector::OnEnterBossRoom() {
    logging::Info("【BOSS击杀】进入BOSS房间，即将开启BOSS捕捉流程");
    isPlayedBossKill = false;
    isOn = true;
    dropsLocal.clear();
    *dropsNet = {};
    protagonist = nullptr;
    lastFallen = 0;
}

bool CBossKillDirector::IsPlayedBossKill() const {
    return isPlayedBossKill || !session_links::InBossRoom();
}

void CBossKillDirector::CheckProtagonist(const Ref<CEntityBase>& entity) {
    if (!isOn || !entity || protagonist) return;
    if (entity->Type() != EEntityType::Boss) return;
    // The first boss to meet this is kept, and the test above ignores later ones. With two bosses
    // in the room, a count of 1 at the first death passes that boss over.
    if (CGameBattleMgr::Instance().Entity().GetActiveBossCount(true) == 0) protagonist = entity;
}

void CBossKillDirector::CheckIndexDie(const Ref<CEntityBase>& monster, int index) {
    if (!isOn || !monster) return;
    // Overwritten at each death, so it can end as a monster that fell after the protagonist.
    lastFallen = CharacterIdOf(monster);
    // CheckProtagonist must have run for this death already. Otherwise the index stays at -1 and
    // CanDropNet can't tell the boss's reply from the others.
    if (monster == protagonist) indexProtagonist = index;
}

bool CBossKillDirector::CanDropLocal(const std::vector<BattleDropObject>& list) {
    if (!isOn) return true;
    dropsLocal.insert(dropsLocal.end(), list.begin(), list.end());
    return false;
}

bool CBossKillDirector::CanDropNet(const GameClient::TMonsterDieEventRsp& rsp) {
    if (!isOn) return true;
    std::string listed;
    for (const GameClient::TDropItem& drop : rsp.reptDropInfo) {
        dropsNet->drops.push_back(drop);
        listed +=
            "id = " + std::to_string(drop.iID) + "，count = " + std::to_string(drop.iCount) + " ";
    }
    logging::Info("【BOSS击杀】当前死亡的怪物掉落：{}", listed);
    // Compared only once, as the reply arrives, so the index must be known by then. The reply's
    // items are in `drops` already, and the copy is kept for its other fields.
    if (rsp.iIndex == indexProtagonist) dropsNet->protagonistRsp = rsp;
    return false;
}

bool CBossKillDirector::OnDeinitMesh(const Ref<CEntityBase>& entity) {
    if (!isOn) return true;
    if (CGameBattleMgr::Instance().Entity().GetActiveEntityCount() == 0) {
        if (const Ref<CEntityHero> hero = Hero()) CBattleGame::SendBuff(hero, kSceneBuff);
        // Several bodies may each find the count at 0 and set a timer of their own; `isActing` in
        // Begin lets only the first one through.
        timers.Add(tween::Delay(kBeginDelay, {this, &CBossKillDirector::Begin}));
    }
    return !(entity && entity == protagonist);
}

void CBossKillDirector::AddSceneCatch() {
    // Ignored while off, because OnEnterBossRoom doesn't clear the flag and a late call would
    // carry over into the next boss room. The same holds for CatchResult.
    if (isOn) needCatch = true;
}

void CBossKillDirector::CatchResult(bool result) {
    if (isOn) catchResult = result;
}

void CBossKillDirector::Begin() {
    if (!protagonist) {
        logging::Warning("【BOSS击杀】该房间被认定为BOSS房间但是找不到主演，请检查！");
        // Going through End matters even with nothing to show: it gives the controls back, and
        // CanDialogDoor stays false until the director is off.
        End();
        return;
    }
    if (isActing) return;
    isActing = true;
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
        hero && hero->IsFireRole() && hero->AniFSMMachine) {
        hero->AniFSMMachine->ChangeState(AniFSMName::s_Idle);
    }
    session_links::SetPlayerEnable(false);
    if (SceneObject::FindInScene("CameraManager"))
        CameraManager::Instance().MoveSceneCameraToTarget(protagonist->Node(), kCameraSpeed, {},
                                                          false, true);
    // Comes before the first plot because IsDue reads `needCatch` as each plot is reached; a
    // capture asked for by then counts from the opening sound on.
    if (CGameBattleMgr::Instance().CreateRoomInst()) session_links::CheckCatch();
    CheckPlots();
}

// Reads the flags at the moment a plot is reached, not at the start. Until the server's answer
// comes `catchResult` is false, which counts as a failure. The first row to depend on it comes 3 +
// 0.2 + 2.75 = 5.95 seconds of waits into the scene.
bool CBossKillDirector::IsDue(const BossKillPlot& plot) const {
    switch (plot.catchResult) {
        case None: return true;
        case Both: return needCatch;
        case Success: return needCatch && catchResult;
        case Fail: return needCatch && !catchResult;
    }
    return false;
}

void CBossKillDirector::CheckPlots() {
    const std::vector<BossKillPlot>& plots = Plots();
    while (nextPlot < plots.size() && !IsDue(plots[nextPlot])) ++nextPlot;
    if (nextPlot >= plots.size()) {
        End();
        return;
    }
    // The position moves on before the action, so the timer's next call starts at the following
    // plot. A plot passed over as not due is not looked at again.
    const BossKillPlot& plot = plots[nextPlot++];
    if (plot.type == VFXCatch || plot.type == VFXResult) return;  // no handler: the scene stops
    Act(plot);
    timers.Add(tween::Delay(plot.time, {this, &CBossKillDirector::CheckPlots}));
}

void CBossKillDirector::Act(const BossKillPlot& plot) {
    switch (plot.type) {
        case Delay: break;
        case VFX:
            Spawn(PathOf(plot), plot.VFXScale, plot.VFXRotate, plot.VFXOffset, plot.bone);
            break;
        case DropLocal: ActionDropLocal(plot); break;
        case DropNet: ActionDropNet(); break;
        case VFXEquip: ActionVFXEquip(plot); break;
        case Bury:
            // Hides the body just before the capture's success effect and model appear in its
            // place.
            if (const Ref<SceneObject> body = BodyOf(protagonist)) body->SetActive(false);
            break;
        case SpriteResult: ActionSpriteResult(plot); break;
        case ModelResult: ActionModelResult(plot); break;
        case Cache: ActionCache(); break;
        case PlayAnimator: ActionPlayAnimator(plot); break;
        case ResultUI:
            if (needCatch)
                CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::ShowCatchCondition,
                                           catchResult ? "Success" : "RandomFail");
            break;
        case PlaySound:
            if (protagonist) protagonist->PlaySound(plot.idPath);
            break;
        case VFXCatch:
        case VFXResult: break;
    }
}

Ref<SceneObject> CBossKillDirector::Spawn(const std::string& path, Vec3 scale, Vec3 angles,
                                          Vec3 offset, const std::string& bone) {
    const Ref<SceneObject> effect = session_links::MapEffect(path);
    if (!effect) return nullptr;
    const Ref<SceneObject> body = BodyOf(protagonist);
    const Ref<SceneObject> found = bone.empty() ? nullptr : FindBone(body, bone);
    const Ref<SceneObject> anchor = found ? found : body;
    effect->SetParent(CGameMgr::ObjNode().m_Battle());
    // The position is copied once and the parent is the battle node, so the effect doesn't follow
    // the bone afterwards. Without any body it stays where it was.
    if (anchor) effect->SetPosition(anchor->Position());
    effect->SetLocalScale(scale);
    effect->SetEulerAngles(angles);
    effect->Translate(offset);
    effect->SetName(path);
    // A second effect of the same path replaces the first here, so Spawned gives the latest.
    spawned[path] = effect;
    return effect;
}

Ref<SceneObject> CBossKillDirector::Spawned(const std::string& path) const {
    const auto found = spawned.find(path);
    return found == spawned.end() ? nullptr : found->second;
}

void CBossKillDirector::ActionVFXEquip(const BossKillPlot& plot) {
    constexpr int kEquipDrop = 3;
    // Takes the best quality among the equipment received so far, and 1 if there is none or no row
    // is found: 2, 4 and 3 give 4.
    int quality = 1;
    for (const GameClient::TDropItem& drop : dropsNet->drops) {
        if (drop.iType != kEquipDrop) continue;
        if (const auto row = CDTMgr::Instance().DT_Equip.GetItemByID(drop.iID))
            quality = std::max(quality, row->iQuality);
    }
    std::string path = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(plot.idPath);
    // `insert` throws when the position lies past the end, so for a path under 60 characters the
    // number is put at its end.
    path.insert(std::min(kQualityDigitAt, path.size()), std::to_string(quality));
    Spawn(path, plot.VFXScale, plot.VFXRotate, plot.VFXOffset, plot.bone);
}

void CBossKillDirector::ActionDropLocal(const BossKillPlot& plot) {
    if (!protagonist || protagonist->Type() == EEntityType::Hero) return;
    const auto& soldiers = CDTMgr::Instance().DT_Soldier_Soldier;
    const auto soldier = soldiers.GetItemByID(CharacterIdOf(protagonist));
    // The coins fall again as the server pays them: in a chapter, those of the last to fall.
    const bool chapter = CGameBattleMgr::Instance().BattleData().IsChapter();
    // Only the gold comes from the last to fall; the scatter radius below remains the
    // protagonist's own.
    const auto paid = chapter && lastFallen != 0 ? soldiers.GetItemByID(lastFallen) : soldier;
    if (paid) dropsLocal.emplace_back(EGameObjFoodType::eGold, paid->iGold);
    if (dropsLocal.empty()) return;
    // Seven held drops and the gold make 8, so with 2 seconds one falls every 0.25. The return
    // above keeps the divisor from being zero.
    const float step = plot.timeDrop / static_cast<float>(dropsLocal.size());
    const int radius = soldier ? soldier->iDropRadius : 1;
    const Vec3 at = protagonist->Position();
    Tween chain = tween::Sequence();
    for (const BattleDropObject& drop : dropsLocal) {
        // The callback fires after this function has returned, so it holds its own copies of the
        // drop, the position and the radius.
        chain.Interval(step).Call(Delegate<>::Unowned(
            [at, drop, radius] { CGameBattleMgr::Instance().CreateGoods(at, {drop}, radius); }));
    }
    timers.Add(chain);
}

void CBossKillDirector::ActionDropNet() {
    if (!dropsNet->protagonistRsp) {
        logging::Info("【BOSS击杀】未收到主演的服务器掉落回包，请检查：index = {}",
                      indexProtagonist);
        return;
    }
    GameClient::TMonsterDieEventRsp reply = *dropsNet->protagonistRsp;
    // Replaces the list instead of adding to it, since `drops` already contains the boss's own
    // items and they would be paid out twice.
    reply.reptDropInfo = dropsNet->drops;
    CGameBattleMgr::Instance().StartDrop(reply, true);
}

void CBossKillDirector::ActionModelResult(const BossKillPlot& plot) {
    const auto character =
        CDTMgr::Instance().DT_Character_Char.GetItemByID(CharacterIdOf(protagonist));
    if (!character) return;
    const auto slave = CDTMgr::Instance().DT_Soldier_Slave.GetItemByID(character->iID);
    // Here the plot's VFXScale is a divisor, not a size. An sScale of 125 gives 125 / 62.5 = 2; an
    // unreadable one falls back to 62.5 and so gives 1, as does a missing row.
    const float scale =
        slave ? parse::TryFloat(slave->sScale).value_or(plot.VFXScale.x) / plot.VFXScale.x : 1;
    const Ref<SceneObject> model = Spawn(character->sModelID, {scale, scale, scale}, {-20, 180, 0},
                                         {plot.VFXOffset.x, 3, -0.7f}, plot.bone);
    if (const Ref<ModelMask> body = model ? model->GetComponent<ModelMask>() : nullptr) {
        if (const Ref<MeshRenderer> renderer = body->BodyRenderer()) renderer->shadowRadius = 0;
        body->SetTexture(character->sTextureID);
    }
}

// Finds the model by the same sModelID under which ActionModelResult spawned it, so both must
// derive the key alike. After a failure this runs before the result effects, after a success only
// once the last rising effect has had its time.
void CBossKillDirector::ActionCache() {
    const auto character =
        CDTMgr::Instance().DT_Character_Char.GetItemByID(CharacterIdOf(protagonist));
    if (!character) return;
    if (const Ref<SceneObject> model = Spawned(character->sModelID)) CGameMgr::EffectCache(model);
}

void CBossKillDirector::ActionSpriteResult(const BossKillPlot& plot) {
    const Ref<SceneObject> effect = Spawned(plot.path);
    if (!effect) return;
    const Ref<SceneObject> child = FindBone(effect, plot.sprite);
    const Ref<SpriteRenderer> renderer = child ? child->GetComponent<SpriteRenderer>() : nullptr;
    if (!renderer) return;
    const Ptr<Sprite> before = renderer->sprite;
    // The effect comes from a pool, so a changed sprite would still be there at its next use.
    // Close runs this step, by which time the renderer may be gone, hence the second test.
    undoSteps += Delegate<>::Unowned([renderer, before] {
        if (renderer) renderer->sprite = before;
    });
    // For the sprite `ping` this asks for `ping_Success` or `ping_Fail`.
    renderer->sprite =
        CGameSpriteMgr::GetBattle(plot.sprite + (catchResult ? "_Success" : "_Fail"));
}

void CBossKillDirector::ActionPlayAnimator(const BossKillPlot& plot) {
    const Ref<SceneObject> effect = Spawned(PathOf(plot));
    if (!effect) return;
    if (const Ref<Animator> animator = effect->GetComponentInChildren<Animator>())
        animator->Play(plot.animatorName);
}

void CBossKillDirector::End() {
    // Captures nothing, so it can run when the camera arrives, long after Close has reset the
    // director.
    const auto back = [] {
        RemoveSceneBuff();
        session_links::SetPlayerEnable(true);
        if (CGameBattleMgr::Instance().CreateRoomInst()) session_links::CheckOpenDoor();
    };
    if (SceneObject::FindInScene("CameraManager")) {
        CameraManager& camera = CameraManager::Instance();
        camera.MoveSceneCameraToTarget(CameraManager::OriginTarget(), camera.OriginSpeed(),
                                       Delegate<>::Unowned(back), true, true);
        Close();
    } else {
        // Without the rig there is no camera to wait for.
        Close();
        // Must follow Close, because CanDialogDoor is false as long as the director is on.
        back();
    }
}

void CBossKillDirector::Close() {
    // Makes a second call do nothing, so the state is torn down once per room. The held drops are
    // left alone here and cleared at the next entry.
    if (!isOn) return;
    RemoveSceneBuff();
    session_links::SetPlayerEnable(true);
    protagonist = nullptr;
    lastFallen = 0;
    isPlayedBossKill = true;
    isOn = isActing = needCatch = catchResult = false;
    indexProtagonist = -1;
    spawned.clear();
    nextPlot = 0;
    // Puts the pooled sprites back, and the list is then emptied so that the next scene doesn't
    // undo these steps again.
    undoSteps();
    undoSteps.Clear();
    // Drops a pending Begin or CheckPlots. With `nextPlot` back at 0, a CheckPlots that still
    // fired would play the list from its start.
    timers.Clear();
}
