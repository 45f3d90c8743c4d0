/*
 * Finds the layout by trial: every column count from one per active card down to one is measured
 * at design size, and the count that allows the largest scale is written to the grid with that
 * scale. Creation fits first and sets `live`; rectangle changes and enabling fit again only after
 * that.
 */
#include "ui/widgets/layout/fit_grid.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(FitGrid);

void FitGrid::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("grid", grid)("smallest", smallest);
}

void FitGrid::OnCreated() {
    live = true;
    Fit();
}

void FitGrid::OnRectChanged() {
    if (live) Fit();
}

void FitGrid::OnEnabled() {
    if (live) Fit();
}

void FitGrid::Fit() {
    if (!grid) return;
    const Ref<SceneObject> items = grid->Node();
    int cards = 0;
    for (const Ptr<SceneObject>& card : items->Children()) cards += card->ActiveSelf() ? 1 : 0;
    const Vec2 room = Area().Size();
    const Vec2 cell = grid->CellSize(), gap = grid->Spacing();
    const Insets& padding = grid->Padding();
    float best = 0;
    int bestColumns = 0;
    // From the most columns down, so that of equal scales the one of fewer rows wins.
    for (int columns = std::max(cards, 1); columns >= 1; --columns) {
        // Rounds up, so 7 cards in 3 columns take 3 rows; no cards give 0 rows, hence the `max`
        // below.
        const int rows = (cards + columns - 1) / columns;
        const float width = padding.Total(kHorizontal) + columns * cell.x + (columns - 1) * gap.x;
        const float height = padding.Total(kVertical) + rows * cell.y +
                             static_cast<float>(std::max(rows - 1, 0)) * gap.y;
        const float scale = std::min({1.f, room.x / width, room.y / height});
        if (scale > best) best = scale, bestColumns = columns;
    }
    const bool fits = best >= smallest;
    const float scale = fits ? best : 1;
    grid->SetFixedCount(kHorizontal, fits ? bestColumns : 0);
    items->SetLocalScale({scale, scale, 1});
    // As wide, once scaled, as the room.
    const Ref<UiRect> rect = UiRect::Of(items);
    // The grid is stretched, so its delta adds to the room's width: a room of 600 at scale 0.5
    // gets 600 more, and 1200 scaled is 600 again.
    rect->SetSizeDelta({room.x / scale - room.x, rect->SizeDelta().y});
}
