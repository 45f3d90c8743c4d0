// The bosses' weapons that warn before they fire: a red line grows out from the body, then the
// shot comes, and some charge along the line in their follow-through or hand over to a second
// weapon. Also the plain straight shots and the long dash of the chapter 4 boss.

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/weapon_kinds.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/ray_cast_manager.h"
#include "core/timing/game_updater.h"
#include "core/timing/timer_service.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/scene_object.h"

namespace {

using Ko::Util::Timer;

constexpr char kLineTemplate[] =
    "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_{0}_RedLine.prefab";

Ref<SceneObject> BodyOf(const Ref<CEntityBase>& entity) {
    if (entity->BodyObj) return entity->BodyObj->Node();
    return entity->Child() ? entity->Child() : entity->Node();
}

/// The nearer wall ahead of the body's two edges, half a unit to either side; 40 with none.
float WallAhead(const Ref<CEntityBase>& entity) {
    const Ref<SceneObject> body = BodyOf(entity);
    const float yaw = entity->Child() ? entity->Child()->EulerAngles().y : 0;
    const Vec3 side{Ko::Util::KoMath::Sin(yaw + 90) * 0.5f, 0,
                    Ko::Util::KoMath::Cos(yaw + 90) * 0.5f};
    const Vec3 at = body->Position();
    return std::min(RayCastManager::CastMinDistance(at + side, yaw, false).distance,
                    RayCastManager::CastMinDistance(at - side, yaw, false).distance);
}

/// Puts the warning line of template `n` on the body, shown at length 0.
Ref<CBulletWarningLineCtrl> MakeLine(const Ref<CEntityBase>& entity, int n, Vec3 at = {}) {
    const Ptr<SceneObject> asset =
        ResourceManager::LoadAsset<SceneObject>(Format(kLineTemplate, n));
    if (!asset) return nullptr;
    const Ref<SceneObject> line = asset->Instantiate();
    GameCommonFuns::SetParentNormal(line, BodyOf(entity));
    line->SetLocalPosition(at);
    const Ref<CBulletWarningLineCtrl> ctrl = line->GetComponentInChildren<CBulletWarningLineCtrl>();
    if (ctrl) ctrl->SetShowLine(true, 0);
    return ctrl;
}

void DestroyLine(Ref<CBulletWarningLineCtrl>& line) {
    if (line) line->Node()->Destroy();
    line = nullptr;
}

/// Takes an effect from the pool and hangs it under `parent` at its origin.
Ref<SceneObject> HangEffect(const std::string& path, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> effect = CGameMgr::EffectGet(path);
    if (!effect) return nullptr;
    effect->SetParent(parent, Keep::LocalPose);
    effect->SetLocalPosition({});
    effect->SetLocalRotation({});
    return effect;
}

void ReturnEffect(Ref<SceneObject>& effect) {
    if (effect) CGameMgr::EffectCache(effect);
    effect = nullptr;
}

/// One straight shot with sound, and nothing else.
class WpObj_StraightShot final : public WpObj_Base {
protected:
    void OnAttack(const EventArgs&) override { BulletCreater().CreateBulletOneInternal(true); }
};

/// Grows a line to the nearest wall ahead, fires 0.1 s after the attack point, and charges along
/// the line during its follow-through.
class WpObj_10440101 : public WpObj_10210800 {
protected:
    static constexpr float alltime = 0.5f;
    static constexpr float delaytime = 0.3f;
    static constexpr float updatetime = 0.6f;

    /// How far the charge goes: the line's length.
    virtual float ChargeLength() const { return mindis; }

    void OnLoad() override {
        UserEffect = false;
        if (AttackEffect.empty())
            AttackEffect = "Assets/DynamicAssets/effect/boss/104/104401_EF_01_XL.prefab";
        line = MakeLine(EntSelf, 10440101);
        time = 0;
        mindis = WallAhead(EntSelf);
        CGameUpdater::AddToUpdater({this, &WpObj_10440101::OnUpdate});
        ActionData().Act_FightEndStart.Set({this, &WpObj_10440101::OnAttackEndStart});
        ActionData().Act_FightEndEnd.Set({this, &WpObj_10440101::OnAttackEndEnd});
        effect = HangEffect(AttackEffect, BodyOf(EntSelf));
        WpObj_10210800::OnLoad();
    }
    void OnAttack(const EventArgs&) override {
        DestroyLine(line);
        Timer::Register(0.1f, {this, [this] {
                                   DestroyLine(line);
                                   if (EntSelf) AtkMgr().OnAtkBase();
                               }});
    }
    void OnUnLoad() override {
        DestroyLine(line);
        CGameUpdater::RemoveFromUpdater({this, &WpObj_10440101::OnUpdate});
        WpObj_10210800::OnUnLoad();
    }

private:
    void OnUpdate(float delta) {
        time = std::clamp(time + delta, 0.0f, alltime);
        if (line) line->SetShowLine(true, mindis * time / alltime);
        const float now = CGameUpdater::TimeAlive();
        if (!bStart || now < starttime || !EntSelf) return;
        const float p = std::clamp((now - starttime) / updatetime, 0.0f, 1.0f);
        EntSelf->SetPositionBy((endpos - startpos) * (p - before));
        before = p;
        if (p >= 1) bStart = false;
    }
    void OnAttackEndStart() {
        bStart = true;
        before = 0;
        starttime = CGameUpdater::TimeAlive() + delaytime;
        startpos = EntSelf->Position();
        const Ref<SceneObject> model = EntSelf->Child() ? EntSelf->Child() : EntSelf->Node();
        endpos = startpos + model->Forward() * ChargeLength();
        ReturnEffect(effect);
        Timer::Register(0.1f, {this, [this] {
                                   if (!EntSelf || !EntSelf->BodyObj) return;
                                   ReturnEffect(effect_sprint);
                                   effect_sprint = HangEffect(
                                       "Assets/DynamicAssets/effect/boss/104/104401_EF_01.prefab",
                                       EntSelf->BodyObj->LeftWeapon);
                               }});
    }
    void OnAttackEndEnd() {
        bStart = false;
        ReturnEffect(effect_sprint);
    }

    Ref<CBulletWarningLineCtrl> line;
    Ref<SceneObject> effect_sprint;
    float time = 0;
    bool bStart = false;
    float starttime = 0;
    float before = 0;  // the share of the charge already moved
    Vec3 startpos;
    Vec3 endpos;

protected:
    float mindis = RayCastManager::kReach;
};

/// The same, with a charge of fixed length.
class WpObj_10610201 final : public WpObj_10440101 {
protected:
    static constexpr float distance = 10;

    float ChargeLength() const override { return distance; }
    void OnLoad() override {
        AttackEffect = "effect/boss/104/104401_EF_01_XL";
        WpObj_10440101::OnLoad();
    }
};

/// A slowed wind-up with a glow on the body, then the standard volley and a glow in the hand
/// through the follow-through.
class WpObj_10440201 final : public WpObj_10210800 {
protected:
    void OnLoad() override {
        UserEffect = false;
        SpeedWindUp(-0.5f);
        effect = HangEffect("effect/boss/104/104402_EF_01XL", BodyOf(EntSelf));
        ActionData().Act_FightEndStart.Set(
            {this, [this] {
                 Timer::Register(0.1f, {this, [this] { ShowHandGlow(); }});
             }});
        ActionData().Act_FightEndEnd.Set({this, [this] { ReturnEffect(glow); }});
        WpObj_10210800::OnLoad();
    }
    void OnUnLoad() override {
        SpeedWindUp(0.5f);
        ReturnEffect(glow);
        WpObj_10210800::OnUnLoad();
    }

private:
    void SpeedWindUp(float value) {
        if (!EntSelf || !EntSelf->AniFSMMachine) return;
        if (const auto state = EntSelf->AniFSMMachine->GetState(AniFSMName::s_AttackPrev))
            state->SpeedExtraAddBy(value);
    }
    void ShowHandGlow() {
        if (!EntSelf || !EntSelf->BodyObj) return;
        ReturnEffect(glow);
        glow = HangEffect("Assets/DynamicAssets/effect/boss/104/104402_EF_01.prefab",
                          EntSelf->BodyObj->LeftWeapon);
    }

    Ref<SceneObject> glow;
};

/// A line that grows for a while, then one straight shot; some hand over to a second weapon.
struct GrowingLineRow {
    int id;
    int line;          // the number of its template
    float growTime;    // seconds
    float maxLength;   // 0: to the nearest wall ahead
    Vec3 at;           // on the body
    bool nextFrame;    // the shot waits for the next tween update
    int followUp = 0;  // the weapon it becomes 1.4 s after the shot
};

constexpr GrowingLineRow kGrowingLines[] = {
    {.id = 10440103, .line = 10440103, .growTime = 1, .maxLength = 0, .nextFrame = false},
    {.id = 10640103, .line = 10640103, .growTime = 1, .maxLength = 0, .nextFrame = true},
    {.id = 10810201,
     .line = 10210801,
     .growTime = 0.5f,
     .maxLength = 8,
     .at = {-0.1f, 1, 0.8f},
     .nextFrame = true,
     .followUp = 10810202},
    {.id = 10840201,
     .line = 10840501,
     .growTime = 0.5f,
     .maxLength = 11.5f,
     .at = {-0.1f, 1, 0.8f},
     .nextFrame = true,
     .followUp = 10840202},
};

class WpObj_GrowingLine final : public WpObj_10210800 {
protected:
    void OnLoad() override {
        UserEffect = false;
        const GrowingLineRow& row = Row();
        line = MakeLine(EntSelf, row.line, row.at);
        time = 0;
        maxLenght = row.maxLength > 0 ? row.maxLength : WallAhead(EntSelf);
        CGameUpdater::AddToUpdater({this, &WpObj_GrowingLine::OnUpdate});
        WpObj_10210800::OnLoad();
    }
    void OnAttack(const EventArgs&) override {
        const GrowingLineRow& row = Row();
        if (!row.nextFrame) {
            Shoot();
        } else {
            SeqPool().Get().Interval(0).Call({this, [this] { Shoot(); }});  // the next tweens' turn
        }
        if (row.followUp != 0) {
            Timer::Register(1.4f, {this, [this, next = row.followUp] {
                                       if (EntSelf && !EntSelf->GetIsDead())
                                           EntSelf->ChangeWeapon(next);
                                   }});
        }
    }
    void OnUnLoad() override {
        DestroyLine(line);
        CGameUpdater::RemoveFromUpdater({this, &WpObj_GrowingLine::OnUpdate});
        WpObj_10210800::OnUnLoad();
    }

private:
    const GrowingLineRow& Row() const {
        return *std::ranges::find(kGrowingLines, BulletID(), &GrowingLineRow::id);
    }
    void OnUpdate(float delta) {
        const float all = Row().growTime;
        time = std::clamp(time + delta, 0.0f, all);
        if (line) line->SetShowLine(true, maxLenght * time / all);
    }
    void Shoot() {
        DestroyLine(line);
        if (EntSelf) BulletCreater().CreateBulletOneInternal(true);
    }

    Ref<CBulletWarningLineCtrl> line;
    float time = 0;
    float maxLenght = 0;
};

/// The warning lines of the first chapters' monsters: a red line from the body or the left hand,
/// grown to the wall or to a length, or shown at a fixed length, until the shot.
struct WarningLineRow {
    int id;
    int line;                // the number of its template
    float maxLength = 0;     // 0: to the nearer wall ahead of the body's two edges
    bool fixed = false;      // shown at `maxLength` from load, without growing
    bool leftHand = false;   // hangs on the left weapon node, else on the body
    bool handEffect = true;  // the hand effect of the base, whose name is empty
    bool oneShot = false;    // one shot at the next tween update, else the standard volley
};

constexpr WarningLineRow kWarningLines[] = {
    {.id = 10210601, .line = 102106},
    {.id = 10240302, .line = 10240302, .leftHand = true, .handEffect = false},
    {.id = 10210801,
     .line = 10210801,
     .maxLength = 8,
     .leftHand = true,
     .handEffect = false,
     .oneShot = true},
    {.id = 10220801,
     .line = 10210801,
     .maxLength = 8,
     .leftHand = true,
     .handEffect = false,
     .oneShot = true},
    {.id = 10211001, .line = 10211001, .maxLength = 7.5f, .fixed = true},
    {.id = 10230101, .line = 10211001, .maxLength = 7.5f, .fixed = true},
};

class WpObj_WarningLine final : public WpObj_10210800 {
protected:
    static constexpr float alltime = 0.5f;  // seconds to grow

    void OnLoad() override {
        const WarningLineRow& row = Row();
        UserEffect = row.handEffect;
        const Ptr<SceneObject> asset =
            ResourceManager::LoadAsset<SceneObject>(Format(kLineTemplate, row.line));
        Ref<SceneObject> parent =
            row.leftHand && EntSelf->BodyObj ? EntSelf->BodyObj->LeftWeapon : nullptr;
        if (!parent) parent = BodyOf(EntSelf);  // a body without hands holds it itself
        if (asset && parent) {
            redline = asset->Instantiate();
            GameCommonFuns::SetParentNormal(redline, parent);
            ctrl = redline->GetComponentInChildren<CBulletWarningLineCtrl>();
        }
        time = 0;
        mindis = row.fixed || row.maxLength > 0 ? row.maxLength : WallAhead(EntSelf);
        if (ctrl) ctrl->SetShowLine(true, row.fixed ? mindis : 0);
        if (!row.fixed) CGameUpdater::AddToUpdater({this, &WpObj_WarningLine::OnUpdate});
        WpObj_10210800::OnLoad();
    }
    void OnAttack(const EventArgs& args) override {
        if (!Row().oneShot) {
            DestroyLine();
            WpObj_10210800::OnAttack(args);
            return;
        }
        SeqPool().Get().Interval(0).Call({this, [this] {
                                              DestroyLine();
                                              BulletCreater().CreateBulletOneInternal(true);
                                          }});
    }
    void OnUnLoad() override {
        DestroyLine();
        CGameUpdater::RemoveFromUpdater({this, &WpObj_WarningLine::OnUpdate});
        WpObj_10210800::OnUnLoad();
    }

private:
    const WarningLineRow& Row() const {
        return *std::ranges::find(kWarningLines, BulletID(), &WarningLineRow::id);
    }
    void OnUpdate(float delta) {
        time = std::clamp(time + delta, 0.0f, alltime);
        if (ctrl) ctrl->SetShowLine(true, mindis * time / alltime);
    }
    void DestroyLine() {
        if (redline) redline->Destroy();
        redline = nullptr;
        ctrl = nullptr;
    }

    Ref<SceneObject> redline;
    Ref<CBulletWarningLineCtrl> ctrl;
    float time = 0;    // since load, the growth clock
    float mindis = 0;  // the length it grows to
};

/// Three warning lines at -45, 0 and 45 grow to the walls until the shot, a fan along them.
class WpObj_ThreeLines final : public WpObj_10210800 {
protected:
    static constexpr int percount = 3;

    void OnLoad() override {
        ctrl->Init(EntSelf, percount, Angles(), Format(kLineTemplate, 102106));
        WpObj_10210800::OnLoad();
    }
    void OnAttack(const EventArgs&) override {
        ctrl->Dispose();
        const std::vector<float> angles = Angles();
        for (int i = 0; i < percount; ++i)
            BulletCreater().CreateBulletOneInternal({}, angles[static_cast<size_t>(i)], i == 0);
    }
    void OnUnLoad() override {
        ctrl->Dispose();
        WpObj_10210800::OnUnLoad();
    }

private:
    /// As the framework spreads a fan: total / (n - 1) * i - total / 2, over 90 degrees.
    static std::vector<float> Angles() {
        std::vector<float> angles;
        for (int i = 0; i < percount; ++i)
            angles.push_back(90.0f / (percount - 1) * static_cast<float>(i) - 45);
        return angles;
    }

    Ptr<CBulletWarningLineCtrls> ctrl = New<CBulletWarningLineCtrls>();
};

/// The second weapon of a line boss: a shot as soon as it is loaded, then the standard volley.
class WpObj_FollowUp final : public WpObj_Base {
protected:
    void OnLoad() override { BulletCreater().CreateBulletOneInternal(BulletID() == 10840202); }
};

/// Dashes six units along the facing over the first 0.4 s of the wind-up.
class WpObj_10440202 final : public WpObj_SprintBase {
public:
    WpObj_10440202() {
        distance = 6;
        delaytime = 0;
        updatetime = 0.4f;
    }
};

bool RegisterWeapons() {
    using R = Registry<WpObj_Base>;
    R::Add<WpObj_StraightShot>(10610101);
    R::Add<WpObj_10440101>(10440101);
    R::Add<WpObj_10610201>(10610201);
    R::Add<WpObj_10440201>(10440201);
    for (const GrowingLineRow& row : kGrowingLines) R::Add<WpObj_GrowingLine>(row.id);
    R::Add<WpObj_FollowUp>({10810202, 10840202});
    R::Add<WpObj_10440202>(10440202);
    for (const WarningLineRow& row : kWarningLines) R::Add<WpObj_WarningLine>(row.id);
    R::Add<WpObj_ThreeLines>({10220601, 10240201});
    return true;
}

[[maybe_unused]] const bool registered = RegisterWeapons();

}  // namespace
