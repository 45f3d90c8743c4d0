/*
 * Counts a mark down, fires its callback once, then detaches it from its entity and returns it to
 * the effect pool. The owner sets the callback, entity, factor and range, and starts the countdown
 * with SetDelayTrigTime. The pull and its effect run only when called for, and the effect outlives
 * the mark through its own delayed return.
 */
#include "battle/spell/drag_mark.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"

#include "battle/entity/entity_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(DragMarkComp);

void DragMarkComp::OnCreated() {
    mDragFxBean = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(kDragEffect);
}

void DragMarkComp::OnDisabled() {
    // A disabled mark may be used again from the pool, so neither the countdown nor the callback
    // may carry over.
    mStart = false;
    mTrigCb = nullptr;
}

void DragMarkComp::SetDelayTrigTime(float seconds) {
    mDelayTrigTime = seconds;
    mStart = true;
}

void DragMarkComp::OnFrame() {
    if (!mStart) return;
    mDelayTrigTime -= CGameUpdater::DeltaTime();
    if (mDelayTrigTime > 0) return;
    mStart = false;
    // The callback comes before the entity is let go, so that GetEntity and DragEntities still see
    // it. Caching the node comes last, because disabling it clears the callback.
    if (mTrigCb) mTrigCb(Ref<DragMarkComp>(this));
    if (mEnt) mEnt->mDragMark = nullptr;
    mEnt = nullptr;
    CGameMgr::EffectCache(Node());
}

void DragMarkComp::LeaveEntity(const Ref<CEntityBase>&) {
    Node()->SetParent(CGameMgr::ObjNode().m_PoolMapParent());
    mEnt = nullptr;
}

void DragMarkComp::DragEntities(const std::vector<Ref<CEntityBase>>& entities) {
    const bool onEntity = mEnt && !mEnt->GetIsDead();
    const Vec3 point = onEntity ? mEnt->Node()->LocalPosition() : Node()->LocalPosition();
    for (const Ref<CEntityBase>& entity : entities)
        if (entity) entity->StartBeDrag(point, mDragFactor);
}

void DragMarkComp::PlayDragEff(float hurtDelay, const Delegate<>& hurtCb) {
    mDragEff = mDragFxBean ? CGameBattleMgr::Instance().MapEffect().Get(
                                 CDT_Fx_Fx::GetFxPath(mDragFxBean), false)
                           : nullptr;
    const Ref<SceneObject> effect = mDragEff;
    if (effect) {
        const Vec3 at = Node()->Position();
        effect->SetPosition({at.x, 0, at.z});
        // The effect at scale 1 matches range 5: a range of 10 doubles it.
        effect->SetLocalScale(Vec3::One() * (static_cast<float>(mRange) / 5));
        for (const Ref<ParticleSystem>& particle :
             effect->GetComponentsInChildren<ParticleSystem>())
            particle->Play(ParticleSystem::Reach::Self);
    }
    // The hurt callback is scheduled even when there is no effect to show.
    tween::Delay(hurtDelay, hurtCb);
    if (effect) {
        // The delay is tied to the effect and captures it, not the mark, which may be back in the
        // pool or hold a newer effect by then.
        tween::Delay(kDragEffectLife, {effect.Get(), [effect] { CGameMgr::EffectCache(effect); }});
    }
}
