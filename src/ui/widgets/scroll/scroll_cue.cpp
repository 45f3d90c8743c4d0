/*
 * At each frame's end, compares the content's lower edge with the viewport's, both in world units,
 * and switches the mark on or off to match. Without a scroll view or content, the mark is hidden.
 */
#include "ui/widgets/scroll/scroll_cue.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(ScrollCue);

void ScrollCue::Describe(Fields& fields) {
    fields("mark", mark);
}

void ScrollCue::OnCreated() {
    scroll = Node()->GetComponent<ScrollView>();
}

bool ScrollCue::MoreBelow() const {
    if (!scroll || !scroll->content) return false;
    const Rect content = scroll->content->WorldBounds();
    const Rect view = scroll->Viewport().WorldBounds();
    // World units are the screen's; the slack is the list's own, which may be drawn smaller.
    const float scale = scroll->content->Node()->WorldScale().y;
    // With the content drawn at half scale, the slack of 8 becomes 4.
    return view.y - content.y > kSlack * scale;
}

void ScrollCue::OnFrameEnd() {
    if (!mark) return;
    const bool shown = MoreBelow();
    if (mark->ActiveSelf() != shown) mark->SetActive(shown);
}
