/*
 * Shows a hero's charge as a fill amount, with one effect on the right weapon and one on the panel
 * once an update reaches kFull. Init subscribes to the hero's updates, and Dispose unsubscribes
 * and gives the effects back. Effects are borrowed from the game manager's cache.
 */
#include "battle/ui/gauges/power_progress_panel.h"

#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/attack_charges.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/game_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(PowerProgress_Panel);

void PowerProgress_Panel::Describe(Fields& fields) {
    fields("EnergyBar", EnergyBar);
}

void PowerProgress_Panel::Init(const Ref<CEntityHero>& hero) {
    entity = hero;
    hero->Action_OnEnergyProgUpdate += {this, &PowerProgress_Panel::OnEnergyProgUpdate};
    // Only the player's own hero gets a starting value; other panels wait for their first update.
    if (!hero->IsPlayerSelf) return;
    if (EnergyBar) EnergyBar->SetFillAmount(0);
    const bool enabled = hero->mDragBulletData && hero->mDragBulletData->mEnable;
    // Missing or disabled charge data gives -1, which hides the panel.
    OnEnergyProgUpdate(enabled ? hero->mDragBulletData->GetProg() : -1);
}

void PowerProgress_Panel::OnEnergyProgUpdate(float prog) {
    if (!Enabled()) return;
    if (prog < 0) {
        Node()->SetActive(false);
        return;
    }
    Node()->SetActive(true);
    if (EnergyBar) EnergyBar->SetFillAmount(prog);
    ShowEffects(prog >= kFull);
}

void PowerProgress_Panel::ShowEffects(bool show) {
    // Acts only on a change, so repeated updates at full charge don't take the effects again.
    if (show == mEffShow) return;
    mEffShow = show;
    if (!show) {
        for (Ref<SceneObject>* effect : {&mEffBody, &mEffUI}) {
            // Cleared once handed back, so the same object is not returned twice.
            if (*effect) CGameMgr::EffectCache(*effect);
            *effect = nullptr;
        }
        return;
    }
    const CDT_Fx_Fx& effects = CDTMgr::Instance().DT_Fx_Fx;
    const Ref<ModelMask> body = entity ? entity->BodyObj : nullptr;
    const auto take = [&effects](int fxId) {
        const auto row = effects.GetItemByID(fxId);
        return row ? CGameMgr::EffectGet(CDT_Fx_Fx::GetFxPath(row)) : nullptr;
    };
    // Without a body or right weapon, only the panel's effect appears.
    if (body && body->RightWeapon)
        if ((mEffBody = take(FXID_CHONGNENG)))
            GameCommonFuns::SetParentNormal(mEffBody, body->RightWeapon);
    if ((mEffUI = take(FXID_CHONGNENG_UI))) {
        GameCommonFuns::SetParentNormal(mEffUI, Node());
        mEffUI->SetLocalPosition(mPosEffUI);
    }
}

void PowerProgress_Panel::Dispose() {
    if (entity)
        entity->Action_OnEnergyProgUpdate -= {this, &PowerProgress_Panel::OnEnergyProgUpdate};
    ShowEffects(false);
    Node()->SetActive(false);
}
