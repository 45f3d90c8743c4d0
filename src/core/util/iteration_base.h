#pragma once

#include "engine/scene/scene_object.h"

namespace Ko::UI {
class InfinityScrollGroup;
}

/// Binds a recycling list to its owner's callback, `T` being an item's component. Its user includes
/// the list's header.
template <class T, class List = Ko::UI::InfinityScrollGroup>
class IterationBase : public Component {
public:
    void Describe(Fields& fields) override {
        fields("infinity", infinity)("copyItem", copyItem)("initDisplayCount", initDisplayCount);
    }

    void Init(int itemcount) {
        infinity->template RegUpdateCallback<T>({this, &IterationBase::UpdateChildCallbak});
        infinity->Init(initDisplayCount, itemcount, copyItem);
    }
    void SetItemCount(int itemcount) { infinity->SetItemCount(itemcount, true); }
    void Refresh() { infinity->RefreshAll(); }

    Ref<List> infinity;
    Ref<SceneObject> copyItem;
    int initDisplayCount = 40;
    /// Fills the item that shows an index.
    Delegate<void(int, const Ref<T>&)> updatecallback;

private:
    void UpdateChildCallbak(int index, const Ref<T>& item) { updatecallback(index, item); }
};
