/*
 * Sets the board's height where `tallest` asks for it, then scales the board to what room is left.
 */
#include "ui/widgets/layout/shrink_to_fit.h"

#include <algorithm>

REGISTER_COMPONENT(ShrinkToFit);

void ShrinkToFit::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("board", board)("margin", margin)("tallest", tallest);
}

void ShrinkToFit::OnCreated() {
    live = true;
    // Read before the first `Fit`, which may overwrite the height.
    if (board) leastHeight = board->Size().y;
    Fit();
}

void ShrinkToFit::OnRectChanged() {
    if (live) Fit();
}

void ShrinkToFit::OnEnabled() {
    if (live) Fit();
}

float ShrinkToFit::FitScale(Vec2 board, Vec2 room, float margin) {
    if (board.x <= 0 || board.y <= 0) return 1;
    // A 600 by 1000 board in a 750 by 820 room with margin 10 gets min(1.25, 0.8) = 0.8.
    return std::clamp(std::min(room.x / board.x, (room.y - 2 * margin) / board.y), 0.f, 1.f);
}

void ShrinkToFit::Fit() {
    if (!board) return;
    const Vec2 room = Area().Size();
    if (tallest > 0)
        board->SetHeight(
            std::clamp(room.y - 2 * margin, leastHeight, std::max(leastHeight, tallest)));
    const float scale = FitScale(board->Size(), room, margin);
    board->Node()->SetLocalScale({scale, scale, 1});
}
