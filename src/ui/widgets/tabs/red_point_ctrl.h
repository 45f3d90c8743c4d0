#pragma once

#include "engine/scene/component.h"

class Text;

/// The mark on a button or a tab that calls the player's attention: a label of something new, a
/// dot, or a number. It shows what window code tells it.
class RedPointCtrl : public Component {
public:
    enum class RedPointType { eNone = 0, eNew = 1, eHint = 2, eNum = 3 };

    void OnCreated() override;

    /// `num` counts only for `eNum`.
    void UpdateRedPoint(RedPointType type, int num = 0);
    void SetAnimatorUpdateMode(bool ignoreTimeScale);

private:
    Ref<SceneObject> _new;
    Ref<SceneObject> _hint;
    Ref<SceneObject> _num;
    Ref<Text> Text_New;
    Ref<Text> Text_Num;
};
