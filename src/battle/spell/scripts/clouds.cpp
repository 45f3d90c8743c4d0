/*
 * Runs the clouds left by kills, from the death of a monster to the return of the effect to its
 * pool. CPassiveSpellMakeCloud hears of the death, takes an effect, places it, initializes it and
 * keeps it in a list. The base class times the cloud's life while its subclass poisons, strikes or
 * carries a beam. When the time is up, the cloud only calls back, and the script disposes of it
 * and drops it from the list. Moving to the next room or unloading the script disposes of all that
 * are left.
 */
#include "battle/spell/scripts/clouds.h"

#include <algorithm>

#include "base/log.h"
#include "base/registry.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/room_info.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"
#include "battle/ui/beams/life_line_panels.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/hero_bullets.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(SpellPassiveBase);
REGISTER_COMPONENT(SpellPassive2);
REGISTER_COMPONENT(SpellPassive3);
REGISTER_COMPONENT(SpellPassive4);

namespace {

/// Argument `index` of the skill's row. A short or unreadable row is reported under the cloud's
/// own name and reads 0, so that the cloud still starts and ends instead of staying out of its
/// pool for good.
float Arg(const SpellPassiveBase& cloud, const std::vector<std::string>& args, size_t index) {
    // typeid on a reference to a polymorphic object gives the actual subclass, so the error names
    // the right kind of cloud.
    return script_args::Float(RuntimeClassName(typeid(cloud)), args, index);
}

}  // namespace

// The owner is set before OnInitialize because SpellPassive4 fires its beam from there, and the
// timer starts after it because the subclass is what sets `time`.
void SpellPassiveBase::Initialize(const Ref<CEntityBase>& entity,
                                  const std::vector<std::string>& args) {
    m_Entity = entity;
    OnInitialize(args);
    // Only reported: the timer still starts, so such a cloud ends right away rather than never.
    if (time == 0) logging::Error("Init {} time is 0", RuntimeClassName(typeid(*this)));
    // Clouds are pooled and may be initialized again, so a timer from an earlier life is ended
    // first.
    seq.Kill();
    // The callback is looked up when the timer fires, so it may be set after Initialize. The cloud
    // does not dispose of itself here; without a callback it would stay.
    seq = tween::Delay(time, {this, [this] {
                                  if (mCallback) mCallback(Ref<SpellPassiveBase>(this));
                              }});
}

// The timers are stopped before the object goes back, so that none of them fires for a cloud that
// is in the pool or already serves another kill.
void SpellPassiveBase::Dispose() {
    seq.Kill();
    seq = {};
    OnDispose();
    CGameMgr::EffectCache(Node());
}

void SpellPassive2::OnAwake() {
    mCloud = Node()->Find("child/cloud");
}

void SpellPassive2::OnInitialize(const std::vector<std::string>& args) {
    time = Arg(*this, args, 0);
}

// Acts on entering only: an enemy that stays inside is not sent the buff again until it leaves and
// comes back.
void SpellPassive2::OnTriggerEnter(const Ref<Collider>& other) {
    if (!other || other->Node()->Layer() != CLayerMgr::Player) return;
    const Ref<CEntityBase> entity = other->Node()->GetComponent<CEntityBase>();
    if (entity && !CBattleGame::IsSameTeam(m_Entity, entity))
        CBattleGame::SendBuff(entity, m_Entity, kPoison);
}

void SpellPassive3::OnAwake() {
    mCloud = Node()->Find("child/cloud");
}

// The row is life, interval, ratio, range: "10", "2", "0.5", "6" lives 10 seconds and strikes
// every 2 for half the owner's attack, within 6 units.
void SpellPassive3::OnInitialize(const std::vector<std::string>& args) {
    time = Arg(*this, args, 0);
    const float interval = Arg(*this, args, 1);
    hitratio = Arg(*this, args, 2);
    range = Arg(*this, args, 3);
    // Ends the strikes of an earlier life before starting new ones, or a reused cloud could strike
    // on two timers.
    seqcloud.Kill();
    seqcloud = tween::Every(interval, {this, &SpellPassive3::Strike});
}

void SpellPassive3::Strike() {
    if (!m_Entity) return;
    const Ref<CEntityBase> target = CEntityManager::Current().GetNearEntity(m_Entity, range, false);
    if (!target) return;
    const auto attack = static_cast<float>(m_Entity->DataEntity->GetAttackBase());
    // The cast drops the fraction: a ratio of 0.5 and an attack of 101 give 50.5 and take 50. The
    // hit is sent before the effect is fetched, so a missing effect doesn't cancel the damage.
    CBattleGame::SendHit_Skill(target, -static_cast<int64_t>(hitratio * attack));
    line = CGameMgr::EffectGet(kLine);
    if (!line) return;
    if (const Ref<Lighting_Panel> lightning = line->GetComponent<Lighting_Panel>())
        lightning->Init(mCloud ? mCloud : Node(), target);
}

void SpellPassive4::OnAwake() {
    child = Node()->Find("child");
}

// The range comes before the ratio here, the other way round from SpellPassive3.
void SpellPassive4::OnInitialize(const std::vector<std::string>& args) {
    time = Arg(*this, args, 0);
    range = Arg(*this, args, 1);
    hitratio = Arg(*this, args, 2);
    const Vec3 at = child ? child->Position() : Node()->Position();
    // The beam is placed once, at the child's position at this moment, so the cloud must already
    // stand where it belongs.
    bullet = CBulletCreater::GenerateBullet(m_Entity, kBeam, at, 0);
    if (const Ref<Bullet10020010> beam = bullet.As<Bullet10020010>())
        beam->InitData(range, hitratio);
}

// The beam is a bullet of its own and would outlast the cloud. Clearing the reference keeps a
// second call from disposing of it twice.
void SpellPassive4::OnDispose() {
    if (bullet) bullet->Dispose();
    bullet = nullptr;
}

namespace {

constexpr char kMonsterDead[] = "20";

/// A cloud where each of the owner's victims fell. All go at the next room.
class CPassiveSpellMakeCloud final : public CPassiveSpell {
protected:
    void OnLoad() override {
        if (!m_Entity) return;
        m_Entity->AddEvent(kMonsterDead, {this, &CPassiveSpellMakeCloud::DeadAction});
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellMakeCloud::OnGotoNextRoom};
    }
    void OnUnLoad() override {
        if (m_Entity)
            m_Entity->RemoveEvent(kMonsterDead, {this, &CPassiveSpellMakeCloud::DeadAction});
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellMakeCloud::OnGotoNextRoom};
        DisposeAll();
    }

private:
    void DeadAction(const EventArgs& args) {
        if (args.Count() < 1) return;
        // Only a monster's fall leaves a cloud.
        const Ref<CEntityMonster> dead = args.GetRef<CEntityBase>(0).As<CEntityMonster>();
        if (!dead) return;
        // The script's file name picks the asset, and the component on that asset decides which
        // kind of cloud appears.
        const Ref<SceneObject> object =
            CGameMgr::EffectGet("Assets/DynamicAssets/Resource/CreateSkill/" + FileName() + ".tpl");
        const Ref<SpellPassiveBase> cloud =
            object ? object->GetComponent<SpellPassiveBase>() : nullptr;
        if (!cloud) return;
        // Has to come before Initialize, since SpellPassive4 reads its position there to place the
        // beam.
        object->SetPosition(dead->Position());
        cloud->Initialize(m_Entity, SkillArgs());
        cloud->SetTimeCallback({this, &CPassiveSpellMakeCloud::CloudTimeOver});
        mClouds.push_back(cloud);
    }
    void CloudTimeOver(const Ref<SpellPassiveBase>& cloud) {
        cloud->Dispose();
        std::erase(mClouds, cloud);
    }
    void OnGotoNextRoom(const CRoomInfo&) { DisposeAll(); }
    // The list is emptied before the first cloud is disposed of, so the loop walks a separate copy
    // and nothing that happens meanwhile can change it.
    void DisposeAll() {
        for (const Ref<SpellPassiveBase>& cloud : std::exchange(mClouds, {}))
            if (cloud) cloud->Dispose();
    }

    std::vector<Ref<SpellPassiveBase>> mClouds;  // in order of making
};

// Registers the script at static initialization under the name that skills use.
[[maybe_unused]] const bool registered =
    Registry<CPassiveSpell, std::string>::Add<CPassiveSpellMakeCloud>("MakeCloud");

}  // namespace
