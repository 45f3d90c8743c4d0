/*
 * Hangs guide bubbles on nodes of the lobby, shapes them and shows those that belong to the
 * current tab. The manager keeps one bubble per step: AddItem takes it from the pool or the
 * prefab, places it by the step's table row and has it fill its text, turn its arrow and start to
 * bob. Calls that shape a bubble store their limits in it and end in ApplyWidth, which works from
 * the template's measures taken in OnCreated. Init has to come first, as it supplies the pool, the
 * anchors and the prefab.
 */
#include "features/social/guide/func_guide_tip_items.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/task_tables.h"
#include "config/schema/task.h"
#include "engine/scene/fields.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/size_fitter.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

REGISTER_COMPONENT(FuncGuideTip_Item);

namespace {

using State = FuncGuideTip_Module::FuncGuideState;

constexpr char kItemPath[] = "Assets/DynamicAssets/uipanel/FuncGuide/FuncGuideTipItem.prefab";
// Bob moves by this distance and Reach counts on it, so both have to use the same value.
constexpr float kBobDistance = 30;
constexpr float kBobSeconds = 0.8f;
// The same step as the third of `kProduce`.
constexpr int kProduceLast = 2003;
constexpr float kRoundEnds = 16;  // beside the words of a widened bubble
constexpr float kLeastLine = 22;  // the room for a line of words in a body held low
/// Backslash and n, as the tables write a line break.
std::string WithBreaks(std::string text) {
    // Two characters become one, and the search goes on from the new line break, so each pass
    // leaves one fewer to find and the loop ends.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.replace(at, 2, "\n");
    return text;
}

/// The point of the bubble's body that stays at its place, on the side of its arrow.
Vec2 BodyPivot(FuncGuideTip_Item::ArrowType arrow) {
    switch (arrow) {
        case FuncGuideTip_Item::ArrowType::eTop: return {0.5f, 1};
        case FuncGuideTip_Item::ArrowType::eBottom: return {0.5f, 0};
        case FuncGuideTip_Item::ArrowType::eLeft: return {0, 0.5f};
        case FuncGuideTip_Item::ArrowType::eRight: return {1, 0.5f};
    }
    return {0.5f, 0.5f};
}

State StateOf(int stepId) {
    return FuncGuideTip_Module::GetModule().GetGuidedStateByStep(stepId);
}

/// The steps of the four guides whose bubbles hang in the lobby.
struct GuideSteps {
    int first, second, third;
};
constexpr GuideSteps kRelique{1001, 1002, 1003};
constexpr GuideSteps kProduce{2001, 2002, 2003};
constexpr GuideSteps kHeroStrength{12001, 12002, 12003};
constexpr GuideSteps kHeroUnlock{3001, 3002, 3003};

}  // namespace

// ---- The bubble -----------------------------------------------------------------------------

void FuncGuideTip_Item::Describe(Fields& fields) {
    fields("txtDesc", txtDesc)("imgDownArrow", imgDownArrow)("imgUpArrow", imgUpArrow);
    fields("imgLeftArrow", imgLeftArrow)("imgRightArrow", imgRightArrow)("bg_tip", bg_tip);
}

// Takes the template's measures before anything alters them. Later sizes are worked out from these
// and not from the present ones, so repeated calls do not add up.
void FuncGuideTip_Item::OnCreated() {
    if (!bg_tip) return;
    _originLocalPosition = bg_tip->LocalPosition();
    _ownWidth = UiRect::Of(bg_tip)->Width();
    if (txtDesc) _ownSize = txtDesc->FontSize();
    // The down arrow's size stands for the up arrow too: ShrinkArrows applies it to both.
    if (imgDownArrow) _ownArrow = imgDownArrow->Size();
    if (const Ref<LayoutGroup> layout = bg_tip->GetComponent<LayoutGroup>())
        _ownPadding = layout->Padding();
    if (const Ref<LayoutElement> words =
            txtDesc ? txtDesc->Node()->GetComponent<LayoutElement>() : nullptr)
        _ownLeastHeight = words->Measure(kVertical).min;
}

// Notes the step as the source of the text before the row is sought, so that OnLanguageChange can
// fetch the words again.
void FuncGuideTip_Item::UpdateUI(int stepId) {
    _textType = 1;
    _stepId = stepId;
    const auto row = CDTMgr::Instance().DT_StepText.GetItemByID(stepId);
    if (!row) return;
    const std::vector<std::string> coordinates = text::Split(row->scoordinate, ';');
    // The arrow goes as far back as the bubble was moved aside: AddItem shifts a bubble by an x of
    // 40, and its arrow at -40 still points at the anchor. A missing or unreadable x counts as 0.
    const int x = coordinates.empty() ? 0 : parse::TryInt(coordinates[0]).value_or(0);
    // An arrow that is not a whole number leaves text, arrow and bob as they were.
    if (const std::optional<int> arrow = parse::TryInt(row->sIcon))
        UpdateUI(row->sDesc, *arrow, static_cast<float>(-x));
}

void FuncGuideTip_Item::UpdateUI(int textId, int arrowType, float xValue) {
    _textType = 2;
    _textID = textId;
    UpdateUI(CommonText(textId), arrowType, xValue);
}

void FuncGuideTip_Item::UpdateUI(const std::string& text, int arrowType, float xValue) {
    _arrowType = static_cast<ArrowType>(arrowType);
    // The last bob may have left the body anywhere on its way. Bob takes the present place as its
    // start, so without this the bubble would drift a little with each new text.
    if (bg_tip) bg_tip->SetLocalPosition(_originLocalPosition);
    if (txtDesc) txtDesc->SetText(WithBreaks(text));
    ApplyWidth();
    // Other numbers still get their text and width, but the arrows stay as they were and no bob is
    // started.
    if (arrowType < 1 || arrowType > 4) return;
    const auto show = [&](const Ref<UiRect>& arrow, ArrowType type) {
        if (arrow) arrow->Node()->SetActive(_arrowType == type);
    };
    show(imgUpArrow, ArrowType::eTop);
    show(imgDownArrow, ArrowType::eBottom);
    show(imgLeftArrow, ArrowType::eLeft);
    show(imgRightArrow, ArrowType::eRight);
    // The body grows away from what its arrow points at, so that a longer text never spreads
    // over it: the bubble's place is where the body meets its arrow.
    if (const Ref<UiRect> body = bg_tip ? UiRect::Of(bg_tip) : nullptr)
        body->SetPivot(BodyPivot(_arrowType));
    // Only the up and down arrows slide sideways; the left and right ones keep the template's
    // place, and `xValue` has no effect on them.
    if (_arrowType == ArrowType::eTop && imgUpArrow)
        imgUpArrow->SetAnchoredPosition({xValue, -2.7f});
    if (_arrowType == ArrowType::eBottom && imgDownArrow)
        imgDownArrow->SetAnchoredPosition({xValue, 2.7f});
    Bob();
}

// Swings the body between its present place and a point 30 units on towards what the arrow points
// at: with an arrow on top, from y 0 to 30 and back. Callers put the body at its own place first.
void FuncGuideTip_Item::Bob() {
    if (!bg_tip) return;
    // Ends the earlier bob, or two would pull at the same body.
    tween::Kill(bg_tip);
    const Vec3 at = bg_tip->LocalPosition();
    Tween bob;
    switch (_arrowType) {
        case ArrowType::eTop:
            bob = tween::LocalMoveY(bg_tip, at.y + kBobDistance, kBobSeconds);
            break;
        case ArrowType::eBottom:
            bob = tween::LocalMoveY(bg_tip, at.y - kBobDistance, kBobSeconds);
            break;
        case ArrowType::eLeft:
            bob = tween::LocalMoveX(bg_tip, at.x + kBobDistance, kBobSeconds);
            break;
        case ArrowType::eRight:
            bob = tween::LocalMoveX(bg_tip, at.x - kBobDistance, kBobSeconds);
            break;
    }
    // Unscaled time keeps the bob going while the game's time stands still, and the target is what
    // lets tween::Kill find it by the body.
    bob.Eased(Ease::Linear).Yoyo().Unscaled().Target(bg_tip);
}

// Fetches the words again from where they came, a text id or a step's row. The width is worked out
// anew because the new words may be longer or shorter; arrow and bob are not touched.
void FuncGuideTip_Item::OnLanguageChange() {
    if (_textType == 2) {
        if (txtDesc) txtDesc->SetText(WithBreaks(CommonText(_textID)));
    } else if (_textType == 1) {
        const auto row = CDTMgr::Instance().DT_StepText.GetItemByID(_stepId);
        if (row && txtDesc) txtDesc->SetText(WithBreaks(row->sDesc));
    }
    ApplyWidth();
}

// Limits for the body's width, where 0 means none: without `widest` the body does not grow with
// its words, and without `narrowest` the template's width is the least. Unchanged limits return at
// once, so repeated calls cost little.
void FuncGuideTip_Item::FitWidth(float widest, float narrowest) {
    if (widest == _widest && narrowest == _narrowest) return;
    _widest = widest;
    _narrowest = narrowest;
    ApplyWidth();
}

// Works out letter size and width together, and the order matters: the letters go back to the
// template's size, shrink to the held height, are then measured for the width, and shrink once
// more if one line still does not fit.
void FuncGuideTip_Item::ApplyWidth() {
    if (!bg_tip || _ownWidth <= 0) return;
    const Ref<UiRect> body = UiRect::Of(bg_tip);
    if (!txtDesc) return;
    // The body's padding beside its words stays as the template has it, with room for its
    // rounded ends.
    const Ref<LayoutGroup> layout = bg_tip->GetComponent<LayoutGroup>();
    // Without a layout group the padding is taken as what the body is wider than its words.
    // Paddings of 12 on both sides and the round ends give 40.
    const float padding =
        (layout ? layout->Padding().Total(kHorizontal) : body->Width() - txtDesc->Area().Width()) +
        kRoundEnds;
    TextStyle style = txtDesc->Style();
    style.wrap = !_oneLine;
    style.size = _ownSize;
    txtDesc->SetStyle(style);
    // One line in a body held lower than the line is tall takes smaller letters.
    if (_oneLine && _heldHeight > 0 && layout) {
        const float area = _heldHeight - layout->Padding().Total(kVertical);
        const float tall = txtDesc->PreferredHeight();
        if (tall > area && area > 0) {
            style.size *= area / tall;
            txtDesc->SetStyle(style);
        }
    }
    const float narrowest = _narrowest > 0 ? _narrowest : _ownWidth;
    float width = narrowest;
    // Words of 180 with 40 of padding want 220, and limits of 150 and 200 make that 200. The upper
    // limit is raised to the lower one if need be, because std::clamp requires them in order.
    if (_widest > 0)
        width = std::clamp(txtDesc->PreferredWidth() + padding, narrowest,
                           std::max(_widest, narrowest));
    body->SetWidth(width);
    if (_oneLine) {
        // In that body of 200 the words have 160 of room and want 180, so the letters shrink to
        // 160/180 of their size. Wrapped text skips this and takes more lines instead.
        const float room = width - padding;
        const float wanted = txtDesc->PreferredWidth();
        if (wanted > room && room > 0) {
            style.size *= room / wanted;
            txtDesc->SetStyle(style);
        }
    }
}

void FuncGuideTip_Item::KeepOnOneLine(bool oneLine) {
    if (oneLine == _oneLine) return;
    _oneLine = oneLine;
    ApplyWidth();
}

// The share is of the template's size, so asking twice for 0.5 still gives half. The left and
// right arrows are not changed.
void FuncGuideTip_Item::ShrinkArrows(float share) {
    for (const Ref<UiRect>& arrow : {imgDownArrow, imgUpArrow})
        if (arrow && _ownArrow.x > 0 && arrow->Size() != _ownArrow * share)
            arrow->SetSize(_ownArrow * share);
}

// Fixes the body's height, or with 0 gives it back to its words.
void FuncGuideTip_Item::HoldHeight(float height) {
    if (!bg_tip || height == _heldHeight) return;
    _heldHeight = height;
    // The fitter has to let go of the height first, or it would set it back to what the words
    // prefer.
    if (const Ref<SizeFitter> fitter = bg_tip->GetComponent<SizeFitter>())
        fitter->SetFit(kVertical, height > 0 ? SizeFitter::Fit::None : SizeFitter::Fit::Preferred);
    if (height > 0) UiRect::Of(bg_tip)->SetHeight(height);
    // Held lower than its padding leaves a line room for, its padding above and below its words
    // shrinks alike.
    if (const Ref<LayoutGroup> layout = bg_tip->GetComponent<LayoutGroup>()) {
        // Starts from the template's padding and not the present one, so a height of 0 brings it
        // back whole and repeated calls do not shrink it further.
        Insets padding = _ownPadding;
        const float around = padding.Total(kVertical);
        if (height > 0 && around > 0 && height - around < kLeastLine) {
            // A height of 30 with 20 of padding leaves 10, less than a line. The share is (30 -
            // 22) / 20 = 0.4, so 10 above and below become 4 each and 22 is left for the words. At
            // 22 or less no padding remains.
            const float share = std::max(height - kLeastLine, 0.f) / around;
            padding.top *= share;
            padding.bottom *= share;
        }
        layout->SetPadding(padding);
        // Its words take the room between, however little, so that they stand in its middle.
        if (const Ref<LayoutElement> words =
                txtDesc ? txtDesc->Node()->GetComponent<LayoutElement>() : nullptr)
            words->SetMin(kVertical,
                          height > 0 ? std::min(_ownLeastHeight, height - padding.Total(kVertical))
                                     : _ownLeastHeight);
    }
    // Comes last, since it reads the held height and the padding just set.
    ApplyWidth();
}

// The world rectangle that the body sweeps over a whole bob. It comes out the same at whatever
// point of the bob it is asked for, so what is laid out by it does not shake along. Without a body
// it is empty.
Rect FuncGuideTip_Item::Reach() const {
    if (!bg_tip) return {};
    const Rect now = UiRect::Of(bg_tip)->WorldBounds();
    const Ref<SceneObject> holder = bg_tip->Parent();
    const Vec3 scale = holder ? holder->WorldScale() : Vec3(1, 1, 1);
    // The bob runs from the body's place a bob's distance towards what its arrow points at.
    Vec2 bob;
    switch (_arrowType) {
        case ArrowType::eTop: bob = {0, kBobDistance}; break;
        case ArrowType::eBottom: bob = {0, -kBobDistance}; break;
        case ArrowType::eLeft: bob = {kBobDistance, 0}; break;
        case ArrowType::eRight: bob = {-kBobDistance, 0}; break;
    }
    const Vec3 at = bg_tip->LocalPosition();
    // Local distances are in the parent's units, so the parent's world scale turns them into world
    // ones.
    const Vec2 toOrigin((_originLocalPosition.x - at.x) * scale.x,
                        (_originLocalPosition.y - at.y) * scale.y);
    // Example at scale 1 with a bottom arrow: a body now 12 below its place is moved up by 12, the
    // far end lies 30 below that, and the result is 30 taller than the body.
    const Vec2 start = now.Min() + toOrigin;
    const Vec2 end = start + Vec2(bob.x * scale.x, bob.y * scale.y);
    const Vec2 low(std::min(start.x, end.x), std::min(start.y, end.y));
    const Vec2 high(std::max(start.x, end.x) + now.width, std::max(start.y, end.y) + now.height);
    return Rect::FromCorners(low, high);
}

// Moves the bubble's outer node and not its body, so the running bob is not disturbed. Values
// already in place are not written again.
void FuncGuideTip_Item::Place(Vec2 place, float arrowX) {
    if (const Ref<UiRect> rect = UiRect::Of(Node()); rect && rect->AnchoredPosition() != place)
        rect->SetAnchoredPosition(place);
    for (const Ref<UiRect>& arrow : {imgDownArrow, imgUpArrow})
        if (arrow && arrow->AnchoredPosition().x != arrowX) arrow->SetAnchoredX(arrowX);
}

void FuncGuideTip_Item::ResetTween() {
    if (!bg_tip) return;
    tween::Kill(bg_tip);
    bg_tip->SetLocalPosition(_originLocalPosition);
    Bob();
}

// ---- The manager ----------------------------------------------------------------------------

void FuncGuideTipItemManager::Init(const Ref<SceneObject>& pool,
                                   const Ref<SceneObject>& produceToggle,
                                   const Ref<SceneObject>& exploreReliqueToggle,
                                   const Ref<SceneObject>& strengthHeroGuideToggle) {
    _itemPool = pool;
    _produceGuideToggle = produceToggle;
    _exploreReliqueToggle = exploreReliqueToggle;
    _strengthHeroGuideToggle = strengthHeroGuideToggle;
    _prefabItem = ResourceManager::LoadAsset<SceneObject>(kItemPath);
}

// Only a step still in the state NoGuide gets a bubble. One that exists is merely switched on
// again where it hangs; a new one needs an anchor.
void FuncGuideTipItemManager::ShowFuncGuideTipUI(int stepId, const Ref<SceneObject>& anchor) {
    if (StateOf(stepId) != State::NoGuide) return;
    if (const Ref<FuncGuideTip_Item> placed = ItemOf(stepId)) {
        placed->Node()->SetActive(true);
        return;
    }
    if (anchor) AddItem(stepId, anchor);
}

Ref<FuncGuideTip_Item> FuncGuideTipItemManager::AddItem(int stepId,
                                                        const Ref<SceneObject>& anchor) {
    const Ref<FuncGuideTip_Item> item = SpawnItem();
    if (!item) return nullptr;
    const Ref<SceneObject> node = item->Node();
    node->SetParent(anchor);
    node->SetLocalScale({1, 1, 1});
    node->SetLocalPosition({});
    // A reused bubble still has the place of its former step. It starts at the anchor's origin and
    // stays there if the row is missing or its coordinates are not exactly three whole numbers.
    if (const Ref<UiRect> rect = UiRect::Of(node)) rect->SetAnchoredPosition({});
    if (const auto row = CDTMgr::Instance().DT_StepText.GetItemByID(stepId)) {
        const std::vector<std::string> parts = text::Split(row->scoordinate, ';');
        if (parts.size() == 3) {
            const auto x = parse::TryInt(parts[0]);
            const auto y = parse::TryInt(parts[1]);
            const auto z = parse::TryInt(parts[2]);
            if (x && y && z) {
                node->SetLocalPosition(Vec3(*x, *y, *z));
                // The layout places a rect from its anchored position.
                if (const Ref<UiRect> rect = UiRect::Of(node)) rect->SetAnchoredPosition({*x, *y});
            }
        }
    }
    item->UpdateUI(stepId);
    if (funcGuideTipDic.contains(stepId)) {
        logging::Error("the same key:{}", stepId);
    } else {
        funcGuideTipDic[stepId] = item;
    }
    return item;
}

// Drops pooled bubbles whose node is gone and hands out the first that still has one; only then is
// the prefab used. The result is null if there is no prefab either. Place and text are up to
// AddItem.
Ref<FuncGuideTip_Item> FuncGuideTipItemManager::SpawnItem() {
    while (!_itemPoolQueue.empty()) {
        const Ref<FuncGuideTip_Item> item = _itemPoolQueue.front();
        _itemPoolQueue.pop_front();
        if (item && item->Node()) {
            item->Node()->SetActive(true);
            return item;
        }
    }
    if (!_prefabItem) return nullptr;
    return _prefabItem->Instantiate()->GetComponent<FuncGuideTip_Item>();
}

// Undoes the shaping before the bubble goes into the pool, or the next step would inherit the one
// line, the limits, the held height and the small arrows of this one.
void FuncGuideTipItemManager::DespawnItem(const Ref<FuncGuideTip_Item>& item) {
    if (!item || !item->Node()) return;
    item->KeepOnOneLine(false);
    item->FitWidth(0);
    item->HoldHeight(0);
    item->ShrinkArrows(1);
    // The tab bar hides the body of a bubble whose turn it is not.
    if (const Ref<SceneObject> body = item->Node()->Find("bg_tip")) body->SetActive(true);
    _itemPoolQueue.push_back(item);
    item->Node()->SetParent(_itemPool);
    item->Node()->SetActive(false);
}

Ref<FuncGuideTip_Item> FuncGuideTipItemManager::ItemOf(int stepId) const {
    const auto found = funcGuideTipDic.find(stepId);
    return found == funcGuideTipDic.end() ? nullptr : found->second;
}

// Hangs the first bubble of three guides on the anchors given to Init. The hero unlock guide has
// no anchor here. The notification goes out whether or not a bubble was shown.
void FuncGuideTipItemManager::FirstShowFuncGuideTipUI() {
    const std::pair<int, Ref<SceneObject>> firsts[] = {
        {kProduce.first, _produceGuideToggle},
        {kRelique.first, _exploreReliqueToggle},
        {kHeroStrength.first, _strengthHeroGuideToggle}};
    for (const auto& [step, anchor] : firsts) {
        if (StateOf(step) == State::NoGuide) ShowFuncGuideTipUI(step, anchor);
    }
    CUIFrame::SendNotification(NotifyStrings::FuncGuide::UnLockKailieStep1);
}

// Shows nothing itself: it notes the guide's type and then sends the step to the server. Nothing
// is sent if the step has no bubble or is past NoGuide.
void FuncGuideTipItemManager::ShowNextGuideStep(int stepId, int type) {
    if (!ItemOf(stepId) || StateOf(stepId) != State::NoGuide) return;
    FuncGuideTip_Module::GetModule().SetCurFuncGuideType(type);
    Player_Module::SendGuideStepReq(stepId, type);
}

// Switches only the node; the bubble keeps its entry in the map and can be shown again. A step
// without a bubble is passed over.
void FuncGuideTipItemManager::SetShown(int stepId, bool shown) {
    const Ref<FuncGuideTip_Item> item = ItemOf(stepId);
    if (item && item->Node()) item->Node()->SetActive(shown);
}

void FuncGuideTipItemManager::RefreshFuncGuideIipShow(int index) {
    if (funcGuideTipDic.empty()) return;
    // Index 1 is the tab of the produce guide, so its last step must not be reported as done here.
    if (index == 1) {
        RefreshToggle(1);
        return;
    }
    // Leaving the camp finishes its guide once the last bubble is up.
    ShowNextGuideStep(kProduceLast, Player_Module::ProduceContent);
    switch (index) {
        case 0: RefreshToggle(0); break;
        case 2: RefreshOtherToggle(true); break;
        case 3: RefreshToggle(3); break;
        case 4: RefreshOtherToggle(false); break;
        case 5: RefreshToggle(5); break;
        default: break;
    }
}

// Shows all bubbles of the guides that belong to the tab and hides the others: index 3 has
// relique, 1 has produce, 0 has hero strength, and 5 has hero strength and hero unlock.
void FuncGuideTipItemManager::RefreshToggle(int index) {
    const auto apply = [&](const GuideSteps& guide, bool shown) {
        for (const int step : {guide.first, guide.second, guide.third}) SetShown(step, shown);
    };
    apply(kRelique, index == 3);
    apply(kProduce, index == 1);
    apply(kHeroStrength, index == 0 || index == 5);
    apply(kHeroUnlock, index == 5);
}

// With true, the tab shows just the first bubble of each guide, as a pointer to where it goes on;
// with false, all bubbles are hidden.
void FuncGuideTipItemManager::RefreshOtherToggle(bool isBattleToggle) {
    for (const GuideSteps& guide : {kRelique, kProduce, kHeroUnlock}) {
        SetShown(guide.first, isBattleToggle);
        SetShown(guide.second, false);
        SetShown(guide.third, false);
    }
    SetShown(kHeroStrength.first, isBattleToggle);
    // With true, the second and third bubbles of this guide stay as they are, unlike those of the
    // three guides above.
    if (!isBattleToggle) {
        SetShown(kHeroStrength.second, false);
        SetShown(kHeroStrength.third, false);
    }
}

void FuncGuideTipItemManager::RecycleItem(int stepId) {
    const auto found = funcGuideTipDic.find(stepId);
    if (found == funcGuideTipDic.end()) return;
    // Before the erase, which ends the entry that `found` points to.
    DespawnItem(found->second);
    funcGuideTipDic.erase(found);
}

void FuncGuideTipItemManager::ClearItems() {
    // DespawnItem does not touch the map, so the loop may run over it. It moves the bubbles under
    // the pool's node, where the next step destroys them along with those already waiting.
    for (const auto& [step, item] : funcGuideTipDic) DespawnItem(item);
    if (_itemPool) {
        for (const Ptr<SceneObject>& child : _itemPool->Children()) child->Destroy();
    }
    // The queue now refers to destroyed bubbles and has to be emptied with them.
    _itemPoolQueue.clear();
    funcGuideTipDic.clear();
}

void FuncGuideTipItemManager::OnLanguageChange() {
    // Bubbles in the pool are not in the map and need no new words, as AddItem fills in their text
    // when they are used again.
    for (const auto& [step, item] : funcGuideTipDic)
        if (item) item->OnLanguageChange();
}
