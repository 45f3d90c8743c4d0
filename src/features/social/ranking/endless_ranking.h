#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/ui_element.h"
#include "ui/frame/windows/panel_base.h"

class ClipPlayer;
class CButtonQel;
class Image;
class Text;

/// A prototype of the endless mode's ranking: a list of rows that scroll through a selection point,
/// each cell placed and shaped by its clip "scroll" at its share of the way through the list's
/// view.
namespace Ranking::Mode::Endless {

/// One row.
class ItemData {
public:
    explicit ItemData(std::string message) : message(std::move(message)) {}
    const std::string& Message() const { return message; }

private:
    std::string message;
};

/// Shared by the cells of one list.
struct Context {
    int SelectedIndex = -1;
    Delegate<void(int index)> OnCellClicked;
};

/// Holds the list's position, in rows from the first, which a drag moves and which settles on the
/// nearest row when let go.
class Scroller final : public UiElement, public DragHandler {
public:
    void Describe(Fields& fields) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    float Position() const { return position; }
    void SetTotalCount(int count);
    int TotalCount() const { return totalCount; }
    void ScrollTo(int index, float seconds, Ease ease);

    /// The new position.
    Event<float> OnValueChanged{this};
    /// The row that it settles on.
    Event<int> OnSelectionChanged{this};

    float rowSpan = 150;  // design units of a drag that move the list one row

private:
    void SetPosition(float value);

    float position = 0;
    int totalCount = 0;
    Tween scrolling;
};

class CellBase;

/// The list: it keeps a cell for each row in view, placed by the scroller's position.
class ScrollView final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void UpdateData(std::vector<ItemData> items);
    /// Nothing for a row outside the list or the one selected already.
    void SelectCell(int index);
    void UpdateSelection(int index);
    void UpdatePosition(float position);

    const Ref<SceneObject>& CellPrefab() const { return cellPrefab; }
    Context& GetContext() { return context; }
    const std::vector<ItemData>& Items() const { return items; }
    /// The cell that shows the row, or none while it is out of view.
    Ref<CellBase> CellOf(int index) const;

    Ref<Scroller> scroller;
    Ref<SceneObject> cellPrefab;
    float cellInterval = 0.2f;  // of the view, between two rows
    float scrollOffset = 0.5f;  // where the selected row stands, as a share of the view

private:
    /// Shows each visible cell's row again.
    void Refresh();

    Context context;
    std::vector<ItemData> items;
    std::vector<Ref<CellBase>> cells;  // made as needed, and kept
};

/// A cell of the list, shown at a share of the way through the view by its clip "scroll", which
/// follows the list and never plays by itself.
class CellBase : public Component {
public:
    struct AnimatorHash {
        static constexpr const char* Scroll = "scroll";
    };

    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnEnabled() override;

    void Setup(const Ref<ScrollView>& view, int index);
    int Index() const { return index; }
    virtual void UpdateContent(const ItemData& item) = 0;
    void UpdatePosition(float position);

protected:
    const Context& GetContext() const;

    Ref<ClipPlayer> animator;
    Ref<CButtonQel> button;
    float currentPosition = 0;

private:
    Ref<ScrollView> list;
    int index = -1;
};

/// The cell with a large index beside the row's text, both tinted while their row is selected.
class Cell0 final : public CellBase {
public:
    void Describe(Fields& fields) override;
    void UpdateContent(const ItemData& item) override;

private:
    Ref<Text> message;
    Ref<Text> messageLarge;
    Ref<Image> image;
    Ref<Image> imageLarge;
};

/// The ranking's own cell: the place and the player's name.
class Cell final : public CellBase {
public:
    void Describe(Fields& fields) override;
    void UpdateContent(const ItemData& item) override;

private:
    Ref<Text> RankingNum;
    Ref<Text> PlayerName;
    Ref<Text> LayerNum;
    Ref<Image> PlayerIcon;
    Ref<Image> Bg;
};

/// Fills the list with placeholder rows when it starts, and selects the first.
class PanelController final : public CPanelBase {
public:
    static constexpr int kRows = 200;

    void Describe(Fields& fields) override;
    void OnStarted() override { UpdateRankingScrollView(); }
    void SwitchLanguage() override {}

    void UpdateRankingScrollView();

private:
    Ref<ScrollView> scrollView;
};

}  // namespace Ranking::Mode::Endless
