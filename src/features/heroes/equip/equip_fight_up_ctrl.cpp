/*
 * Counts a power value up for one second, then fades the gain out over another second and a half
 * and hides the whole node. Step runs during the count and Finish starts the fade, so a new rise
 * may arrive in either phase: both tweens are stopped and the count starts over.
 */
#include "features/heroes/equip/equip_fight_up_ctrl.h"

#include "base/format.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(EquipFightUpCtrl);

namespace {

constexpr float kCountSeconds = 1;
constexpr float kFadeSeconds = 1.5f;

}  // namespace

void EquipFightUpCtrl::Describe(Fields& fields) {
    fields("text_FightNum", text_FightNum)("text_UpNum", text_UpNum);
    fields("mFighting_Up_Eff", mFighting_Up_Eff);
}

void EquipFightUpCtrl::initSelfWithFighting(int oldFighting, int newFighting) {
    // An equal or lower value returns before anything is touched, so a count already running goes
    // on.
    if (oldFighting >= newFighting) return;
    Node()->SetActive(true);
    text_FightNum->SetText(std::to_string(oldFighting));
    text_UpNum->SetText(Format("+{0}", newFighting - oldFighting));
    mScoreSequence.Kill();
    mFadeTweenr.Kill();

    mFighting_Up_Eff->SetActive(true);
    if (mFighting_Up_Eff->ChildCount() > 0) {
        if (const auto particle = mFighting_Up_Eff->Child(0)->GetComponent<ParticleSystem>())
            particle->Play();
    }
    mScoreSequence =
        tween::Sequence()
            .Append(tween::Value(static_cast<float>(oldFighting), static_cast<float>(newFighting),
                                 kCountSeconds, {this, &EquipFightUpCtrl::Step}))
            .Call({this, &EquipFightUpCtrl::Finish});
}

void EquipFightUpCtrl::Step(float value) {
    // A fade stopped halfway leaves the gain partly transparent, so the steps of the next count
    // bring it back to full.
    text_UpNum->Node()->GetOrAddComponent<CanvasGroup>()->SetAlpha(1);
    text_UpNum->Node()->SetActive(true);
    // Rounded down, so that between 100 and 103 a value of 101.7 reads 101 and the new power
    // appears only when it is reached.
    text_FightNum->SetText(std::to_string(static_cast<int>(std::floor(value))));
}

void EquipFightUpCtrl::Finish() {
    mFighting_Up_Eff->SetActive(false);
    const Ref<CanvasGroup> fade = text_UpNum->Node()->GetOrAddComponent<CanvasGroup>();
    mFadeTweenr =
        tween::Fade(fade, 0, kFadeSeconds).OnComplete({this, [this, fade] {
                                                           text_UpNum->Node()->SetActive(false);
                                                           // Restored once the text is hidden, ready for the
                                                           // next rise.
                                                           fade->SetAlpha(1);
                                                           Node()->SetActive(false);
                                                       }});
}
