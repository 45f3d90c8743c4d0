#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Text;

/// Counts a rise of combat power up from its old value, shows the gain, and fades out.
class EquipFightUpCtrl final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Nothing happens unless the new value is the higher.
    void initSelfWithFighting(int oldFighting, int newFighting);

private:
    void Step(float value);
    void Finish();

    Ref<Text> text_FightNum;
    Ref<Text> text_UpNum;  // with a canvas group, for its fade
    Ref<SceneObject> mFighting_Up_Eff;
    Tween mScoreSequence;
    Tween mFadeTweenr;
};
