/*
 * Shows a ranking list that scrolls through many rows with just enough cells to cover the view.
 * Scroller keeps a position measured in rows and reports changes to ScrollView, which assigns rows
 * to its reused cells and tells each where it stands in the view, from 0 to 1. A cell turns that
 * share into a moment of its scroll animation. The selection lives in a context shared by the list
 * and its cells, and changes by a tap or when a drag ends.
 */
#include "features/social/ranking/endless_ranking.h"

#include <cmath>

#include "base/log.h"
#include "core/util/common_function.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/button/button_qel.h"

namespace Ranking::Mode::Endless {

// By their whole names, since the engine has a scroll view of its own.
[[maybe_unused]] const bool registered =
    RegisterComponent("Ranking::Mode::Endless::Scroller", &Component::Make<Scroller>) &&
    RegisterComponent("Ranking::Mode::Endless::ScrollView", &Component::Make<ScrollView>) &&
    RegisterComponent("Ranking::Mode::Endless::Cell0", &Component::Make<Cell0>) &&
    RegisterComponent("Ranking::Mode::Endless::Cell", &Component::Make<Cell>) &&
    RegisterComponent("Ranking::Mode::Endless::PanelController", &Component::Make<PanelController>);

namespace {

constexpr float kSelectSeconds = 0.35f;
constexpr float kSettleSeconds = 0.2f;
constexpr const char* kPlaceholderPlayer = "Adventurer";
constexpr Color kSelectedTint{0, 1, 1, 100 / 255.f};
constexpr Color kTint{1, 1, 1, 77 / 255.f};

}  // namespace

void Scroller::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("rowSpan", rowSpan);
}

void Scroller::SetTotalCount(int count) {
    totalCount = std::max(count, 0);
    // Setting the position again clamps it to the new count and notifies the listeners: position 8
    // in a list cut to 5 rows becomes 4.
    SetPosition(position);
}

void Scroller::SetPosition(float value) {
    // Positions run from 0 to the last row's index, and an empty list stays at 0.
    const float last = static_cast<float>(std::max(totalCount - 1, 0));
    position = std::clamp(value, 0.f, last);
    OnValueChanged(position);
}

void Scroller::ScrollTo(int index, float seconds, Ease ease) {
    // Any earlier scroll is stopped first, or two tweens would both be setting the position.
    scrolling.Kill();
    scrolling =
        tween::Value(Delegate<float()>{this, [this] { return position; }},
                     static_cast<float>(index), seconds,
                     Delegate<void(float)>{this, [this](float value) { SetPosition(value); }})
            .Eased(ease)
            .Target(this);
}

void Scroller::OnBeginDrag(const PointerEvent&) {
    // Taking hold of the list stops a scroll under way, which would otherwise pull against the
    // finger.
    scrolling.Kill();
}

// The pointer's movement is divided by the canvas scale and then by rowSpan, the distance that
// equals one row. At scale 2 and a rowSpan of 30, a drag of 60 moves one row. rowSpan must not be
// 0.
void Scroller::OnDrag(const PointerEvent& event) {
    // Dragging up brings the later rows in.
    SetPosition(position + event.delta.y / Canvas::ScaleFactor() / rowSpan);
}

void Scroller::OnEndDrag(const PointerEvent&) {
    // Rounds to the closest row: 2.4 settles on 2, and 2.5 on 3.
    const int nearest = static_cast<int>(std::lround(position));
    ScrollTo(nearest, kSettleSeconds, Ease::OutCubic);
    // The selection changes at once, while the list is still settling.
    OnSelectionChanged(nearest);
}

void ScrollView::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("scroller", scroller)("cellPrefab", cellPrefab)("cellInterval", cellInterval);
    fields("scrollOffset", scrollOffset);
}

void ScrollView::OnCreated() {
    context.OnCellClicked = {this, &ScrollView::SelectCell};
    // Before anything starts, so that the panel may fill the list as it starts itself.
    scroller->OnValueChanged += {this, &ScrollView::UpdatePosition};
    scroller->OnSelectionChanged += {this, &ScrollView::UpdateSelection};
}

void ScrollView::UpdateData(std::vector<ItemData> rows) {
    items = std::move(rows);
    // Cells forget their rows, since UpdatePosition refills a cell only when its row changes;
    // without this, row 3 would keep its old text after new data came.
    for (const Ref<CellBase>& cell : cells) cell->Setup(this, -1);
    // The new items must be in place by now, because this call notifies UpdatePosition, which
    // reads them.
    scroller->SetTotalCount(static_cast<int>(items.size()));
    UpdatePosition(scroller->Position());
}

void ScrollView::SelectCell(int index) {
    // Indexes outside the list and the row already selected are ignored, so tapping the selected
    // row starts no scroll.
    if (index < 0 || index >= static_cast<int>(items.size()) || index == context.SelectedIndex)
        return;
    UpdateSelection(index);
    scroller->ScrollTo(index, kSelectSeconds, Ease::OutCubic);
}

void ScrollView::UpdateSelection(int index) {
    if (index == context.SelectedIndex) return;
    context.SelectedIndex = index;
    Refresh();
}

void ScrollView::Refresh() {
    for (const Ref<CellBase>& cell : cells) {
        // Cells that are hidden or have no row yet are skipped; -1 would otherwise index outside
        // the items.
        const int row = cell->Index();
        if (cell->Node()->ActiveSelf() && row >= 0 && row < static_cast<int>(items.size()))
            cell->UpdateContent(items[static_cast<size_t>(row)]);
    }
}

void ScrollView::UpdatePosition(float position) {
    const int count = static_cast<int>(items.size());
    // The rows whose share of the view lies within 0 to 1.
    const int first =
        std::max(0, static_cast<int>(std::ceil(position - scrollOffset / cellInterval)));
    // With scrollOffset 0.5, cellInterval 0.2 and position 10, the rows run from 8 to 12: row 8
    // stands at 0.1 and row 12 at 0.9.
    const int last = std::min(
        count - 1, static_cast<int>(std::floor(position + (1 - scrollOffset) / cellInterval)));
    // An empty list has last at -1, which gives 0 shown, so every cell is hidden.
    const int shown = std::max(last - first + 1, 0);
    // The pool grows to the largest number of rows shown so far and never shrinks; spare cells are
    // hidden further down.
    while (static_cast<int>(cells.size()) < shown) {
        const Ref<CellBase> cell = RoDurir::Utility::CommonFunction::CloneToParent<CellBase>(
            cellPrefab, cellPrefab->Parent());
        cell->Setup(this, -1);
        cells.push_back(cell);
    }
    for (int slot = 0; slot < static_cast<int>(cells.size()); ++slot) {
        const Ref<CellBase>& cell = cells[static_cast<size_t>(slot)];
        const int row = first + slot;
        if (slot >= shown) {
            cell->Node()->SetActive(false);
            continue;
        }
        cell->Node()->SetActive(true);
        // Contents are set only when a cell takes another row, while its place in the view is
        // updated on each call.
        if (cell->Index() != row) {
            cell->Setup(this, row);
            cell->UpdateContent(items[static_cast<size_t>(row)]);
        }
        cell->UpdatePosition(scrollOffset + (static_cast<float>(row) - position) * cellInterval);
    }
}

Ref<CellBase> ScrollView::CellOf(int index) const {
    for (const Ref<CellBase>& cell : cells) {
        // A hidden cell keeps the index it last held, so the index alone would not prove that the
        // row is on view.
        if (cell->Node()->ActiveSelf() && cell->Index() == index) return cell;
    }
    return nullptr;
}

void CellBase::Describe(Fields& fields) {
    fields("animator", animator)("button", button);
}

void CellBase::OnStarted() {
    if (button) {
        // The index is read at the tap and not when the handler is set, so a reused cell reports
        // the row it shows now.
        button->onClick = {this, [this] {
                               if (list && GetContext().OnCellClicked)
                                   GetContext().OnCellClicked(index);
                           }};
    }
}

void CellBase::OnEnabled() {
    // Applies the stored position again, as UpdatePosition cannot drive the animator while the
    // cell is inactive.
    UpdatePosition(currentPosition);
}

void CellBase::Setup(const Ref<ScrollView>& view, int row) {
    list = view;
    index = row;
}

const Context& CellBase::GetContext() const {
    return list->GetContext();
}

void CellBase::UpdatePosition(float position) {
    logging::Info("Ranking cell {} at {}", index, position);
    // Stored ahead of the check below, so that OnEnabled can apply it later.
    currentPosition = position;
    if (!animator || !animator->Enabled() || !animator->Node()->ActiveInHierarchy()) return;
    animator->Play(AnimatorHash::Scroll);
    ClipState& scroll = animator->State(AnimatorHash::Scroll);
    scroll.SetNormalizedTime(position);
    scroll.speed = 0;  // the clip only follows the list
}

void Cell0::Describe(Fields& fields) {
    CellBase::Describe(fields);
    fields("message", message)("messageLarge", messageLarge)("image", image);
    fields("imageLarge", imageLarge);
}

void Cell0::UpdateContent(const ItemData& item) {
    message->SetText(item.Message());
    messageLarge->SetText(std::to_string(Index()));
    // The tint is decided only here, which is why a new selection has to run UpdateContent again
    // on the visible cells.
    const Color tint = Index() == GetContext().SelectedIndex ? kSelectedTint : kTint;
    image->SetColor(tint);
    imageLarge->SetColor(tint);
}

void Cell::Describe(Fields& fields) {
    CellBase::Describe(fields);
    fields("RankingNum", RankingNum)("PlayerName", PlayerName)("LayerNum", LayerNum);
    fields("PlayerIcon", PlayerIcon)("Bg", Bg);
}

void Cell::UpdateContent(const ItemData& item) {
    RankingNum->SetText(std::to_string(Index()));
    PlayerName->SetText(item.Message());
}

void PanelController::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("scrollView", scrollView);
}

void PanelController::UpdateRankingScrollView() {
    std::vector<ItemData> rows;
    rows.reserve(kRows);
    for (int row = 0; row < kRows; ++row) rows.emplace_back(kPlaceholderPlayer);
    scrollView->UpdateData(std::move(rows));
    // Comes after UpdateData, because SelectCell refuses an index while the list has no rows.
    scrollView->SelectCell(0);
}

}  // namespace Ranking::Mode::Endless
