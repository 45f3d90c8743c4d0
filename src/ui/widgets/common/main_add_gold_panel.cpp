/*
 * Shows a gain as an icon and a "+" amount that rises and fades out within one second. SetGold
 * restarts the show at any time; at the end Finish hands the label to its listener or destroys the
 * node.
 */
#include "ui/widgets/common/main_add_gold_panel.h"

#include "base/format.h"
#include "engine/scene/fields.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(MainAddGold_Panel);

void MainAddGold_Panel::Describe(Fields& fields) {
    fields("text", text)("imageRect", imageRect)("child", child)("mCanvasGroup", mCanvasGroup);
}

void MainAddGold_Panel::SetGold(int64_t gold) {
    KillSequence();
    child->SetLocalPosition({});
    mCanvasGroup->SetAlpha(1);
    seq =
        tween::Sequence()
            .Append(tween::LocalMoveY(child, 100, 1))
            .Insert(0, tween::Sequence().Interval(0.5f).Append(tween::Fade(mCanvasGroup, 0, 0.5f)))
            .Call({this, &MainAddGold_Panel::Finish});
    text->SetText(Format("+{0}", gold));
    const float icon = imageRect->LocalRect().width;
    // Icon and text are centred as one block, so the text must be set first: widths 40 and 60 give
    // x = -50 and put the text at -10.
    const float x = -(icon + text->PreferredWidth()) / 2;
    imageRect->SetAnchoredX(x);
    UiRect::Of(text->Node())->SetAnchoredX(x + icon);
}

void MainAddGold_Panel::KillSequence() {
    seq.Kill();
    seq = {};
}

void MainAddGold_Panel::Finish() {
    if (OnFinish)
        OnFinish(Ref<MainAddGold_Panel>(this));
    else
        Node()->Destroy();
}
