#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_element.h"

class ScrollView;

namespace Ko::UI {

/// A fill callback for the copies' components of one type.
class ComponentAction {
public:
    virtual ~ComponentAction() = default;
    virtual void Invoke(int index, const Ref<Component>& component) = 0;
};

template <class T>
class ChildComponentAction final : public ComponentAction {
public:
    void Invoke(int index, const Ref<Component>& component) override {
        if (callBack.Empty()) return;
        callBack(index, Ref<T>(dynamic_cast<T*>(component.Get())));
    }

    Event<int, const Ref<T>&> callBack;
};

/// Lays a long grid of data out in a scroll view with a fixed number of copies of one item, which
/// it moves to the other end as they leave the view and has the owner fill again.
class InfinityScrollGroup : public UiElement, public LayoutSource {
public:
    using UpdateChild = Event<int, const Ref<SceneObject>&>::Handler;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    LayoutSize Measure(Axis axis) override;

    void Init(int displayCount, int count, const Ref<SceneObject>& copyItem = nullptr);
    /// Copies that stay shown keep their content.
    void SetItemCount(int newCount, bool callUpdate = false);
    void RefreshAll();
    void ScrollToItem(int itemIndex);

    void RegUpdateCallback(const UpdateChild& callback) { updateChildCallBack += callback; }
    void UnRegUpdateCallback(const UpdateChild& callback) { updateChildCallBack -= callback; }
    template <class T>
    void RegUpdateCallback(const typename Event<int, const Ref<T>&>::Handler& callback) {
        auto& entry = updateChildComponentCallBack[typeid(T)];
        if (!entry) entry = std::make_unique<ChildComponentAction<T>>();
        static_cast<ChildComponentAction<T>&>(*entry).callBack += callback;
    }
    template <class T>
    void UnRegUpdateCallback(const typename Event<int, const Ref<T>&>::Handler& callback) {
        const auto found = updateChildComponentCallBack.find(typeid(T));
        if (found != updateChildComponentCallBack.end()) {
            static_cast<ChildComponentAction<T>&>(*found->second).callBack -= callback;
        }
    }

    int ItemCount() const { return itemCount; }
    int ItemRows() const;
    int FirstRow() const { return lastRowIndex; }
    Axis SortAxis() const { return sortAxis; }
    const std::vector<Ref<UiRect>>& Copies() const { return rectChildren; }

    /// The group's preferred size after each layout pass.
    Event<Vec2> onSizeChange{this};

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Insets padding;
    int constraintCount = 1;
    float MinScrollLength = 0;

private:
    void Fill(int index, const Ref<SceneObject>& copy);
    bool MakeCopy();
    void DropCopy();
    void LayoutPass(bool refillAll);
    void OnScroll(Vec2 position);
    void MoveCopies(int rows, int newFirstRow);
    Routine RefreshAtFrameEnd();

    Ref<SceneObject> copyItemChild;
    int itemCount = 0;
    Ref<ScrollView> scrollRect;
    Axis sortAxis = kHorizontal;  // rows fill across, and the view scrolls down
    Event<int, const Ref<SceneObject>&> updateChildCallBack;
    std::unordered_map<std::type_index, std::unique_ptr<ComponentAction>>
        updateChildComponentCallBack;
    std::vector<Ref<UiRect>> rectChildren;
    std::map<const SceneObject*, std::vector<Ref<Component>>> objToCompnent;
    int lastRowIndex = 0;
    std::vector<Ref<SceneObject>> childCache;
    Vec2 m_TotalMinSize;
    Vec2 m_TotalPreferredSize;
    Vec2 m_TotalFlexibleSize{-1, -1};
};

/// Keeps the scroll view's content as long as its group needs along the scroll direction.
class InfinityScrollContent : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

private:
    void FitContent(Vec2 size);

    Ref<InfinityScrollGroup> mGroup;
};

}  // namespace Ko::UI
