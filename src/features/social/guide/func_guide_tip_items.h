#pragma once

#include <deque>
#include <map>
#include <string>

#include "base/boot.h"
#include "engine/scene/component.h"
#include "engine/ui/alignment.h"

class Text;
class UiRect;

/// A guide's speech bubble: its text and the arrow that points at the button to press, bobbing
/// towards it. Windows may also place one in their own layout.
class FuncGuideTip_Item final : public Component {
public:
    enum class ArrowType { eTop = 1, eBottom = 2, eLeft = 3, eRight = 4 };

    void Describe(Fields& fields) override;
    void OnCreated() override;

    /// From the step's row of the bubble texts.
    void UpdateUI(int stepId);
    void UpdateUI(const std::string& text, int arrowType, float xValue);
    /// A common text in place of a step's.
    void UpdateUI(int textId, int arrowType, float xValue);
    void OnLanguageChange();
    /// Back to its place, bobbing again.
    void ResetTween();
    /// Lets the body widen, up to `widest`, so that its words take fewer lines, also after a
    /// change of language; 0 gives it back its own width. A `narrowest` other than 0 stands in for
    /// its own width, so that it may also be narrower than the template has it.
    void FitWidth(float widest, float narrowest = 0);
    /// Keeps its words on one line, smaller where the body is too narrow for them at their own
    /// size with room for its rounded ends, also after a change of language.
    void KeepOnOneLine(bool oneLine);
    /// Draws its up and down arrows at `share` of their own size, for a body held low where the
    /// whole arrow finds no room; 1 gives them back their own.
    void ShrinkArrows(float share);
    /// Holds the body at `height`, its words shrinking to fit where they would need more; 0 lets
    /// it follow its words again.
    void HoldHeight(float height);
    /// The room, in the world, that the body sweeps over a whole bob.
    Rect Reach() const;
    /// Stands at `place` under its anchor, its up or down arrow `arrowX` from the body's middle.
    void Place(Vec2 place, float arrowX);

private:
    void Bob();
    void ApplyWidth();

    Ref<Text> txtDesc;
    Ref<UiRect> imgDownArrow, imgUpArrow, imgLeftArrow, imgRightArrow;
    Ref<SceneObject> bg_tip;
    Vec3 _originLocalPosition;
    float _ownWidth = 0;  // the body's, from the template
    float _widest = 0;
    float _narrowest = 0;        // in place of its own width, or 0
    float _ownSize = 0;          // of its words, from the template
    Insets _ownPadding;          // around its words, from the template
    Vec2 _ownArrow;              // the size of its up and down arrows, from the template
    float _ownLeastHeight = -1;  // of its words, from the template
    float _heldHeight = 0;
    bool _oneLine = false;
    ArrowType _arrowType = ArrowType::eBottom;
    int _textType = 0;  // 1 a step's row, 2 a common text
    int _stepId = 0;
    int _textID = 0;
};

/// The bubbles of the function guides: a pool, the lobby's tabs they hang on, and the bubble placed
/// for each step. It shows and hides them as pages change, and reports a step when the player
/// presses what its bubble points at.
class FuncGuideTipItemManager final : public Singleton<FuncGuideTipItemManager> {
public:
    static FuncGuideTipItemManager& GetInstance() { return Instance(); }

    /// Once, by the lobby: where idle bubbles wait, and the camp, relique and hero tabs.
    void Init(const Ref<SceneObject>& pool, const Ref<SceneObject>& produceToggle,
              const Ref<SceneObject>& exploreReliqueToggle,
              const Ref<SceneObject>& strengthHeroGuideToggle);
    /// Only while the step is to be shown.
    void ShowFuncGuideTipUI(int stepId, const Ref<SceneObject>& anchor);
    /// The first bubbles of the camp, relique and hero guides, then "UnLockKailieStep1".
    void FirstShowFuncGuideTipUI();
    /// Tells the server of a step whose bubble is up and still to be done.
    void ShowNextGuideStep(int stepId, int type);
    /// The lobby shows page `index`; 5 is the hero window opened from the battle page.
    void RefreshFuncGuideIipShow(int index);
    void RefreshToggle(int index);
    void RefreshOtherToggle(bool isBattleToggle);
    void RecycleItem(int stepId);
    void ClearItemsById(int stepId) { RecycleItem(stepId); }
    void ClearItems();
    void OnLanguageChange();

    Ref<FuncGuideTip_Item> AddItem(int stepId, const Ref<SceneObject>& anchor);
    /// The bubble placed for a step, or null.
    Ref<FuncGuideTip_Item> ItemOf(int stepId) const;

private:
    Ref<FuncGuideTip_Item> SpawnItem();
    void DespawnItem(const Ref<FuncGuideTip_Item>& item);
    void SetShown(int stepId, bool shown);

    Ref<SceneObject> _itemPool;
    Ptr<SceneObject> _prefabItem;
    Ref<SceneObject> _produceGuideToggle, _exploreReliqueToggle, _strengthHeroGuideToggle;
    std::deque<Ref<FuncGuideTip_Item>> _itemPoolQueue;
    std::map<int, Ref<FuncGuideTip_Item>> funcGuideTipDic;
};
