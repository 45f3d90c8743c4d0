// Each monster the hero kills becomes a little robot that walks to the nearest other monster along
// the room's path grid and blows up there, taking a share of maximum health from all around.

#include <cmath>

#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/way_finding.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/timing/game_updater.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace {

// Rows of the Fx table, looked up by this number: this one gives the path of the robot's own
// effect, the next one the path of the blast.
constexpr int kRobotFx = 4000044;
constexpr int kBlastFx = 4000045;
// Event key the script listens to on the hero. AddEvent and RemoveEvent have to name the same key,
// or the handler stays subscribed.
constexpr char kMonsterDead[] = "20";

CMapEffectMgr& MapEffects() {
    return CGameBattleMgr::Instance().MapEffect();
}

// What one robot is given when it is made. It is a copy, so a later change of the skill's
// arguments reaches only robots made afterwards.
struct BombRobotData {
    float mMoveSpeedRatio = 1;  // of the hero's speed
    float mBombRadius = 0;
    float mHurtFactor = 1;  // share of maximum health
    Ref<CEntityBase> mSrc;
    Ref<CEntityBase> mDst;  // the monster it was
};

}  // namespace

/// A robot walking to its target.
class BombRobotComp final : public Component {
public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kArrived = 0.2f;
    static constexpr float kBlastScale = 1.5f;  // the blast's radius at scale 1

    // The blast's row is read once per object. Reset leaves it alone, so a pooled robot still has
    // it on its next use.
    void OnCreated() override { mBombFxBean = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(kBlastFx); }
    void OnDisabled() override { Reset(); }
    void OnStarted() override { Start(); }

    // Has to come before Start, since OnFrame reads this data. The speed is taken from the hero
    // here and kept: a hero speed of 4 with a ratio of 1.5 gives 6 units a second, and later
    // changes of the hero's speed don't reach this robot. Without a hero the speed is 0.
    void SetData(const BombRobotData& data) {
        mData = data;
        mBaseSpeed = mData.mSrc ? mData.mSrc->DataEntity->GetSpeed() * mData.mMoveSpeedRatio : 0;
    }
    void Start() {
        tween::Delay(kStartDelay, {this, [this] { mStart = true; }});
    }
    // The object goes back to a pool and serves again, so each flag of the last run must be
    // cleared: a leftover mBombEnd would blow the next robot up at its start, and a leftover
    // mBomdPlayed would make Explode do nothing.
    void Reset() {
        mStart = mBombEnd = mBomdPlayed = false;
        mTrackingEnt = nullptr;
        mData = {};
        mFoundPath.clear();
    }

    void OnFrame() override {
        if (!mStart) return;
        // Arrival is noted in one frame and acted on in the next, before a new search, so that
        // mTrackingEnt is still the monster that was reached.
        if (mBombEnd) return Explode();
        const Vec3 at = Node()->Position();
        mTrackingEnt = CEntityManager::Current().GetNearEntityByPos(at, mData.mDst);
        if (!mTrackingEnt) return;  // waits for a monster to appear
        // Target and path are found anew each frame, which lets the robot follow a monster that
        // moves or turn to one that is now nearer.
        mFoundPath = CGameBattleMgr::Instance().WayFind().FindingPath(at, mTrackingEnt->Position());
        Vec3 next = mTrackingEnt->Position();
        // With no cells to follow, the robot heads straight for the monster and has arrived within
        // 0.2 units of it. Otherwise it heads for the first cell of the path.
        if (mFoundPath.empty()) {
            mBombEnd = Distance(at, next) < kArrived;
        } else {
            next = CGameBattleMgr::Instance().MapMgr().GetWorldPosition(mFoundPath[0].x,
                                                                        mFoundPath[0].y);
            if (Distance(at, next) < kArrived) {
                // Only the last cell ends the walk: erasing from a path of one cell leaves it
                // empty and sets mBombEnd, while from a path of three it leaves two and the walk
                // goes on.
                mFoundPath.erase(mFoundPath.begin());
                mBombEnd = mFoundPath.empty();
            }
        }
        mNextTargetPos = next;
        Vec3 way = next - at;
        // Height is dropped from the direction, so the robot keeps the height it has. The test on
        // the next line keeps a near-zero vector from being normalized.
        way.y = 0;
        if (way.Length() < 0.00001f) return;
        Node()->SetPosition(at + way.Normalized() * (mBaseSpeed * CGameUpdater::DeltaTime()));
    }

private:
    // Measured on the ground plane, so a target's height never keeps the robot from arriving.
    static float Distance(Vec3 a, Vec3 b) {
        a.y = b.y = 0;
        return (a - b).Length();
    }

    // Runs each frame once mBombEnd is set. mBomdPlayed lets only the first call through, so the
    // damage is dealt once.
    void Explode() {
        if (mBomdPlayed) return;
        mBomdPlayed = true;
        if (mBombFxBean) {
            if (const Ref<SceneObject> blast =
                    MapEffects().Get(CDT_Fx_Fx::GetFxPath(mBombFxBean), true)) {
                blast->SetActive(true);
                blast->SetPosition(Node()->Position());
                // The asset is drawn for a radius of 1.5, so a bomb radius of 3 gives a scale of
                // 2.
                blast->SetLocalScale(Vec3::One() * (mData.mBombRadius / kBlastScale));
                mBombEff = blast;
            }
        }
        if (mTrackingEnt) {
            // The circle is centred on the monster that was reached, not on the robot. The damage
            // doesn't depend on the blast effect above having been found.
            for (const Ref<CEntityBase>& victim : CEntityManager::Current().GetRoundEntities(
                     mTrackingEnt, mData.mBombRadius, true)) {
                // A boss loses a share of the hero's health, not of its own.
                const Ref<CEntityBase>& measure =
                    victim->Type() == EEntityType::Boss && mData.mSrc ? mData.mSrc : victim;
                // Rounded up, so that any positive share costs at least 1: a quarter of 1001 is
                // 250.25 and takes 251. For a boss and a hero with 1000 maximum health, the same
                // quarter takes 250. It is sent negated, as a loss.
                const auto value = static_cast<int64_t>(std::ceil(
                    mData.mHurtFactor * static_cast<float>(measure->DataEntity->GetHpMaxValue())));
                victim->ChangeAnimation("Hitted");
                CBattleGame::SendHit_Skill(victim, -value);
            }
        }
        // Has to stay last: when the object is disabled, Reset empties mData and mTrackingEnt,
        // which the steps above read.
        MapEffects().Cache(Node());
    }

    bool mStart = false;
    Ref<SceneObject> mBombEff;
    Row<cfg::TFx_fx> mBombFxBean;
    Ref<CEntityBase> mTrackingEnt;
    bool mBombEnd = false;
    bool mBomdPlayed = false;
    std::vector<MapCell> mFoundPath;
    Vec3 mNextTargetPos;
    float mBaseSpeed = 0;  // units a second
    BombRobotData mData;
};

REGISTER_COMPONENT(BombRobotComp);

namespace {

class CPassiveSpellBombRobot final : public CPassiveSpell {
protected:
    // A non-null hero means that the event is subscribed. Every early return leaves it null, and
    // OnUnLoad relies on that to know whether there is anything to undo.
    void OnLoad() override {
        hero = m_Entity.As<CEntityHero>();
        if (!hero) {
            logging::Error("[CPassiveSpellBombRobot] OnLoad m_Entity is not CEntityHero");
            return;
        }
        const auto args = AloneArgs();
        if (args.size() < 3) {
            logging::Error("[CPassiveSpellBombRobot] OnLoad argCnt < 1");
            hero = nullptr;
            return;
        }
        for (size_t index = 0; index < args.size(); ++index)
            ReadArg(static_cast<int>(index), args[index]);
        mRobotFxBean = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(kRobotFx);
        hero->AddEvent(kMonsterDead, {this, &CPassiveSpellBombRobot::OnMonsDead});
    }
    // Changes one argument while the skill is loaded. The index is checked against the row first,
    // and robots already walking keep their old values.
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (CheckArgIndex(attrIdx, AloneArgs().size())) ReadArg(attrIdx, attrStr);
    }
    void OnUnLoad() override {
        if (!hero) return;
        hero->RemoveEvent(kMonsterDead, {this, &CPassiveSpellBombRobot::OnMonsDead});
        // A robot that has blown up is back in the pool already, and may serve another robot
        // of this list by now: each object goes back once.
        for (auto robot = mRobotEffList.rbegin(); robot != mRobotEffList.rend(); ++robot)
            if (*robot && (*robot)->ActiveSelf()) MapEffects().Cache(*robot);
        // Forgets the robots, so that a second unload can't hand them back again.
        mRobotEffList.clear();
        hero = nullptr;
    }

private:
    // Turns text into the units used here: "1.5" is a speed ratio of 1.5, "6" is a width and
    // becomes a radius of 3, "25" is a percentage and becomes 0.25. Higher indexes are ignored.
    void ReadArg(int index, const std::string& text) {
        if (index == 0) mMoveSpeedRatio = parse::Float(text);
        if (index == 1) mBombRadius = parse::Float(text) / 2;
        if (index == 2) mHurtFactor = static_cast<float>(parse::Int(text)) / 100;
    }

    void OnMonsDead(const EventArgs& args) {
        if (args.Count() < 1 || !mRobotFxBean) return;
        const Ref<CEntityBase> dead = args.GetRef<CEntityBase>(0);
        if (!dead) return;
        const Ref<SceneObject> robot = MapEffects().Get(CDT_Fx_Fx::GetFxPath(mRobotFxBean), true);
        if (robot) {
            robot->SetActive(true);
            robot->SetPosition(dead->Position());
            // Drops references that no longer hold an object before adding the new one, so they
            // don't pile up over a long fight.
            std::erase_if(mRobotEffList, [](const Ref<SceneObject>& one) { return !one; });
            mRobotEffList.push_back(robot);
        }
        // Called even when the pool gave nothing, because CreateRobot is where that is logged.
        CreateRobot(robot, dead);
    }

    void CreateRobot(const Ref<SceneObject>& go, const Ref<CEntityBase>& dead) {
        if (!go) return logging::Error("[CPassiveSpellBombRobot] CreateRobot go == null");
        const Ref<BombRobotComp> robot = go->GetComponent<BombRobotComp>();
        if (!robot) return logging::Error("[CPassiveSpellBombRobot] CreateRobot robotCom == null");
        // Designated initializers must follow the order in which BombRobotData declares its
        // fields.
        robot->SetData({.mMoveSpeedRatio = mMoveSpeedRatio,
                        .mBombRadius = mBombRadius,
                        .mHurtFactor = mHurtFactor,
                        .mSrc = m_Entity,
                        .mDst = dead});
        robot->Start();
    }

    Ref<CEntityHero> hero;
    float mMoveSpeedRatio = 1;
    float mBombRadius = 0;
    float mHurtFactor = 1;
    std::vector<Ref<SceneObject>> mRobotEffList;
    Row<cfg::TFx_fx> mRobotFxBean;
};

// Runs during static initialization and makes the script available under this name, which has to
// match the name that skills use.
[[maybe_unused]] const bool registered =
    Registry<CPassiveSpell, std::string>::Add<CPassiveSpellBombRobot>("BombRobot");

}  // namespace
