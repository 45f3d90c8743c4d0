#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"

class GameObjectPool;

/// A carousel of entries in a line: the one nearest the middle is drawn largest and on top, the
/// items of entries far from view go back to a pool, and after a fling it settles on one entry
/// with a small bounce. `Scroll_Control<T>` gives its callbacks the item component.
class CarouselBase : public ScrollRecttransformtBase {
public:
    /// One entry of the line.
    struct ScrollData {
        float maxScale = 1.5f;
        float minScale = 1;
        Ref<SceneObject> one;  // none while far from view
        Ref<UiRect> transform;
        int index = 0;
        float normalize = 0;        // its place along the line, 0 to 1
        float normalize_range = 0;  // one item's share of the line
        float scale = 0;            // 0 in the middle, 1 one item away or more
        float scalex = 1;

        void Refresh(int at, const Ref<SceneObject>& item);
        void Miss();
        /// The applied scale; 0 without an item.
        float UpdateScale(float position);
        void SetFront();
        void SetBehind();
    };

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;

    void Init(int count);
    void GotoInt(int index, bool playanimation);
    /// For the entries of the next `Init`, and for those already laid out.
    void SetScale(float min, float max);
    void Dispose();
    int GetCurrentIndex() const { return mCurrentIndex; }
    /// Lays the entries out for where the content stands, for a caller that moves the content
    /// itself and hangs this on the interface's update list meanwhile.
    void FollowScroll(float) { UpdateLayout(); }
    const std::vector<ScrollData>& GetSrollDatas() const { return mList; }

    Ref<SceneObject> copyItem;
    Ref<SceneObject> mScrollChild;
    float Speed = 3;  // what a fling's speed is multiplied by
    int showCount = 10;
    bool bUpdateInfinity = true;
    int poolCount = 0;
    Event<> OnBeginDragEvent{this};

protected:
    virtual void UpdateOne(int index, const Ref<SceneObject>& item) = 0;
    virtual void UpdateSize(int index, const Ref<SceneObject>& item) = 0;
    virtual void ScrollEnd(int index, const Ref<SceneObject>& item) = 0;

private:
    bool Horizontal() const { return ScrollAxis() == kHorizontal; }
    float Length() const { return Horizontal() ? allWidth : allHeight; }
    Ref<SceneObject> ItemOf(int index) const;
    Ref<SceneObject> TakeItem();
    void ReturnItem(ScrollData& entry);
    void Place(ScrollData& entry, int index, const Ref<SceneObject>& item);
    void UpdateLayout();
    void OnBeginDragCarousel(const PointerEvent& event);
    void OnDragCarousel(const PointerEvent& event);
    void OnEndDragCarousel(const PointerEvent& event);
    void JoinHub();
    void LeaveHub();
    void OnCarouselFrame(float seconds);
    void Settle();

    float maxScale = 1.5f;
    float minScale = 1;
    int count = 40;
    float allWidth = 0;
    float allHeight = 0;
    float itemWidth = 0;
    float itemHeight = 0;
    float maxPosY = 0;
    float offsetx = 360;
    float offsety = 360;
    float lastscrollpos = -1;
    float lastspeed = 0;
    int mCurrentIndex = 0;
    int mGotoIntIndex = 0;
    Ref<GameObjectPool> mObjPool;
    std::vector<ScrollData> mList;
    Tween seq;
    bool joined = false;
};

template <class T>
class Scroll_Control : public CarouselBase {
public:
    using ItemCall = Delegate<void(int, const Ref<T>&)>;

    ItemCall OnUpdateOne;
    ItemCall OnUpdateSize;
    ItemCall OnScrollEnd;

protected:
    void UpdateOne(int index, const Ref<SceneObject>& item) override {
        OnUpdateOne(index, Typed(item));
    }
    void UpdateSize(int index, const Ref<SceneObject>& item) override {
        OnUpdateSize(index, Typed(item));
    }
    void ScrollEnd(int index, const Ref<SceneObject>& item) override {
        OnScrollEnd(index, Typed(item));
    }

private:
    static Ref<T> Typed(const Ref<SceneObject>& item) {
        return item ? item->GetComponent<T>() : nullptr;
    }
};
