/*
 * Each frame compares the list's foot with the reach of the bubble of `step`, and moves the rect's
 * lower edge by the change in what must be cleared. Measuring from the uncleared foot keeps the
 * result steady.
 */
#include "features/social/guide/func_guide_clearance.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/ui/ui_rect.h"
#include "features/social/guide/func_guide_tip_items.h"

REGISTER_COMPONENT(FuncGuideClearance);

void FuncGuideClearance::Describe(Fields& fields) {
    fields("step", step);
}

void FuncGuideClearance::OnFrame() {
    const Ref<UiRect> area = UiRect::Of(Node());
    const float scale = Node()->WorldScale().y;
    if (scale <= 0) return;
    const Rect bounds = area->WorldBounds();
    const float foot = bounds.y - cleared * scale;  // where the list would end without the bubble
    float wanted = 0;
    const Ref<FuncGuideTip_Item> bubble = FuncGuideTipItemManager::Instance().ItemOf(step);
    if (bubble && bubble->Node()->ActiveInHierarchy()) {
        const Rect reach = bubble->Reach();
        // At scale 2, a foot at 80 and a bubble top at 130 want 25 units; with 10 already cleared
        // the edge rises by 15. The cap is the list's full height.
        if (reach.x < bounds.Max().x && reach.Max().x > bounds.x && reach.Max().y > foot)
            wanted = std::min((reach.Max().y - foot) / scale, area->Height() + cleared);
    }
    if (wanted == cleared) return;
    area->SetOffsetMin(area->OffsetMin() + Vec2(0, wanted - cleared));
    cleared = wanted;
}
