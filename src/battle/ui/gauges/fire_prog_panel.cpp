/*
 * Keeps a heat bar in step with two callbacks of its hero: one swaps the bar's sprite with the
 * state, the other shows, scales or hides the bar. The stored state also picks which spark effect
 * the progress update moves and switches. Init subscribes and creates the effects, and Dispose
 * undoes both.
 */
#include "battle/ui/gauges/fire_prog_panel.h"

#include "assets/resource_manager.h"
#include "battle/entity/entity_hero.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(FireProg_Panel);

namespace CommonFunction = RoDurir::Utility::CommonFunction;

void FireProg_Panel::Describe(Fields& fields) {
    fields("EnergyBar", EnergyBar);
}

void FireProg_Panel::Init(const Ref<CEntityHero>& hero) {
    entity = hero;
    hero->Action_OnFireProgUpdate += {this, &FireProg_Panel::OnFireProgUpdate};
    hero->Action_OnFireProgStateUpdate += {this, &FireProg_Panel::OnFireProgStateUpdate};
    mSpNormal = ResourceManager::Load<Sprite>(PATH_IMG_PROG1);
    mSpOverload = ResourceManager::Load<Sprite>(PATH_IMG_PROG2);
    if (EnergyBar && mSpNormal) EnergyBar->SetSprite(mSpNormal);
    for (const auto& [effect, id] : {std::pair{&mProgEff, FXID_PROG_UI},
                                     std::pair{&mProgOverloadEff, FXID_PROG_UI_OVERLOAD}}) {
        // An effect that is already there is kept. A missing row or a failed load leaves null,
        // which the later code checks for.
        if (*effect) continue;
        if (!CDTMgr::Instance().DT_Fx_Fx.GetItemByID(id)) continue;
        *effect = CommonFunction::GetEff(id);
        if (!*effect) continue;
        GameCommonFuns::SetParentNormal(*effect, Node());
        (*effect)->SetActive(false);
    }
    // Without its own, the overload shows the normal sparks.
    if (!mProgOverloadEff) mProgOverloadEff = mProgEff;
}

void FireProg_Panel::OnFireProgStateUpdate(FireProgState state) {
    if (state == mProgState) return;
    mProgState = state;
    const Ptr<Sprite>& look = state == FireProgState::Overload ? mSpOverload : mSpNormal;
    if (EnergyBar && look) EnergyBar->SetSprite(look);
}

void FireProg_Panel::OnFireProgUpdate(float prog) {
    if (prog < 0) {
        Node()->SetActive(false);
        return;
    }
    Node()->SetActive(true);
    // Nothing clamps this: 0.5 gives 0.63, and a value above 1 stretches the bar past kWidth.
    const float x = prog * kWidth;
    if (EnergyBar) EnergyBar->Node()->SetLocalScale({x, 0.7f, 1});
    const bool overload = mProgState == FireProgState::Overload;
    const Ref<SceneObject> current = overload ? mProgOverloadEff : mProgEff;
    // When both names hold the same object it must stay on, hence the comparison.
    if (overload && mProgEff && mProgEff != current) mProgEff->SetActive(false);
    if (current) {
        // Falling from 0.5 to 0.4 takes x from 0.63 to 0.504 and emits; an equal or rising value
        // stops the emission at once.
        if (x < mScaleX) {
            // Cooling: a puff of sparks.
            current->SetActive(true);
            CommonFunction::SetEmissionEnable(current, true);
            // Each further drop restarts the countdown, so sparks end kSparkTime after the last
            // one.
            sparks.Kill();
            sparks = tween::Delay(
                kSparkTime,
                {current, [current] { CommonFunction::SetEmissionEnable(current, false); }});
        } else {
            CommonFunction::SetEmissionEnable(current, false);
        }
        if (EnergyBar) {
            const Vec3 bar = EnergyBar->Node()->LocalPosition();
            // The sparks follow the bar's end: at 0.5 they sit 66.15 to the right of its position.
            current->SetLocalPosition({x * 105 + bar.x, bar.y, bar.z});
        }
    }
    mScaleX = x;
}

void FireProg_Panel::Dispose() {
    if (entity) {
        entity->Action_OnFireProgUpdate -= {this, &FireProg_Panel::OnFireProgUpdate};
        entity->Action_OnFireProgStateUpdate -= {this, &FireProg_Panel::OnFireProgStateUpdate};
    }
    sparks.Kill();
    // Both may be one shared object, which must be destroyed only once.
    if (mProgOverloadEff && mProgOverloadEff != mProgEff) mProgOverloadEff->Destroy();
    if (mProgEff) mProgEff->Destroy();
    mProgEff = mProgOverloadEff = nullptr;
    Node()->SetActive(false);
}
