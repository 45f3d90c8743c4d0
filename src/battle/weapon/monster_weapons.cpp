// The weapons of the monsters and bosses of chapters 4 to 8 that fire patterns of their own:
// salvos on the action chain, fans in layers, shots aimed at allies or put on the target, skill
// animations that fire when they end, the map-edge gun and the sweeping gun, and the per-id values
// of the wall-split and redirect kinds. A monster's weapon is made again for each attack, so
// `OnLoad` is the start of a wind-up.

#include <algorithm>
#include <cmath>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/steering_bullets.h"
#include "battle/weapon/weapon_kinds.h"
#include "config/facades/character_tables.h"
#include "core/events/event_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "core/timing/timer_service.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kShotSound = 1300012;
constexpr int kSkill9500001 = 9500001;
constexpr int kSkill1100003 = 1100003;

using Ko::Util::Timer;

// Passing the bounds as floats picks the continuous draw, so `Rand(-10, 10)` can give a fraction.
// Calling `CGameMgr::Random` directly with whole numbers draws an integer whose upper bound is
// left out.
float Rand(float a, float b) {
    return CGameMgr::Random(a, b);
}

/// The yaws of a fan of `n` over `spread` degrees.
std::vector<float> Fan(int n, float spread) {
    std::vector<float> yaws;
    for (int i = 0; i < n; ++i) yaws.push_back(Utils::GetBulletAngle(i, n, spread));
    return yaws;
}

/// A ring of `n`, `step` whole degrees apart, the first at `first`.
std::vector<float> RingOf(int n, int step, float first = 0) {
    // The yaws are not wrapped at 360, so a `first` of 135 with three steps of 120 gives 135, 255
    // and 375. The ring closes evenly only when `n * step` is 360.
    std::vector<float> yaws;
    for (int i = 0; i < n; ++i) yaws.push_back(first + static_cast<float>(step * i));
    return yaws;
}

/// What one step of a timed burst fires, and how long the chain waits after it.
struct Salvo {
    // Fired in list order within one step; index 0 is the bullet the sound flags below refer to.
    std::vector<float> yaws;
    float wait = 0;
    // Takes precedence over `sound`: when this is true, the value of `sound` no longer matters.
    bool everySound = false;  // else only its first bullet sounds
    bool sound = true;        // whether its first bullet sounds
};

/// A weapon that queues its salvos on the action chain. `sound` plays at each salvo.
class WpObj_Salvos : public WpObj_Base {
protected:
    // Each salvo becomes two steps of the chain, a shot and a wait, so nothing is fired before
    // this returns. `sound` is played on top of the bullets' own sounds, and 0 leaves it out.
    // `offset` is the same for each bullet of the queue.
    void Queue(std::vector<Salvo> salvos, int sound = 0, Vec3 offset = {}) {
        for (Salvo& salvo : salvos) {
            // The salvo is captured by value because the step runs later, when the vector it came
            // from is gone.
            ActionRoot().AddActionDelegate([this, salvo, sound, offset] {
                if (sound != 0) SoundManager::Instance().PlayBulletCreate(sound);
                for (size_t i = 0; i < salvo.yaws.size(); ++i) {
                    BulletCreater().CreateBulletOneInternal(
                        offset, salvo.yaws[i], salvo.everySound || (salvo.sound && i == 0));
                }
            });
            // The wait follows its salvo, the last one included. Two salvos of 0.15 seconds
            // therefore fire at about 0 and 0.15, and the end hook runs at about 0.3.
            ActionRoot().AddActionWaitTime(salvo.wait);
        }
        // Queued after the loop, so an empty list still reaches the end hook.
        ActionRoot().AddActionDelegate([this] { OnSalvosEnd(); });
    }
    // Called as the last step of the chain. A subclass that builds its own chain instead of using
    // `Queue` has to add this step itself, as `WpObj_10640501` does.
    virtual void OnSalvosEnd() {}
};

// Two three-way fans about 0.15 seconds apart, the second drawn in from 60 to 45 degrees. The wait
// after the second only delays the end hook, which does nothing here.
class WpObj_10420301 final : public WpObj_Salvos {
protected:
    void OnAttack(const EventArgs&) override {
        Queue({{.yaws = Fan(3, 60), .wait = 0.15f}, {.yaws = Fan(3, 45), .wait = 0.15f}},
              kShotSound);
    }
};

// Draws one of two patterns at each attack: three slow pairs that leave the middle open, or two
// quick threes with a bullet straight ahead.
class WpObj_10440402 final : public WpObj_Salvos {
protected:
    void OnAttack(const EventArgs&) override {
        // The draw gives 0, 1 or 2, so the pairs come up two times in three. They fire at about 0,
        // 0.6 and 1.2 seconds, the threes at about 0 and 0.2.
        if (CGameMgr::Random(0, 3) < 2) {
            const Salvo pair{.yaws = {-10, 10}, .wait = 0.6f};
            Queue({pair, pair, pair}, kShotSound);
        } else {
            const Salvo three{.yaws = {-15, 0, 15}, .wait = 0.2f};
            Queue({three, three}, kShotSound);
        }
    }
};

/// Either a ring and two random rings a moment apart, or ten turning three-way salvos.
class WpObj_10440501 final : public WpObj_Salvos {
protected:
    // Bullet count and whole-degree step of each random ring. The steps close the circle except
    // for seven bullets: 7 times 51 is 357, so the gap between the last bullet and the first is 54
    // degrees instead of 51.
    static constexpr std::pair<int, int> kRings[] = {{3, 120}, {4, 90}, {5, 72},
                                                     {6, 60},  {7, 51}, {8, 45}};

    void OnAttack(const EventArgs&) override {
        // The draw runs from 0 to 4, so the rings come up two times in five and the turning salvos
        // three times in five.
        if (CGameMgr::Random(0, 5) < 2) {
            FireRing(12, 30);
            // The first ring has already gone out at once. This timer fires twice, at about 1.65
            // and 3.3 seconds, and runs apart from the action chain.
            Timer::Register(1.65f, 1.65f,
                            {this,
                             [this] {
                                 // Drawn inside the callback, so the two later rings can differ in
                                 // count. The upper bound is left out of the draw, which keeps the
                                 // index within the six entries.
                                 const auto [count, step] = kRings[CGameMgr::Random(0, 6)];
                                 FireRing(count, step);
                             }},
                            2);
            return;
        }
        std::vector<Salvo> salvos;
        // Salvo `k` fires at 15k, 15k + 120 and 15k + 240 degrees. After eight salvos the pattern
        // has turned by 120 and covers its first directions again, so the last two repeat the
        // directions of the first two. The bullets make the only sound, since `Queue` is given
        // none.
        for (int k = 0; k < 10; ++k)
            salvos.push_back({.yaws = RingOf(3, 120, 15.0f * k), .wait = 0.3f, .everySound = true});
        Queue(std::move(salvos));
    }

private:
    void FireRing(int count, int step) {
        // The timer calls this well after the attack began, when the holder may be gone.
        if (!EntSelf) return;
        const std::vector<float> yaws = RingOf(count, step);
        for (size_t i = 0; i < yaws.size(); ++i)
            BulletCreater().CreateBulletOneInternal({}, yaws[i], i == 0);
    }
};

/// Salvos of one bullet each, with the holder kept turned to its target until the last.
class WpObj_10640501 final : public WpObj_Salvos {
protected:
    // Turning starts with the wind-up, before the first bullet. The object and method pair names
    // the entry, so both removals below must pass the same pair.
    void OnLoad() override { CGameUpdater::AddToUpdater({this, &WpObj_10640501::Turn}); }
    // Covers a weapon that goes before its chain has run out; after a full chain the entry has
    // already been taken off by `OnSalvosEnd`.
    void OnUnLoad() override { CGameUpdater::RemoveFromUpdater({this, &WpObj_10640501::Turn}); }
    void OnSalvosEnd() override { CGameUpdater::RemoveFromUpdater({this, &WpObj_10640501::Turn}); }
    void OnAttack(const EventArgs&) override {
        // The last three digits of the holder's table id choose the burst: 100 to 199 gives three
        // bullets 0.4 seconds apart, 400 to 499 gives seven at 0.2, and the rest give six at 0.2.
        // An id ending in 150 therefore fires at about 0, 0.4 and 0.8. A holder without a table
        // row counts as 0 and fires six.
        const int kind = EntSelf->Data_table ? EntSelf->Data_table->iID % 1000 : 0;
        int count = 6;
        float wait = 0.2f;
        if (kind >= 100 && kind <= 199) {
            count = 3;
            wait = 0.4f;
        } else if (kind >= 400 && kind <= 499) {
            count = 7;
        }
        // The chain is built here and not by `Queue`, because each bullet is moved after it is
        // made and its yaw is drawn only at the moment it fires. `Queue` fixes the yaws beforehand
        // and does not hand back its bullets.
        for (int k = 0; k < count; ++k) {
            ActionRoot().AddActionDelegate([this, k] { FireOne(k == 0); });
            ActionRoot().AddActionWaitTime(wait);
        }
        // Runs after the last bullet's wait, so the holder goes on turning for that long after the
        // final shot.
        ActionRoot().AddActionDelegate([this] { OnSalvosEnd(); });
    }

private:
    void Turn(float) { TurnHolderToTarget(EntSelf); }
    // The bullet is made at the usual place and then moved to the first extra position of the
    // model's mask. If the model, the mask or that position is missing, the bullet stays where it
    // was made and still flies.
    void FireOne(bool sound) {
        const Ref<CBulletObjBase> bullet =
            BulletCreater().CreateBulletOneInternal({}, Rand(-10, 10), sound);
        if (!bullet) return;
        const Ref<SceneObject> model = EntSelf->Node()->Find("106105_01(Clone)");
        const Ref<ModelMask> mask = model ? model->GetComponentInChildren<ModelMask>() : nullptr;
        if (mask && !mask->maskPos_Extra.empty() && mask->maskPos_Extra.front())
            bullet->Node()->SetPosition(mask->maskPos_Extra.front()->Position());
    }
};

/// Holds a skill while loaded.
template <int Skill>
class WpObj_WithSkill : public WpObj_Base {
protected:
    // The skill sits on the holder, not on the weapon, so each add needs its removal. A subclass
    // that overrides one of this pair must override the other too.
    void OnLoad() override { EntSelf->AddSkill(Skill); }
    void OnUnLoad() override {
        // The holder may already be gone when the weapon is unloaded.
        if (EntSelf) EntSelf->RemoveSkill(Skill);
    }
};

using WpObj_10740301 = WpObj_WithSkill<kSkill9500001>;

/// One of three patterns, drawn when the weapon is made, each bullet a step of the chain.
class WpObj_10740302 final : public WpObj_10740301 {
public:
    // Yields 0, 1 or 2 and then stays fixed, so repeated calls to `OnAttack` on one weapon object
    // use the same pattern.
    WpObj_10740302() : pattern(CGameMgr::Random(0, 3)) {}

protected:
    void OnAttack(const EventArgs&) override {
        // Pattern 0 spreads five bullets over 60 degrees, pattern 1 packs five into 10, and
        // pattern 2 spreads six over 60.
        const std::vector<float> yaws = pattern == 0   ? Fan(5, 60)
                                        : pattern == 1 ? Fan(5, 10)
                                                       : Fan(6, 60);
        // Pattern 2 has no pause between its bullets, yet each is still a step of its own on the
        // chain and not part of one shared shot.
        const float wait = pattern == 2 ? 0 : 0.1f;
        for (size_t i = 0; i < yaws.size(); ++i) {
            // The yaw and the first-bullet flag are copied into the step, since the list and the
            // loop counter are gone by the time it runs. Only the first bullet sounds.
            ActionRoot().AddActionDelegate([this, yaw = yaws[i], first = i == 0] {
                BulletCreater().CreateBulletOneInternal({0, 0, 0.5f}, yaw, first);
            });
            ActionRoot().AddActionWaitTime(wait);
        }
    }

private:
    int pattern;
};

/// The standard volley, then five straight shots at random gaps.
class WpObj_10840203 final : public WpObj_Base {
protected:
    void OnAttack(const EventArgs&) override {
        // Called directly, so the volley goes out before any of the queued steps below.
        AtkMgr().OnAtkBase();
        for (int i = 0; i < 5; ++i) {
            ActionRoot().AddActionDelegate(
                [this] { BulletCreater().CreateBulletOneInternal(true); });
            // The gaps are drawn now, while queueing, and not as the shots fire. Four of them lie
            // between the five shots, so the first and last are 0.4 to 1.2 seconds apart; the
            // fifth only holds up whatever is queued next.
            ActionRoot().AddActionWaitTime(Rand(0.1f, 0.3f));
        }
    }
};

/// A ring of `Num` bullets, `360 / Num` whole degrees apart.
class WpObj_10510401 : public WpObj_Base {
protected:
    // Must be at least 1, because the ring's step is 360 divided by it.
    virtual int Num() const { return 6; }
    void OnAttack(const EventArgs&) override {
        // The division drops the remainder: 6 gives steps of 60 and 10 gives 36. An override that
        // does not divide 360 leaves a wider gap before the first bullet.
        const std::vector<float> yaws = RingOf(Num(), 360 / Num());
        for (size_t i = 0; i < yaws.size(); ++i)
            BulletCreater().CreateBulletOneInternal({}, yaws[i], i == 0);
    }
};

/// A ring of ten, with both attack clips half again as fast while loaded.
class WpObj_10540701 final : public WpObj_10510401 {
protected:
    int Num() const override { return 10; }
    // The speed is added to states of the holder's animation machine, which outlasts this weapon.
    // Without the equal subtraction on unload, each new weapon would leave the clips faster than
    // the one before.
    void OnLoad() override { AddSpeed(0.5f); }
    void OnUnLoad() override { AddSpeed(-0.5f); }

private:
    // Applies the same change to both clips and skips a state the machine lacks. A missing holder
    // or machine makes it do nothing, which matters on unload.
    void AddSpeed(float value) {
        if (!EntSelf || !EntSelf->AniFSMMachine) return;
        for (const std::string_view name : {AniFSMName::s_AttackPrev, AniFSMName::s_AttackEnd}) {
            if (const auto state = EntSelf->AniFSMMachine->GetState(name))
                state->SpeedExtraAddBy(value);
        }
    }
};

/// Three trackers about the feet, each aimed at the player's hero.
class WpObj_10540803 final : public WpObj_Base {
protected:
    void OnAttack(const EventArgs&) override {
        // The first bullet follows the foot mask's own yaw, so the ring turns with it; without a
        // body or a mask the ring starts at 0.
        const Ref<SceneObject> foot = EntSelf->BodyObj ? EntSelf->BodyObj->FootMask : nullptr;
        const float base = foot ? foot->LocalEulerAngles().y : 0;
        // The battle manager's `EntSelf` is the player's hero. The weapon's own `EntSelf`, used
        // two lines above, is the monster holding it.
        const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
        for (int i = 0; i < 3; ++i) {
            // With a base of 0 the yaws are 0, 120 and 240. Placed two units out, the bullets
            // start near (0, 2), (1.73, -1) and (-1.73, -1) in x and z, each facing away from the
            // centre.
            const float yaw = base + 120.0f * static_cast<float>(i);
            const Vec3 out{Ko::Util::KoMath::Sin(yaw) * 2, 0, Ko::Util::KoMath::Cos(yaw) * 2};
            const Ref<CBulletObjBase> bullet =
                BulletCreater().CreateBulletOneInternal(out, yaw, i == 0);
            if (bullet) bullet->SetEntTarg(hero, 1);
        }
    }
};

/// A fan of `NumBullets` inside `AngleOffset` degrees, leaving a gap at both edges.
class WpObj_10810401 : public WpObj_WithSkill<kSkill1100003> {
protected:
    virtual int NumBullets() const { return 4; }
    virtual float AngleOffset() const { return 120; }
    void OnAttack(const EventArgs&) override {
        const int n = NumBullets();
        // The spread is cut into `n + 1` parts and the bullets stand on the inner cuts. Four in
        // 120 degrees gives parts of 24 and yaws of -36, -12, 12 and 36, so none lies on the edge
        // at 60.
        for (int i = 0; i < n; ++i) {
            const float yaw =
                AngleOffset() / static_cast<float>(n + 1) * static_cast<float>(i + 1) -
                AngleOffset() / 2;
            BulletCreater().CreateBulletOneInternal({}, yaw, i == 0);
        }
    }
};

// Parts of 25 degrees give yaws of -50, -25, 0, 25 and 50, so unlike the base's four, one bullet
// goes straight ahead.
class WpObj_10840401 final : public WpObj_10810401 {
protected:
    int NumBullets() const override { return 5; }
    float AngleOffset() const override { return 150; }
};

// Parts of 37.5 degrees give yaws of -37.5, 0 and 37.5. Load and unload are both emptied, so this
// weapon neither gives its holder the base's skill nor takes away one it did not add.
class WpObj_10840502 final : public WpObj_10810401 {
protected:
    int NumBullets() const override { return 3; }
    float AngleOffset() const override { return 150; }
    void OnLoad() override {}
    void OnUnLoad() override {}
};

/// One homer for each other monster of its side near by, aimed at that monster.
class WpObj_10440301 final : public WpObj_Base {
protected:
    void OnAttack(const EventArgs&) override {
        // With no other monster in reach the loop makes nothing and the attack passes without a
        // bullet.
        const EntityList allies = CEntityManager::Current().GetRoundSelfEntities(EntSelf, 50, true);
        // Cleared only once a bullet has been asked for, so skipping the holder at the head of the
        // list does not use up the sound.
        bool first = true;
        for (const Ref<CEntityBase>& ally : allies) {
            if (!ally || ally == EntSelf) continue;
            const Ref<CBulletObjBase> bullet =
                BulletCreater().CreateBulletOneInternal({}, Rand(-45, 45), first);
            first = false;
            // Only a homer is given the ally as its target. A bullet of another kind keeps to the
            // yaw drawn for it, up to 45 degrees either side.
            if (bullet && bullet.As<BulletTargetOnlyHomer>()) bullet->SetEntTarg(ally, 1);
        }
    }
};

/// One strike put down where the target stands.
class WpObj_10440503 final : public WpObj_Base {
protected:
    void OnAttack(const EventArgs&) override {
        const Ref<SceneObject> node = BulletCreater().CreateBulletOne(0, 0, 0, true);
        if (!node) return;
        // The bullet is made at the default place and then moved. Without a target it stays where
        // it was made.
        if (EntTarget) node->SetPosition(EntTarget->Position());
        const Ref<CBulletObjBase> bullet = node->GetComponent<CBulletObjBase>();
        // This way of making a bullet leaves the attack data to the caller; a bullet without it
        // only shows and hits nobody.
        bullet->AttrSet(New<CBulletAtkData>(EntSelf, BulletID(), false));
        bullet->SetEntTarg(EntTarget, DataMgr().CurvSize);
    }
};

/// Layers of fans, each turned a little further and started a little later, with their bullets
/// placed out along their directions.
class WpObj_10610402 : public WpObj_Base {
protected:
    // These hooks shape the attack, and subclasses change the pattern through them alone.
    // `NumFans` has to be at least 1, since the angles between fans are divided by it.
    virtual int NumLayers() const { return 1; }
    virtual float LayerOffset() const { return 2.2f; }
    virtual float LayerInterval() const { return 1.5f; }
    virtual int NumFans() const { return 3; }
    virtual float FanAngle() const { return 45; }
    virtual int NumBullets() const { return 4; }
    virtual float PosOffsetDis() const { return 0.8f; }

    void OnAttack(const EventArgs&) override {
        // Shared by the callbacks of all layers, which outlive this call. The first bullet fired
        // by any layer clears it, so the whole attack sounds once and not once per layer.
        auto sound = std::make_shared<bool>(true);
        for (int i = 0; i < NumLayers(); ++i) {
            // Layer `i` waits `i` intervals, so four layers at 1.5 seconds come at about 0, 1.5, 3
            // and 4.5.
            Timer::Register(LayerInterval() * static_cast<float>(i),
                            {this, [this, i, sound] {
                                 // Tested when the layer is due, not when it is registered, since
                                 // the holder can die or the weapon's data can go during the wait.
                                 if (!EntSelf || EntSelf->GetIsDead() || !DataMgr().IsInit) return;
                                 FireLayer(i, *sound);
                             }});
        }
    }

private:
    void FireLayer(int layer, bool& sound) {
        const int fans = NumFans();
        // Half the angle between two fans for each layer. With three fans that is 60 degrees:
        // layer 0 is centred on 0, 120 and 240, and layer 1 on 60, 180 and 300, in the gaps
        // between them. The division is in whole degrees.
        const int turn = 360 / (2 * fans) * layer;
        // The bullets reach both edges of the fan, so there is one gap fewer than bullets. Four
        // bullets over 45 degrees stand 15 apart, at -22.5, -7.5, 7.5 and 22.5 from the centre. A
        // lone bullet takes a step of 0, which avoids dividing by zero.
        const float step = NumBullets() > 1 ? FanAngle() / static_cast<float>(NumBullets() - 1) : 0;
        for (int f = 0; f < fans; ++f) {
            const float centre = static_cast<float>(360 / fans * f + turn);
            for (int b = 0; b < NumBullets(); ++b) {
                const float yaw = centre - FanAngle() / 2 + step * static_cast<float>(b);
                // The distance from the holder at which this layer's bullets start: 0.8 for layer
                // 0, and with the default offset 3 for layer 1.
                const float reach = PosOffsetDis() + LayerOffset() * static_cast<float>(layer);
                const Vec3 at{Ko::Util::KoMath::Sin(yaw) * reach, 0,
                              Ko::Util::KoMath::Cos(yaw) * reach};
                BulletCreater().CreateBulletOneInternal(at, yaw, std::exchange(sound, false));
            }
        }
    }
};

// Takes the base's pattern unchanged: one layer of three fans of four.
class WpObj_10640401 final : public WpObj_10610402 {};

// Four layers of three fans of six, 72 bullets in all, 9 degrees apart within a fan. With no layer
// offset they all start 0.8 units out, and alternate layers fill each other's gaps.
class WpObj_10640402 final : public WpObj_10610402 {
protected:
    int NumLayers() const override { return 4; }
    float LayerOffset() const override { return 0; }
    int NumBullets() const override { return 6; }
};

/// Lights a beam at its muzzle through a slowed wind-up played as its skill, and fires once that
/// ends.
class WpObj_10610301 final : public WpObj_Base {
protected:
    static constexpr char kBeam[] = "106103_01_Jiguang";

    void OnLoad() override {
        AniFSMMachine_entity* fsm = EntSelf->AniFSMMachine.Get();
        if (fsm) {
            // The clip is swapped and slowed before the state is forced, so the wind-up plays at
            // the reduced speed from its start.
            fsm->ChangeAni(AniFSMName::s_Skill, "AttackPrev");
            SlowSkill(true);
            fsm->ForceState(AniFSMName::s_Skill);
        }
        ShowBeam(true);
        EntSelf->AddEvent(EntityEvent::SkillEnd, {this, &WpObj_10610301::OnSkillEnd});
    }
    void OnUnLoad() override {
        if (!EntSelf) return;
        EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10610301::OnSkillEnd});
        // Cut off before its steps ran (a stun, a new weapon): they were dropped with the chain,
        // and each lost half would slow the clip further until it stood still.
        SlowSkill(false);
        ShowBeam(false);
    }

private:
    // `slowed` remembers whether the reduction is in force, so a repeated call with the same value
    // changes nothing. That lets both the chain step and `OnUnLoad` give the speed back while it
    // is added only once. If the state is missing, the flag keeps its value.
    void SlowSkill(bool slow) {
        AniFSMMachine_entity* fsm = EntSelf ? EntSelf->AniFSMMachine.Get() : nullptr;
        const auto state = fsm ? fsm->GetState(AniFSMName::s_Skill) : nullptr;
        if (!state || slowed == slow) return;
        state->SpeedExtraAddBy(slow ? -0.5f : 0.5f);
        slowed = slow;
    }
    // The beam is a child of the left muzzle, found by name. A body without that node or child is
    // passed over.
    void ShowBeam(bool show) {
        const Ref<SceneObject> muzzle =
            EntSelf && EntSelf->BodyObj ? EntSelf->BodyObj->LeftBullet : nullptr;
        if (const Ref<SceneObject> beam = muzzle ? muzzle->Find(kBeam) : nullptr)
            beam->SetActive(show);
    }
    void OnSkillEnd(const EventArgs&) {
        // Fired at once on the event; the change of clip and the dimming of the beam follow on the
        // chain.
        BulletCreater().CreateBulletOneInternal(true);
        ActionRoot().AddActionDelegate([this] {
            AniFSMMachine_entity* fsm = EntSelf->AniFSMMachine.Get();
            if (!fsm) return;
            SlowSkill(false);
            fsm->ChangeAni(AniFSMName::s_SkillEnd, "AttackEnd");
            fsm->ForceState(AniFSMName::s_SkillEnd);
            fsm->ForceState(AniFSMName::s_Idle);
        });
        // Keeps the beam lit for half a second after the shot.
        ActionRoot().AddActionWaitTime(0.5f);
        ActionRoot().AddActionDelegate([this] { ShowBeam(false); });
    }

    bool slowed = false;  // the clip's half speed is still taken
};

/// Plays its second skill clip and, when it ends, puts out one bullet and becomes untargetable
/// until the weapon goes.
class WpObj_10640302 final : public WpObj_Base {
protected:
    void OnLoad() override {
        if (EntSelf->AniFSMMachine) EntSelf->AniFSMMachine->PlayAni("Skill2", 1, false);
        EntSelf->AddEvent(EntityEvent::SkillEnd, {this, &WpObj_10640302::OnSkillEnd});
    }
    void OnAttack(const EventArgs&) override {
        // No attack data: the bullet only shows, and hits nobody.
        BulletCreater().CreateBulletOne(0, 0, 0, true);
        // Stays off after the skill has ended; only `OnUnLoad` turns it back on, so a weapon that
        // is kept also keeps its holder untargetable.
        EntSelf->CanBeHatred = false;
    }
    void OnUnLoad() override {
        if (!EntSelf) return;
        EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10640302::OnSkillEnd});
        EntSelf->CanBeHatred = true;
    }

private:
    void OnSkillEnd(const EventArgs&) {
        // The end of the clip calls the attack directly, with empty arguments, which `OnAttack`
        // does not read.
        OnAttack({});
        // One bullet for one clip: a later `SkillEnd` under the same weapon must not fire again.
        // The removal in `OnUnLoad` covers a clip that never finished.
        EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10640302::OnSkillEnd});
    }
};

/// Shots from the map's edge: after the skill clip, warning lines grow from one or two random
/// edge points toward the target, and a moment later a bullet flies along each.
class WpObj_10740102 final : public WpObj_Base {
protected:
    static constexpr float mTotalPreTime = 1.5f;
    // Over the whole 1.5 seconds of warning a line grows to 75 units.
    static constexpr float mPreSpeed = 50;  // units a second
    static constexpr int kFireSound = 3100071;
    static constexpr char kLine[] =
        "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_10740102_RedLine.prefab";

    void OnInitialize() override {
        mapFringePos = CGameBattleMgr::Instance().MapMgr().GetFringePos(6, 12, 15);
    }
    void OnLoad() override {
        attackTime = 1;
        if (AniFSMMachine_entity* fsm = EntSelf->AniFSMMachine.Get()) {
            fsm->ChangeAni(AniFSMName::s_Skill, "Attack2");
            fsm->ForceState(AniFSMName::s_Skill);
        }
        EntSelf->AddEvent(EntityEvent::SkillEnd, {this, &WpObj_10740102::OnSkillEnd});
    }
    void OnUnLoad() override {
        // The lines come from the effect pool and are not children of the holder, so they must be
        // handed back here if the weapon goes in the middle of a round.
        RemoveLines();
        CGameUpdater::RemoveFromUpdater({this, &WpObj_10740102::GrowLines});
        if (EntSelf)
            EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10740102::OnSkillEnd});
    }

private:
    // What one shot keeps from its warning to its firing. Point and yaw are fixed when the line is
    // placed, so the bullet follows the line shown even if the target has moved since.
    struct EdgeShot {
        Vec3 point;
        float yaw = 0;
        Ref<CBulletWarningLineCtrl> line;
        Ref<SceneObject> object;
    };

    void OnSkillEnd(const EventArgs&) {
        EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10740102::OnSkillEnd});
        RemoveLines();
        // One round runs by its waits: lines at 0, bullets at about 1.6 seconds, lines removed at
        // about 4.6, and the round over at about 5.1. The extra 0.1 before firing shows the lines
        // at full length for a moment.
        for (int i = 0; i < attackTime; ++i) {
            ActionRoot().AddActionDelegate([this] { PlaceLines(); });
            ActionRoot().AddActionWaitTime(mTotalPreTime);
            ActionRoot().AddActionWaitTime(0.1f);
            ActionRoot().AddActionDelegate([this] { Fire(); });
            ActionRoot().AddActionWaitTime(3);
            ActionRoot().AddActionDelegate([this] {
                RemoveLines();
                CGameUpdater::RemoveFromUpdater({this, &WpObj_10740102::GrowLines});
            });
            ActionRoot().AddActionWaitTime(0.5f);
        }
        ActionRoot().AddActionDelegate([this] {
            RemoveLines();
            if (EntSelf)
                EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10740102::OnSkillEnd});
        });
    }

    void PlaceLines() {
        // Without edge points no shot is recorded, so `Fire` later makes no bullet.
        if (mapFringePos.empty()) return;
        // One or two, as the upper bound is left out. Each shot draws its point on its own, so two
        // can share a point.
        const int bulletCount = CGameMgr::Random(1, 3);
        const Ref<CEntityBase> target = EntSelf ? EntSelf->AttackTarget() : nullptr;
        for (int i = 0; i < bulletCount; ++i) {
            EdgeShot shot;
            shot.point = mapFringePos[static_cast<size_t>(
                CGameMgr::Random(0, static_cast<int>(mapFringePos.size())))];
            // The height difference is dropped, so the yaw is taken on the ground plane. Without a
            // target the yaw stays 0.
            if (target) {
                const Vec3 v = target->Position() - shot.point;
                shot.yaw = Utils::getAngle(Vec3{v.x, 0, v.z});
            }
            // If no line can be had, the shot is still recorded below and fires without its
            // warning.
            shot.object = CGameMgr::EffectGet(kLine);
            if (shot.object) {
                mPreTime = 0;
                shot.object->SetParent(CGameMgr::ObjNode().m_PoolParent());
                shot.object->SetLocalPosition(shot.point);
                shot.object->SetLocalScale({3, 1, 1});
                shot.object->SetLocalEulerAngles({0, shot.yaw, 0});
                shot.line = shot.object->GetComponentInChildren<CBulletWarningLineCtrl>();
                if (shot.line) shot.line->SetShowLine(true, 0);
            }
            shots.push_back(shot);
        }
        CGameUpdater::AddToUpdater({this, &WpObj_10740102::GrowLines});
    }

    void GrowLines(float delta) {
        // Held at 1.5 seconds, so a line is 25 units long after half a second and stays at 75
        // until it is removed.
        mPreTime = std::clamp(mPreTime + delta, 0.0f, mTotalPreTime);
        for (const EdgeShot& shot : shots) {
            if (shot.line) shot.line->SetShowLine(true, mPreTime * mPreSpeed);
        }
    }

    void Fire() {
        SoundManager::Instance().PlayUI(kFireSound);
        // The list is kept after firing, because the lines stay up until `RemoveLines` reads it
        // three seconds later.
        for (const EdgeShot& shot : shots)
            CBattleGame::CreateBullet(BulletID(), shot.point, EntSelf, EntTarget, shot.yaw, true);
    }

    void RemoveLines() {
        for (const EdgeShot& shot : shots) {
            // Shrunk to nothing before it goes back to the pool, so that the next user does not
            // get it at full length. The list is cleared at the end, so a second call finds
            // nothing to return twice.
            if (shot.line) shot.line->SetShowLine(true, 0);
            if (shot.object) CGameMgr::EffectCache(shot.object);
        }
        shots.clear();
    }

    std::vector<Vec3> mapFringePos;
    std::vector<EdgeShot> shots;
    int attackTime = 1;
    float mPreTime = 0;
};

/// A gun that sweeps its shots back and forth across the target for four seconds.
class WpObj_10740104 final : public WpObj_Base {
protected:
    static constexpr float _attackTime = 4;
    // The gap between two shots, and also the margin the chain leaves after the sweep before it
    // closes.
    static constexpr float _attackDelayTime = 0.15f;
    static constexpr float _attackAngle = 75;
    static constexpr float _intervalAngle = 20;
    static constexpr int kMuzzleEffect = 4000096;

    void OnLoad() override {
        CGameUpdater::AddToUpdater({this, &WpObj_10740104::TimerRotate});
        SetSkillClip("Attack4Prev");
        // Must stand before the early return below: a holder whose effect fails to load still has
        // to sweep.
        EntSelf->AddEvent(EntityEvent::SkillEnd, {this, &WpObj_10740104::OnSkillEnd});
        effect = EntSelf->PlayEffect(kMuzzleEffect);
        if (!effect) return;
        Ref<SceneObject> muzzle = EntSelf->BodyObj ? EntSelf->BodyObj->CenterWeapon : nullptr;
        if (!muzzle) muzzle = EntSelf->Node();  // a body without a gun node holds it itself
        GameCommonFuns::SetParentNormal(effect, muzzle);
        effect->SetLocalPosition({0.027f, 0, -0.076f});
        effect->SetLocalScale({1.2f, 1.2f, 1.2f});
        effect->SetLocalEulerAngles({0, -10, 0});
        // Kept dark through the wind-up; `OnSkillEnd` lights it when the sweep begins.
        effect->SetActive(false);
    }
    void OnUnLoad() override {
        StopUpdates();
        // Cut off before the sweep's end (a stun, a new weapon), the muzzle flash would stay lit
        // on the gun and out of its pool.
        ReturnEffect();
        if (EntSelf)
            EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10740104::OnSkillEnd});
    }

private:
    void SetSkillClip(std::string clip) {
        if (AniFSMMachine_entity* fsm = EntSelf->AniFSMMachine.Get()) {
            fsm->ChangeAni(AniFSMName::s_Skill, std::move(clip));
            fsm->ForceState(AniFSMName::s_Skill);
        }
    }
    void StopUpdates() {
        CGameUpdater::RemoveFromUpdater({this, &WpObj_10740104::TimerRotate});
        CGameUpdater::RemoveFromUpdater({this, &WpObj_10740104::TimerAttack});
    }
    void TimerRotate(float) { TurnHolderToTarget(EntSelf); }
    void OnSkillEnd(const EventArgs&) {
        // Taken off before the next clip is forced into the same skill state, so that the end of
        // that clip cannot start the sweep over.
        EntSelf->RemoveEvent(EntityEvent::SkillEnd, {this, &WpObj_10740104::OnSkillEnd});
        SetSkillClip("Attack4Attacking");
        if (effect) effect->SetActive(true);
        // The angle is stepped before each shot, so this start of -37.5 is not itself fired; the
        // first shot goes out at -17.5.
        _currentAngle = -_attackAngle / 2;
        direction = 1;
        const float now = CGameUpdater::TimeAlive();
        _attackStartTime = now;
        _attackEndTime = now + _attackTime;
        CGameUpdater::AddToUpdater({this, &WpObj_10740104::TimerAttack});
        // Lasts 0.15 seconds beyond `_attackEndTime`, so the shooting has stopped by itself before
        // `EndSweep` runs.
        ActionRoot().AddActionWaitTime(_attackDelayTime + _attackTime);
        ActionRoot().AddActionDelegate([this] { EndSweep(); });
    }
    void TimerAttack(float) {
        const float now = CGameUpdater::TimeAlive();
        // After the first shot `_attackStartTime` holds the time the next one is due. At most one
        // shot goes out per update.
        if (now >= _attackEndTime || now <= _attackStartTime) return;
        _currentAngle += _intervalAngle * direction;
        // The turn takes effect from the next shot, so the angle can pass the half width. The
        // shots run -17.5, 2.5, 22.5, 42.5, then back through 22.5, 2.5 and -17.5 to -37.5, where
        // the sweep turns again, repeating every eight shots.
        if (_currentAngle >= _attackAngle / 2) {
            direction = -1;
        } else if (_currentAngle <= -_attackAngle / 2) {
            direction = 1;
        }
        BulletCreater().CreateBulletOneInternal({}, _currentAngle, true);
        // Counted from this shot and not from a fixed beat, so a late frame pushes back the later
        // shots. At most 27 fit into the four seconds.
        _attackStartTime = now + _attackDelayTime;
    }
    void EndSweep() {
        SetSkillClip("Attack4End");
        ReturnEffect();
        // Also ends the turning, which has run since `OnLoad`; the holder keeps its facing during
        // the closing clip.
        StopUpdates();
    }
    // Clearing the reference makes the call from `OnUnLoad` do nothing after a finished sweep, so
    // the effect is not handed to the pool twice.
    void ReturnEffect() {
        if (!effect) return;
        effect->SetActive(false);
        CGameMgr::EffectCache(effect);
        effect = nullptr;
    }

    Ref<SceneObject> effect;
    float _currentAngle = 0;
    float direction = 1;
    float _attackStartTime = 0;
    float _attackEndTime = 0;
};

// The per-id values of the wall-split and redirect kinds.

struct WallSplitRow {
    // The key `Row` searches by. The fields after it carry defaults, so a table entry names only
    // the values that differ.
    int id;
    int parents = 3;
    float parentOffset = 60;
    float parentInterval = 0;
    Vec3 offset{};
};

constexpr WallSplitRow kWallSplits[] = {
    {.id = 10710401, .parents = 2, .parentOffset = 45, .offset = {0, -0.475f, 0.7f}},
    {.id = 10740401, .offset = {0, -0.65f, 0.8f}},
    {.id = 10740403,
     .parents = 8,
     .parentOffset = 360,
     .parentInterval = 0.1f,
     .offset = {0, 1, 0}},
};

// Feeds the wall-split kind its numbers from the table, so a new weapon of this kind needs a new
// row and no new class.
class WpObj_WallSplit final : public WpObj_HitWallSeparate {
protected:
    int ParentBulletNum() const override { return Row().parents; }
    float ParentOffset() const override { return Row().parentOffset; }
    float ParentInterval() const override { return Row().parentInterval; }
    float OffsetX() const override { return Row().offset.x; }
    float OffsetY() const override { return Row().offset.y; }
    float OffsetZ() const override { return Row().offset.z; }

private:
    const WallSplitRow& Row() const {
        // The result is used without a test for a missing row, so `BulletID()` must be one of the
        // table's ids. Registering the class from that same table keeps the two in step.
        return *std::ranges::find(kWallSplits, BulletID(), &WallSplitRow::id);
    }
};

struct RedirectRow {
    int id;
    int bullets = 1;
    float parentOffset = 0;
    Vec3 mStartOffset{};
};

constexpr RedirectRow kRedirects[] = {
    {.id = 10710501, .mStartOffset = {0, -0.3f, 0.3f}},
    {.id = 10740501, .mStartOffset = {0, -0.3f, 0.3f}},
    {.id = 10740502, .bullets = 3, .parentOffset = 60, .mStartOffset = {0, -0.3f, 0.3f}},
    {.id = 10740503, .bullets = 8, .parentOffset = 360, .mStartOffset = {0, -0.3f, 0}},
};

// The same arrangement as `WpObj_WallSplit`, for the redirect kind: each hook reads the row of the
// current bullet id.
class WpObj_Redirect final : public WpObj_ChangeDir {
protected:
    int BulletNum() const override { return Row().bullets; }
    float ParentOffset() const override { return Row().parentOffset; }
    Vec3 GetBulletStartOffset() const override { return Row().mStartOffset; }

private:
    const RedirectRow& Row() const {
        // Relies on the id being in `kRedirects`, just as the wall-split lookup relies on its own
        // table.
        return *std::ranges::find(kRedirects, BulletID(), &RedirectRow::id);
    }
};

bool RegisterWeapons() {
    using R = Registry<WpObj_Base>;
    R::Add<WpObj_10420301>(10420301);
    R::Add<WpObj_10440402>(10440402);
    R::Add<WpObj_10440501>(10440501);
    R::Add<WpObj_10640501>(10640501);
    R::Add<WpObj_10740301>(10740301);
    R::Add<WpObj_10740302>(10740302);
    R::Add<WpObj_10840203>(10840203);
    R::Add<WpObj_10510401>(10510401);
    R::Add<WpObj_10540701>(10540701);
    R::Add<WpObj_10540803>(10540803);
    R::Add<WpObj_10810401>(10810401);
    R::Add<WpObj_10840401>(10840401);
    R::Add<WpObj_10840502>(10840502);
    R::Add<WpObj_10440301>(10440301);
    R::Add<WpObj_10440503>(10440503);
    R::Add<WpObj_10610402>(10610402);
    R::Add<WpObj_10640401>(10640401);
    R::Add<WpObj_10640402>(10640402);
    R::Add<WpObj_10610301>(10610301);
    R::Add<WpObj_10640302>(10640302);
    R::Add<WpObj_10740102>(10740102);
    R::Add<WpObj_10740104>(10740104);
    // The ids come from the tables themselves, so adding a row also registers it. The tables are
    // `constexpr` and therefore ready when this runs during static initialization.
    for (const WallSplitRow& row : kWallSplits) R::Add<WpObj_WallSplit>(row.id);
    for (const RedirectRow& row : kRedirects) R::Add<WpObj_Redirect>(row.id);
    // These fire the standard volley and nothing else; they are listed so that each id of the
    // monsters' weapons is a class of its own.
    R::Add<WpObj_Base>({10510301, 10520301, 10810101, 10810501});
    // The value carries no result; it only lets the call initialize the constant below.
    return true;
}

// Initializing this constant is what runs the registration, with no call from elsewhere. Nothing
// reads it afterwards, hence the attribute.
[[maybe_unused]] const bool registered = RegisterWeapons();

}  // namespace
