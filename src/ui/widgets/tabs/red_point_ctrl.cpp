/*
 * Finds three markers under the object's New child once, when created, and from then on
 * UpdateRedPoint shows one of them at most. The label's text is set once from the common text
 * table, the number's on each call that shows it.
 */
#include "ui/widgets/tabs/red_point_ctrl.h"

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "engine/animation/animated.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(RedPointCtrl);

namespace {

constexpr int kNewText = 1700087;

// Null when the marker, its Text child or the component is absent, so callers check the result.
Ref<Text> TextUnder(const Ref<SceneObject>& marker) {
    const Ref<SceneObject> text = marker ? marker->Find("Text") : nullptr;
    return text ? text->GetComponent<Text>() : nullptr;
}

}  // namespace

void RedPointCtrl::OnCreated() {
    _new = Node()->Find("New/New");
    _hint = Node()->Find("New/Hint");
    _num = Node()->Find("New/Num");
    Text_New = TextUnder(_new);
    Text_Num = TextUnder(_num);
    if (Text_New) Text_New->SetText(DataTableMgr::Instance().GetCommonTextById(kNewText));
    // Unscaled, the animation keeps running while game time is slowed or stopped.
    SetAnimatorUpdateMode(true);
}

void RedPointCtrl::SetAnimatorUpdateMode(bool ignoreTimeScale) {
    if (const Ref<Animated> animation = Node()->GetComponent<Animated>()) {
        animation->SetUnscaled(ignoreTimeScale);
    }
}

void RedPointCtrl::UpdateRedPoint(RedPointType type, int num) {
    // All go off first, so a marker from an earlier call cannot stay beside the new one, and eNone
    // needs no more work.
    for (const Ref<SceneObject>& marker : {_new, _hint, _num}) {
        if (marker) marker->SetActive(false);
    }
    const auto show = [](const Ref<SceneObject>& marker) {
        if (marker) marker->SetActive(true);
    };
    switch (type) {
        case RedPointType::eNone: break;
        case RedPointType::eNew: show(_new); break;
        case RedPointType::eHint: show(_hint); break;
        case RedPointType::eNum:
            show(_num);
            if (Text_Num) Text_Num->SetText(std::to_string(num));
            break;
        default: logging::Error("【红点】解析红点类型失败，请检查！");
    }
}
