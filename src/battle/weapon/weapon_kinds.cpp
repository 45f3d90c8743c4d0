/*
 * Defines the weapon kinds that differ from the standard volley and registers them by id. Fans,
 * bursts and scatters are driven by tables: the weapon's bullet id picks the pattern, and the same
 * tables supply the ids for registration, so a lookup finds its row. Fans and scatters fire at
 * once, while bursts queue their waves on the weapon's action chain. Other kinds hang extra
 * behaviour on the fight events between load and unload. The sprint, wall-split, summon, redirect
 * and hand-effect bases follow at the end, with their numbers supplied by members and hooks.
 */
#include "battle/weapon/weapon_kinds.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "assets/pools/auto_release.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/session_links.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/weapon.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"

namespace {

constexpr int kSkillWhileLoaded = 1100003;

// The yaw is read from the holder's child object, and a holder without one counts as facing 0.
float HolderYaw(const Ref<CEntityBase>& holder) {
    return holder->Child() ? holder->Child()->EulerAngles().y : 0;
}

void ShotSound(int sound) {
    if (sound != 0) SoundManager::Instance().PlayBulletCreate(sound);
}

// A fan fired at once: each yaw offset one bullet, at one local offset.

struct FanPattern {
    int id;
    std::vector<float> yaws;
    int sound = 0;  // played once at the shot
    Vec3 offset{};
    bool everySound = false;   // every bullet plays its creation sound
    bool randomStart = false;  // the whole fan turns by a whole angle drawn in [0, 360)
    bool silent = false;       // no bullet plays its creation sound
    bool world = false;        // the yaws are the world's, whatever the holder's facing
};

// The circle is divided without repeating its start: Ring(5) gives 0, 72, 144, 216 and 288, and
// 360 is left out because it would double the first bullet.
std::vector<float> Ring(int count) {
    std::vector<float> yaws;
    for (int i = 0; i < count; ++i) yaws.push_back(360.0f / static_cast<float>(count) * i);
    return yaws;
}

// The first yaw is given and the rest follow by the step, so a centred fan needs first = -step *
// (count - 1) / 2. Even(7, 25.714285, -77.14285) runs from about -77.14 through 0 to 77.14.
std::vector<float> Even(int count, float step, float first) {
    std::vector<float> yaws;
    for (int i = 0; i < count; ++i) yaws.push_back(step * static_cast<float>(i) + first);
    return yaws;
}

// Built on the first call, which registration makes during static initialisation, and kept for the
// rest of the program. References into the list therefore stay valid for as long as a weapon needs
// them.
const std::vector<FanPattern>& Fans() {
    static const std::vector<FanPattern> fans = {
        {.id = 10110401, .yaws = {-45, 0, 45}},
        {.id = 10110701, .yaws = Ring(5)},
        {.id = 10120401, .yaws = {-60, -36, -12, 12, 36}},
        {.id = 10120701, .yaws = Ring(5)},
        {.id = 10130101, .yaws = {-45, 0, 45}},
        {.id = 10140101, .yaws = {-30, 0, 30}, .sound = 1300016},
        {.id = 10140102, .yaws = {-60, -30, 0, 30, 60}, .sound = 1300016},
        {.id = 10140301, .yaws = Even(7, 25.714285f, -77.14285f)},
        {.id = 10140502, .yaws = Ring(8)},
        {.id = 10140602, .yaws = {-45, 0, 45}},
        {.id = 10140703, .yaws = Ring(8), .offset = {0, 0.5f, 0}},
        {.id = 10220102, .yaws = {-45, -15, 15, 45}},
        {.id = 10220401, .yaws = Even(4, 90, 45), .world = true},
        {.id = 10240102, .yaws = Ring(8)},
        {.id = 10240401, .yaws = {-75, -25, 25, 75}},
        {.id = 10310401, .yaws = {-45, 0, 45}},
        {.id = 10320401, .yaws = {-60, -30, 0, 30, 60}},
        {.id = 10340104, .yaws = {0}, .silent = true},
        {.id = 10410301, .yaws = {-30, 0, 30}, .sound = 1300012},
        {.id = 10410401, .yaws = Ring(3), .randomStart = true},
        {.id = 10420401, .yaws = Ring(6), .randomStart = true},
        {.id = 10440102, .yaws = {-60, -30, 0, 30, 60}},
        {.id = 10440104, .yaws = Even(10, 36, 180)},  // the first straight behind
        {.id = 10520401, .yaws = Ring(8)},
        {.id = 10540102, .yaws = Ring(8)},
        {.id = 10640201, .yaws = {-30, 0, 30}, .everySound = true},
        {.id = 10640301, .yaws = {-75, -37.5f, 0, 37.5f, 75}},
        {.id = 10840303, .yaws = Ring(10), .offset = {0, 0.5f, 0}},
    };
    return fans;
}

// The id must be in the list, since the result of the search is dereferenced without a test for
// the end. Registering the table-driven kinds from these same lists upholds that, so a new pattern
// kind should be given its ids the same way.
template <class Pattern>
const Pattern& Find(const std::vector<Pattern>& list, int id) {
    return *std::ranges::find(list, id, &Pattern::id);
}

/// Attacks that hold skill 1100003 while loaded.
bool HoldsSkill(int id) {
    // The ids are spread over several classes: 10140602 and 10840303 are fans, 10140603 is a
    // burst, and the other two are plain WpObj_Kind weapons that fire the standard volley. The
    // test therefore sits in their common base.
    return id == 10120801 || id == 10140601 || id == 10140602 || id == 10140603 || id == 10840303;
}

/// The per-id weapons share this: the skill that some hold while loaded.
class WpObj_Kind : public WpObj_Base {
protected:
    void OnLoad() override {
        if (HoldsSkill(BulletID())) EntSelf->AddSkill(kSkillWhileLoaded);
    }
    void OnUnLoad() override {
        if (HoldsSkill(BulletID()) && EntSelf) EntSelf->RemoveSkill(kSkillWhileLoaded);
    }
};

class WpObj_Fan final : public WpObj_Kind {
protected:
    void OnAttack(const EventArgs&) override {
        const FanPattern& fan = Find(Fans(), BulletID());
        ShotSound(fan.sound);
        float turn = fan.randomStart ? static_cast<float>(CGameMgr::Random(0, 360)) : 0;
        // The creator adds the holder's yaw to whatever it is given, so taking it off first leaves
        // a world direction. With the holder at 30 and a table yaw of 45, 15 is passed on and the
        // bullet heads for 45, apart from its spread.
        if (fan.world) turn -= HolderYaw(EntSelf);
        for (size_t i = 0; i < fan.yaws.size(); ++i) {
            // Unless the pattern says otherwise, the first bullet alone plays its creation sound,
            // so a fan of eight does not play it eight times in one frame.
            BulletCreater().CreateBulletOneInternal(fan.offset, fan.yaws[i] + turn,
                                                    !fan.silent && (fan.everySound || i == 0));
        }
    }
};

// A burst: waves fired one after another on the action chain.

struct BurstPattern {
    int id;
    int waves;
    std::vector<float> yaws;   // of each wave; empty for one bullet at a random yaw
    float gap = 0;             // seconds after each wave
    int sound = 0;             // played at each wave
    float randomYaw = 0;       // a single bullet's yaw is drawn in [-randomYaw, randomYaw]
    float gapMax = 0;          // when above `gap`, each wait is drawn in [gap, gapMax]
    bool widen = false;        // the row spreads 0.2 apart on even waves and 0.4 on odd ones
    bool everySound = false;   // every bullet plays its creation sound
    bool extraSpread = false;  // a single bullet takes the row's spread once more
    bool onePerWave = false;   // wave k fires one bullet, at the k-th yaw
    bool fromRing = false;     // a bullet starts one unit out from the node along its yaw
};

/// 0, -10, 20, -30 ...: each yaw ten degrees further out, on alternate sides.
std::vector<float> Zigzag(int count) {
    // The sign follows the parity of i and the size grows with i, so neighbouring shots swing ever
    // wider: for 15 yaws the last two are -130 and 140.
    std::vector<float> yaws;
    for (int i = 0; i < count; ++i)
        yaws.push_back(static_cast<float>(i % 2 == 0 ? 10 * i : -10 * i));
    return yaws;
}

// An entry with no yaws fires a single bullet per wave. Where it also leaves randomYaw at 0, as
// 10120301 does, the table adds no turn of its own and the extra spread is what varies. A
// onePerWave entry needs at least as many yaws as waves.
const std::vector<BurstPattern>& Bursts() {
    static const std::vector<BurstPattern> bursts = {
        {.id = 5007,
         .waves = 5,
         .yaws = Even(5, 20, -40),
         .gap = 0.15f,
         .sound = 1300012,
         .widen = true},
        {.id = 10110702, .waves = 5, .randomYaw = 45, .gapMax = 0.1f},
        {.id = 10120301, .waves = 2, .gap = 0.2f, .everySound = true, .extraSpread = true},
        {.id = 10120702, .waves = 8, .randomYaw = 45, .gapMax = 0.1f},
        {.id = 10140103, .waves = 2, .yaws = {-45, 0, 45}, .gap = 0.3f, .sound = 1300016},
        {.id = 10140104,
         .waves = 5,
         .yaws = {0},
         .gap = 0.2f,
         .sound = 1300016,
         .everySound = true},
        {.id = 10140202, .waves = 3, .yaws = Even(7, 30, -90), .gap = 0.2f, .sound = 1300012},
        {.id = 10140501, .waves = 15, .gap = 0.05f, .randomYaw = 30, .gapMax = 0.15f},
        {.id = 10140603, .waves = 3, .yaws = {0}, .gap = 0.15f, .everySound = true},
        {.id = 10140702,
         .waves = 4,
         .yaws = Even(6, 20, -40),
         .gap = 0.15f,
         .sound = 1300012,
         .widen = true},
        {.id = 10220101, .waves = 2, .yaws = {-15, 15}, .gap = 0.1f},
        {.id = 10220901, .waves = 2, .yaws = {0}, .gap = 0.6f},
        {.id = 10230201, .waves = 3, .yaws = {0}, .gap = 0.1f},
        {.id = 10240502,
         .waves = 8,
         .yaws = Even(8, -45, 0),
         .gap = 0.037f,
         .onePerWave = true,
         .fromRing = true},
        {.id = 10240503, .waves = 7, .yaws = Even(7, 30, -90), .gap = 0.18f, .onePerWave = true},
        // No wait: the chain takes one callback a frame, so the two come on consecutive frames.
        {.id = 10240504, .waves = 2, .yaws = {-15, 15}, .onePerWave = true},
        {.id = 10320301, .waves = 2, .yaws = {0}, .gap = 0.15f, .everySound = true},
        {.id = 10340403, .waves = 15, .yaws = Zigzag(15), .gap = 0.05f, .onePerWave = true},
        {.id = 10440502,
         .waves = 30,
         .gap = 0.05f,
         .randomYaw = 50,
         .gapMax = 0.095f,
         .everySound = true},
    };
    return bursts;
}

class WpObj_Burst : public WpObj_Kind {
protected:
    void OnAttack(const EventArgs&) override {
        const BurstPattern& burst = Find(Bursts(), BulletID());
        // The whole burst is queued at once, and the chain then plays it in order. The lambdas may
        // hold the pattern by reference because the table is static; a local copy would be gone
        // before the later waves ran.
        for (int k = 0; k < burst.waves; ++k) {
            ActionRoot().AddActionDelegate([this, &burst, k] { Wave(burst, k); });
            // A gapMax left at 0 selects the fixed gap. 10110702 leaves gap at 0 and sets gapMax
            // to 0.1, so each of its waits is drawn between 0 and 0.1 s, already at the attack and
            // not as the chain reaches it.
            const float wait =
                burst.gapMax > burst.gap ? CGameMgr::Random(burst.gap, burst.gapMax) : burst.gap;
            if (wait > 0) ActionRoot().AddActionWaitTime(wait);
        }
        // Queued behind the last wave's wait, so the end hook runs after that pause and not
        // together with the final shot.
        ActionRoot().AddActionDelegate([this] { OnBurstEnd(); });
    }

    virtual void OnBurstEnd() {}

private:
    // A wave takes one of three shapes: one bullet at a random yaw when the table gives no yaws,
    // the k-th yaw alone for onePerWave, or otherwise the whole row at once. The first two return
    // early, so widen has no effect on them.
    void Wave(const BurstPattern& burst, int k) {
        ShotSound(burst.sound);
        if (burst.yaws.empty()) {
            float yaw = CGameMgr::Random(-burst.randomYaw, burst.randomYaw);
            if (burst.extraSpread) yaw += BulletCreater().Spread();
            // In the single-bullet shapes a wave has no first bullet to single out, so the
            // creation sound goes to the first wave, or to each wave with everySound.
            BulletCreater().CreateBulletOneInternal(0, 0, 0, yaw, burst.everySound || k == 0);
            return;
        }
        if (burst.onePerWave) {
            const float yaw = burst.yaws[static_cast<size_t>(k)];
            // The sine and cosine give a unit vector in the holder's frame, x across and z ahead.
            // Yaw 0 starts the bullet at (0, 0, 1) and yaw -90 at (-1, 0, 0), so it leaves from
            // the edge of a circle along its own direction.
            const Vec3 at = burst.fromRing
                                ? Vec3{std::sin(yaw * kDegToRad), 0, std::cos(yaw * kDegToRad)}
                                : Vec3{};
            BulletCreater().CreateBulletOneInternal(at, yaw, burst.everySound || k == 0);
            return;
        }
        // The row starts two steps to the left whatever its count, so a row of six leans right.
        const float step = burst.widen && k % 2 == 1 ? 0.4f : 0.2f;
        for (size_t i = 0; i < burst.yaws.size(); ++i) {
            // For a row of five, x runs from -0.4 to 0.4 on even waves and from -0.8 to 0.8 on odd
            // ones. Waves count from 0, so the narrow row comes first. Without widen, the bullets
            // share the node and part by yaw alone.
            const float x = burst.widen ? step * (static_cast<float>(i) - 2) : 0;
            BulletCreater().CreateBulletOneInternal(x, 0, 0, burst.yaws[i],
                                                    burst.everySound || i == 0);
        }
    }
};

/// Keeps its holder turned to its target from load until the burst is over.
class WpObj_TurningSpray final : public WpObj_Burst {
protected:
    // This replaces WpObj_Kind's hook without calling it, so HoldsSkill has no effect on a turning
    // spray. None of the three ids registered for this class is in that list; adding one there
    // would need a call to the base in both hooks.
    void OnLoad() override { CGameUpdater::AddToUpdater({this, &WpObj_TurningSpray::OnUpdate}); }
    void OnUnLoad() override {
        CGameUpdater::RemoveFromUpdater({this, &WpObj_TurningSpray::OnUpdate});
    }
    // The turning stops here while the weapon is still loaded. OnUnLoad makes the same removal for
    // a weapon that is unloaded before its burst has run out.
    void OnBurstEnd() override {
        CGameUpdater::RemoveFromUpdater({this, &WpObj_TurningSpray::OnUpdate});
    }

private:
    void OnUpdate(float) { TurnHolderToTarget(EntSelf); }
};

// A scatter: bullets at random points about the muzzle, at random yaws.

struct ScatterPattern {
    int id;
    float posoffset;
    float yaw;
    int bulletcount = 20;
};

const std::vector<ScatterPattern>& Scatters() {
    static const std::vector<ScatterPattern> scatters = {
        {.id = 10140201, .posoffset = 1, .yaw = 90},
        {.id = 10140701, .posoffset = 0.2f, .yaw = 60},
        {.id = 10440401, .posoffset = 0.2f, .yaw = 60, .bulletcount = 30},
    };
    return scatters;
}

class WpObj_Scatter final : public WpObj_Kind {
protected:
    void OnAttack(const EventArgs&) override {
        const ScatterPattern& scatter = Find(Scatters(), BulletID());
        ShotSound(1300012);
        for (int i = 0; i < scatter.bulletcount; ++i) {
            // Two separate draws spread the bullets over a square about the node, not a circle:
            // with posoffset 1 a corner such as (1, 0, 1) is possible. The height stays 0, and the
            // yaw is drawn independently of the position.
            const float u = CGameMgr::Random(-scatter.posoffset, scatter.posoffset);
            const float v = CGameMgr::Random(-scatter.posoffset, scatter.posoffset);
            const float yaw = CGameMgr::Random(-scatter.yaw, scatter.yaw);
            BulletCreater().CreateBulletOneInternal(u, 0, v, yaw, i == 0);
        }
    }
};

/// Hides the hand-held weapon for a second after the wind-up; the shot curves with size 2.
class WpObj_HideHand : public WpObj_Base {
protected:
    void OnLoad() override {
        // The event comes right after the shot, so the hand empties as the bullet appears.
        // OnAttack is left alone here, which means the standard volley is fired and hands the
        // curve size to its bullets.
        ActionData().Act_FightStartEnd.Set({this, &WpObj_HideHand::OnAttack1003});
        DataMgr().CurvSize = 2;
    }
    void OnUnLoad() override { ActionData().Act_FightStartEnd.Clear(); }
    /// False: the step a second later hides the hand once more, so it stays hidden until the
    /// next weapon is loaded.
    virtual bool HandComesBack() const { return true; }

private:
    void OnAttack1003() {
        EntSelf->WeaponHandShow(false);
        // The second is a step on the weapon's chain, the one that also carries further volleys of
        // a combo; steps queued earlier are played first, and the wait begins after them.
        ActionRoot().AddActionWaitTime(1);
        ActionRoot().AddActionDelegate([this] {
            // The holder is looked up again when the step runs, because a second has passed since
            // the hand was hidden and it may be gone by then.
            if (EntSelf) EntSelf->WeaponHandShow(HandComesBack());
        });
    }
};

class WpObj_HandStaysHidden : public WpObj_HideHand {
protected:
    bool HandComesBack() const override { return false; }
};

/// Also hides the thing its body holds out, before each volley.
class WpObj_10810301 final : public WpObj_HandStaysHidden {
protected:
    void OnAttack(const EventArgs& args) override {
        // The lookup runs before each volley, so a body that was rebuilt in between is handled
        // too. If the path is missing or the node has no children, nothing is hidden and the
        // volley is fired all the same.
        if (const Ref<SceneObject> holder =
                EntSelf->Node()->Find("108103_01(Clone)/rotate/108103_dongzuo/yanshi")) {
            if (holder->ChildCount() > 0) holder->Children().front()->SetActive(false);
        }
        WpObj_HideHand::OnAttack(args);
    }
};

/// A weapon that passive spells give the hero: it weakens the attack by a fifth while loaded, and
/// 10020011 also lets the arrows through and hides the hand weapon during the follow-through.
class WpObj_SpellWeapon final : public WpObj_Base {
protected:
    static constexpr int throughID = 1200001;

    void OnLoad() override {
        // This amount and the one in OnUnLoad must stay equal and opposite, here 25 each way. A
        // difference would remain on the holder after each load and unload.
        EntSelf->DataEntity->ExcuteAttributes(std::string_view("AttackModify% - 25"));
        if (BulletID() != 10020011) return;
        // Added under the same constant that OnUnLoad removes it by, so the two calls stay paired.
        EntSelf->AddSkillAttribute(throughID, {0.55f});
        CWeaponEventActionData& events = ActionData();
        events.Act_FightEndStart.Set({this, [this] { EntSelf->WeaponHandShow(false); }});
        events.Act_FightEndEnd.Set({this, [this] { EntSelf->WeaponHandShow(true); }});
        // A run that cuts the follow-through short raises this event, and the hand comes back at
        // that moment. Without a handler that shows it again, the hiding at the start of the
        // follow-through would outlast the attack.
        events.Act_FightInterrupt.Set({this, [this] { EntSelf->WeaponHandShow(true); }});
    }
    void OnUnLoad() override {
        if (!EntSelf) return;
        EntSelf->DataEntity->ExcuteAttributes(std::string_view("AttackModify% + 25"));
        if (BulletID() != 10020011) return;
        CWeaponEventActionData& events = ActionData();
        events.Act_FightEndStart.Clear();
        events.Act_FightEndEnd.Clear();
        events.Act_FightInterrupt.Clear();
        EntSelf->RemoveSkill(throughID);
    }
};

// Taking the ids from the pattern list itself is what guarantees that Find succeeds for a weapon
// made by this route.
template <class Kind, class List>
bool AddAll(const List& list) {
    for (const auto& pattern : list) Registry<WpObj_Base>::Add<Kind>(pattern.id);
    return true;
}

bool RegisterKinds() {
    AddAll<WpObj_Fan>(Fans());
    for (const BurstPattern& burst : Bursts()) {
        // These three are ordinary burst patterns that need the turning class. Choosing inside the
        // loop registers each burst id once, under one class or the other.
        if (burst.id == 10110702 || burst.id == 10120702 || burst.id == 10440502) {
            Registry<WpObj_Base>::Add<WpObj_TurningSpray>(burst.id);
        } else {
            Registry<WpObj_Base>::Add<WpObj_Burst>(burst.id);
        }
    }
    AddAll<WpObj_Scatter>(Scatters());
    Registry<WpObj_Base>::Add<WpObj_HideHand>({10110501, 10120501, 10240304, 10440403});
    Registry<WpObj_Base>::Add<WpObj_HandStaysHidden>(10640101);
    Registry<WpObj_Base>::Add<WpObj_10810301>({10810301, 10840301});
    Registry<WpObj_Base>::Add<WpObj_Kind>({10120801, 10140601});
    Registry<WpObj_Base>::Add<WpObj_SpellWeapon>({10020011, 10020012});
    Registry<WpObj_Base>::Add<WpObj_10210800>(10210800);
    Registry<WpObj_Base>::Add<WpObj_SprintBase>({10010101, 10111001, 10111101, 10310501, 10320501,
                                                 10410501, 10420501, 10510501, 10520501, 10610501,
                                                 10610502, 10620501});
    return true;
}

// Initialising this constant is what runs the registration, with no call from elsewhere.
// RegisterKinds returns a bool just so that it can serve as an initialiser.
[[maybe_unused]] const bool registered = RegisterKinds();

}  // namespace

// Does nothing without a living holder, an attack control and a target, so it can be called every
// frame, as the turning spray does. The height difference is dropped before the angle is taken,
// and a target above or below changes nothing.
void TurnHolderToTarget(const Ref<CEntityBase>& holder) {
    if (!holder || holder->GetIsDead() || !holder->AttackCtrl) return;
    if (const Ref<CEntityBase> target = holder->AttackTarget()) {
        const Vec3 v = target->Position() - holder->Position();
        holder->AttackCtrl->RotateHero(Utils::getAngle(Vec3{v.x, 0, v.z}));
    }
}

// The dash.

void WpObj_SprintBase::OnLoad() {
    // The update is subscribed for the whole time the weapon is loaded, but it returns at once
    // until a wind-up sets bStart.
    CGameUpdater::AddToUpdater({this, &WpObj_SprintBase::OnUpdate});
    ActionData().Act_FightStart.Set({this, &WpObj_SprintBase::OnAttackStartStart});
    ActionData().Act_FightStartEnd.Set({this, &WpObj_SprintBase::OnAttackStartEnd});
}

void WpObj_SprintBase::OnUnLoad() {
    CGameUpdater::RemoveFromUpdater({this, &WpObj_SprintBase::OnUpdate});
    ActionData().Act_FightStart.Clear();
    ActionData().Act_FightStartEnd.Clear();
}

// Fixes the whole path when the wind-up begins: the direction is the holder's facing at that
// moment, and turning later does not bend the dash. The move itself waits for delaytime.
void WpObj_SprintBase::OnAttackStartStart() {
    bStart = true;
    // A finished dash leaves this at 1. Without the reset, the next dash would begin with a
    // negative step and throw the holder backwards.
    percentbefore = 0;
    starttime = CGameUpdater::TimeAlive() + delaytime;
    const float yaw = HolderYaw(EntSelf) * kDegToRad;
    const Vec3 direction{std::sin(yaw), 0, std::cos(yaw)};
    startpos = EntSelf->Position();
    const Vec3 unit = direction.Length() > 1e-5f ? direction.Normalized() : Vec3{};
    endpos = startpos + unit * distance;
}

void WpObj_SprintBase::OnUpdate(float) {
    if (!bStart || !EntSelf) return;
    const float now = CGameUpdater::TimeAlive();
    if (now < starttime) return;
    // The clamp makes a late frame finish the path exactly and not overshoot it. It also yields
    // exactly 1 at the end, which the equality test below relies on.
    const float percent = std::clamp((now - starttime) / updatetime, 0.0f, 1.0f);
    const float percentchange = percent - percentbefore;
    percentbefore = percent;
    // The holder is moved by the share gained since the last frame, not set to a point on the
    // path. Going from 0.25 to 0.4 moves it 15% of the distance, and the shares add up to 1, so
    // other movement during the dash is kept.
    const Vec3 currentmove = (endpos - startpos) * percentchange;
    EntSelf->SetPositionBy(currentmove);
    OnUpdateMove(currentmove.Length());
    if (percent == 1) bStart = false;
}

// The wall split.

void WpObj_HitWallSeparate::OnAttack(const EventArgs&) {
    for (int i = 0; i < ParentBulletNum(); ++i) {
        ActionRoot().AddActionDelegate([this, i] { FireOne(i); });
        // Queued even when 0: the chain takes a frame for it, so the bullets come two apart.
        ActionRoot().AddActionWaitTime(ParentInterval());
    }
}

void WpObj_HitWallSeparate::FireOne(int i) {
    const int n = ParentBulletNum();
    // The fan is centred on the holder's facing. Three bullets over an offset of 60 give a unit of
    // 30 and turns of -30, 0 and 30; two give -30 and 30. A single bullet gets a unit of 0, which
    // avoids dividing by zero.
    mAngelUnit = n > 1 ? ParentOffset() / static_cast<float>(n - 1) : 0;
    const float rota = mAngelUnit * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
    const Ref<CBulletObjBase> bullet =
        BulletCreater().CreateBulletOneInternal(GetBulletStartOffset(), rota, i == 0);
    if (bullet) {
        bullet->DataMgr()._ActionData.ActHitWallAdd = {this, &WpObj_HitWallSeparate::OnHitWall};
    }
}

void WpObj_HitWallSeparate::OnHitWall(const Ref<Collider>&, const Ref<CBulletObjBase>& bullet) {
    // The split takes the bullet's position at the moment of impact as the centre for its
    // children.
    OnHitWallSeparate(bullet->Node()->Position());
    bullet->DataMgr()._ActionData.ActHitWallAdd = {};  // each bullet splits once
}

void WpObj_HitWallSeparate::OnHitWallSeparate(Vec3 pos) {
    for (int i = 0; i < BulletNum(); ++i) {
        // The children share the full circle evenly, turned by the offset: four with an offset of
        // 45 leave at 45, 135, 225 and 315. They get no target, and the wall handler is attached
        // in FireOne, not here.
        const float yaw = 360.0f / static_cast<float>(BulletNum()) * i + OffsetAngel();
        CBattleGame::CreateBullet(ChildBulletID(), pos, EntSelf, nullptr, yaw, i == 0);
    }
}

// The summon bullet.

void WpObj_CallBase::OnAttack(const EventArgs&) {
    const Ref<CBulletObjBase> bullet = BulletCreater().CreateBulletOneInternal(true);
    if (!bullet) return;
    // The creator has already given the bullet the weapon's target. It is taken away again because
    // this bullet is sent to the holder's call position instead.
    bullet->SetEntTarg(nullptr, 1);
    if (const Ref<BulletCallBase> call = bullet.As<BulletCallBase>())
        call->SetEndPos(EntSelf->CallEndPos());
}

// The redirect.

void WpObj_ChangeDir::OnInitialize() {
    const CDT_Fx_Fx& fx = CDTMgr::Instance().DT_Fx_Fx;
    mNormalPath = fx.GetFxPath(bulletFxNormalID);
    mSpeedPath = fx.GetFxPath(bulletFxSpeedID);
    mChangeStatePath = fx.GetFxPath(bulletFxChangeDirID);
    // Find reads a slash as a step down the hierarchy, so a path cannot serve as a node name. With
    // the slashes replaced, "a/b" is looked up as the single name "a_b".
    mFindSpeedStr = mSpeedPath;
    std::ranges::replace(mFindSpeedStr, '/', '_');
}

void WpObj_ChangeDir::OnAttack(const EventArgs&) {
    for (int i = 0; i < BulletNum(); ++i) {
        // An interval of 0 fires the whole group within this call; otherwise the chain spaces the
        // shots out.
        if (ParentInterval() != 0) {
            ActionRoot().AddActionDelegate([this, i] { AttackOnce(i); });
            ActionRoot().AddActionWaitTime(ParentInterval());
        } else {
            AttackOnce(i);
        }
    }
}

void WpObj_ChangeDir::AttackOnce(int idx) {
    // The first bullet is turned one unit to the left and the rest follow to the right: three over
    // an offset of 90 give -30, 0 and 30. Below two bullets the unit is 0.
    const float unit = BulletNum() >= 2 ? ParentOffset() / static_cast<float>(BulletNum()) : 0;
    mAngelUnit = unit;
    const Ref<CBulletObjBase> bullet = BulletCreater().CreateBulletOneInternal(
        GetBulletStartOffset(), unit * static_cast<float>(idx) - unit, idx == 0);
    if (!bullet) return;
    // A speed model left from the bullet's last life goes back first.
    if (!mFindSpeedStr.empty()) {
        if (const Ref<SceneObject> old = bullet->Node()->Find(mFindSpeedStr))
            CGameMgr::EffectCache(old);
    }
    // Each bullet gets its own interval record, so its turns are counted apart from those of the
    // others in the group.
    auto tick = std::make_shared<CBulletIntervalData>();
    tick->mEnable = true;
    tick->mCheckInterval = ChangeDirInterval();
    tick->mTickMaxTimes = MaxDirChangeTimes();
    tick->mAction = {this, &WpObj_ChangeDir::OnChangeDirTick};
    bullet->DataMgr().AddIntervalActionData(tick);
}

void WpObj_ChangeDir::OnChangeDirTick(const Ref<CBulletObjBase>& bullet) {
    // The target is looked up at each tick and not remembered from the shot, so the bullet follows
    // a change of target. Without one, the battle manager's own entity is used.
    Ref<CEntityBase> target = EntSelf ? EntSelf->AttackTarget() : nullptr;
    if (!target) target = CGameBattleMgr::Instance().EntSelf();
    if (!target) {
        logging::Error("[Wp ChangeDir] => entTarget == null");
        return;
    }
    if (!bullet) {
        logging::Error("[Wp ChangeDir] => bullet == null");
        return;
    }
    // The current model goes back to the pool before the speed model takes its place; otherwise
    // both would hang on the bullet.
    if (const Ref<SceneObject> model = bullet->GetModel()) CGameMgr::EffectCache(model);
    bullet->ChildMgr().InitializeModelByID(mSpeedPath);
    SoundManager::Instance().PlayUI(3100076);
    if (const Ref<SceneObject> effect = session_links::MapEffect(mChangeStatePath)) {
        effect->SetPosition(bullet->Node()->Position());
        // A pooled effect may still carry this component from an earlier use, so one is added only
        // when none is found.
        Ref<AutoRelease> release = effect->GetComponent<AutoRelease>();
        if (!release) release = effect->AddComponent<AutoRelease>();
        release->SetDespawnTime(2);
    }
    const Vec3 v = target->Position() - bullet->Node()->Position();
    bullet->SetDir(Utils::getAngle(Vec3{v.x, 0, v.z}));
    // The factor compounds over the ticks: at 1.5, three changes of direction make the bullet
    // 3.375 times as fast. RefreshDir follows once both the direction and the speed are set.
    bullet->MoveMgr()._Spd *= mSpeedFactor();
    bullet->RefreshDir();
}

// The hand effect.

void WpObj_10210800::OnLoad() {
    WpObj_Base::OnLoad();
    // A parent that is already set is kept; the right-hand weapon is just the fallback. This has
    // to come before CreateEffect, which attaches the effect to it.
    if (!effectparent && EntSelf->BodyObj && EntSelf->BodyObj->RightWeapon)
        effectparent = EntSelf->BodyObj->RightWeapon;
    if (UserEffect) CreateEffect();
    ActionData().Act_FightStartEnd += {this, &WpObj_10210800::AttackStartEnd};
}

void WpObj_10210800::CreateEffect() {
    // A weapon that names no hand effect shows none; the pool is not asked for a nameless one.
    if (AttackEffect.empty()) return;
    effect = CGameMgr::EffectGet(
        Format("Assets/DynamicAssets/Resource/PreWeaponNode/{0}.prefab", AttackEffect));
    if (!effect) return;
    effect->SetParent(effectparent, Keep::LocalPose);
    effect->SetLocalPosition({});
}

void WpObj_10210800::RemoveEffect() {
    // Clearing the reference after the return to the pool keeps a second call from handing the
    // same effect back twice.
    if (effect) CGameMgr::EffectCache(effect);
    effect = nullptr;
}

void WpObj_10210800::OnUnLoad() {
    WpObj_Base::OnUnLoad();
    RemoveEffect();
    ActionData().Act_FightStartEnd -= {this, &WpObj_10210800::AttackStartEnd};
}
