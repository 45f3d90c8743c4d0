/*
 * Shows the chosen option as a caption and, on a click, opens a copy of the list object with one
 * toggle per option. `Open` lifts that copy above the rest of the UI and puts an invisible button
 * right behind it, so a click outside the list closes it. Choosing a row closes the list and then
 * goes through `SetValue`, which updates the caption and tells listeners. Both temporary objects
 * exist only while the list is open.
 */
#include "engine/ui/text/dropdown.h"

#include "base/numbers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(Dropdown);

namespace {

// The blocker takes the order just below, so the list gets hits first and the blocker catches the
// others.
constexpr int kListOrder = 30000;
/// Larger than any screen, wherever on it the control is.
constexpr Vec2 kBlockerSize{1e5f, 1e5f};

void LiftTo(SceneObject& object, int order) {
    const Ref<Canvas> canvas = object.GetOrAddComponent<Canvas>();
    canvas->SetSorting({SortingLayer::UI, order});
    canvas->ignoresMasks = true;
}

}  // namespace

void Dropdown::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("caption", caption)("list", list)("options", options)("value", value);
}

void Dropdown::OnEnabled() {
    Selectable::OnEnabled();
    ShowCaption();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    Close();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (CanInteract()) Open();
}

void Dropdown::SetOptions(std::vector<std::string> values) {
    // The open rows hold indices into the old options, so they have to go before these are
    // replaced.
    Close();
    options = std::move(values);
    // An index that no longer exists falls back to 0 without a call of `onValueChanged`.
    if (!HasIndex(options, value)) value = 0;
    ShowCaption();
}

void Dropdown::SetValue(int index) {
    if (options.empty()) return;
    // With three options an index of 7 becomes 2. Listeners hear only of a real change, after the
    // caption shows it.
    index = num::Clamp(index, 0, CountOf(options) - 1);
    if (std::exchange(value, index) == index) return;
    ShowCaption();
    onValueChanged(index);
}

void Dropdown::Open() {
    if (IsOpen() || !IsRunning()) return;
    openList = list->Instantiate(list->Parent());
    openList->SetName("Dropdown List");
    LiftTo(*openList, kListOrder);
    openList->SetActive(true);
    FillList();
    AddBlocker();
}

void Dropdown::Close() {
    // They stay active to the end of the frame, so that a row's other click handlers still run.
    for (const Ref<SceneObject>& part : {std::exchange(openList, {}), std::exchange(blocker, {})}) {
        if (part) part->Destroy();
    }
}

Ref<Toggle> Dropdown::CreateRow(const Toggle& pattern) {
    return pattern.Node()->Instantiate(pattern.Node()->Parent())->GetComponent<Toggle>();
}

void Dropdown::ShowCaption() {
    if (caption) caption->SetText(HasIndex(options, value) ? options[value] : "");
}

void Dropdown::FillList() {
    const Ref<Toggle> pattern = openList->GetComponentInChildren<Toggle>();
    const float rowHeight = pattern->Area().Height();
    const Ref<UiRect> content = UiRect::Of(pattern->Node()->Parent());
    for (int index = 0; index < CountOf(options); ++index) {
        const Ref<Toggle> row = CreateRow(*pattern);
        row->Node()->SetName("Item " + std::to_string(index));
        row->Node()->GetComponentInChildren<Text>()->SetText(options[index]);
        // Marked silently, and before the handler below is added, so that showing the current
        // choice does not close the list.
        row->SetOnSilently(index == value);
        // Reacts to being switched off as well as on: picking the current row again closes the
        // list, and `SetValue` then finds nothing to change.
        row->onValueChanged += {this, [this, index](bool) {
                                    Close();
                                    SetValue(index);
                                }};
        // Rows hang from the top edge of the content and stretch across it. At a height of 30, row
        // 2 spans 60 to 90 below that edge.
        const float top = -rowHeight * static_cast<float>(index);
        row->Area().SetAnchors({0, 1}, {1, 1});
        row->Area().SetOffsets({0, top - rowHeight}, {0, top});
    }
    // The pattern is needed until the last row has been copied, and would otherwise remain as an
    // extra row.
    pattern->Node()->DestroyNow();

    const float height = rowHeight * static_cast<float>(options.size());
    const Ref<UiRect> frame = UiRect::Of(openList);
    if (content == frame) return frame->SetHeight(height);
    // The frame shrinks to short lists but never grows. If the content's parent is 150 high and
    // the rows take 90, the frame loses 60; with rows of 300 it keeps its height and the content
    // reaches beyond it.
    const float spare = content->ParentRect()->Height() - height;
    if (spare > 0) frame->SetHeight(frame->Height() - spare);
    content->SetHeight(height);
}

void Dropdown::AddBlocker() {
    blocker = SceneObject::Create("Blocker", Node());
    UiRect::Of(blocker)->SetSize(kBlockerSize);
    LiftTo(*blocker, kListOrder - 1);
    // The graphic is there to take hits, and its clear tint keeps it from being seen.
    blocker->AddComponent<Graphic>()->tint = Color::Clear();
    blocker->AddComponent<Button>()->onClick += {this, &Dropdown::Close};
}
