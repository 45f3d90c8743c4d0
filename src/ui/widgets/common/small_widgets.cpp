/*
 * Holds small interface components that mostly stand alone: a reward cell, a pulsing close hint, a
 * description bubble, a rectangle stretcher, a child search, a camera set-up and a text field that
 * reports focus. The mask and the bubble work as a pair: the bubble hooks its hiding to the mask's
 * callback when it is created, and a touch on the mask then closes it. The reward cell keeps the
 * id and type it was last given, and its button reads them when clicked.
 */
#include "ui/widgets/common/small_widgets.h"

#include <fmt/format.h>

#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "core/env/build.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(AwardOne_Panel);
REGISTER_COMPONENT(Tap_Close_Panel);
REGISTER_COMPONENT(MaskFiltersUI);
REGISTER_COMPONENT(DescriptionPop_Panel);
REGISTER_COMPONENT(BeParentFromSelf);
REGISTER_COMPONENT(GameCamera_Control);
REGISTER_COMPONENT(InputField_Control);

namespace {

constexpr float kTipOffset = 10;
constexpr int kStarsPerLevel = 10;
constexpr int kPlainStars = 5;
constexpr char kGoldStar[] = "icon_shop_star_01";
constexpr char kStar[] = "icon_shop_star_02";
constexpr int kTapToClose = 300029;

}  // namespace

void AwardOne_Panel::Describe(Fields& fields) {
    fields("image_BG", image_BG)("Image_Icon", Image_Icon)("Text_Count", Text_Count);
    fields("transStars", transStars)("Button_Desc", Button_Desc)("defaultBG", defaultBG);
}

void AwardOne_Panel::OnCreated() {
    if (!Button_Desc) return;
    // The handler reads type and id at the click, so it needs no new hook after each Init. Until a
    // first Init sets the type, a click opens nothing.
    Button_Desc->onClick = {
        this, [this] {
            const Ref<SceneObject> cell = Node();
            if (type == 3) {
                RoDurir::Utility::CommonFunction::ShowEquipTip(id, cell, kTipOffset);
            } else if (type == 1 || type == 2) {
                RoDurir::Utility::CommonFunction::ShowItemTip(id, cell, kTipOffset);
            }
        }};
}

void AwardOne_Panel::Init(int kind, int awardId, int count) {
    id = awardId;
    if (kind != 1 && kind != 2 && kind != 3) return;
    type = kind;
    if (Text_Count) Text_Count->SetText(fmt::format("{0}", count));
    if (kind == 3) {
        // Equipment that has no row shows its count on the plain background.
        const Row<cfg::TEquip> row = CDTMgr::Instance().DT_Equip.GetItemByID(awardId);
        if (!row) return;
        if (image_BG) {
            image_BG->SetSprite(CGameSpriteMgr::GetSprite(ItemAtlasType::Equip,
                                                          "BG00" + std::to_string(row->iQuality)));
        }
        if (Image_Icon) Image_Icon->SetSprite(CGameSpriteMgr::GetEquip(row->iEquipIcon));
        // One star for each ten levels of the limit, plus one: a limit of 35 gives 4. A limit of
        // 60 gives 7, shown as three stars, the first of them gold and worth five.
        ShowStars(row->iLevelLimit / kStarsPerLevel + 1);
        return;
    }
    // A cell may have shown equipment before, so the item path puts back all that ShowStars and
    // the quality background changed.
    if (image_BG) image_BG->SetSprite(defaultBG);
    if (transStars) transStars->SetActive(false);
    if (Text_Count) Text_Count->Node()->SetActive(true);
    const Row<cfg::TItem> row = CDTMgr::Instance().DT_Item.GetItemByID(awardId);
    if (Image_Icon) {
        Image_Icon->SetSprite(
            CGameSpriteMgr::GetSprite(ItemAtlasType::Item, row ? row->sIcon : ""));
    }
}

void AwardOne_Panel::ShowStars(int level) {
    // Without star objects the method leaves early, and the count stays visible in their place.
    if (!transStars || transStars->Children().empty()) return;
    transStars->SetActive(true);
    if (Text_Count) Text_Count->Node()->SetActive(false);
    // Past five, four regular stars give way to one gold one.
    const int shown = level <= kPlainStars ? level : level - 4;
    const auto& stars = transStars->Children();
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        stars[i]->SetActive(i < shown);
        if (i >= shown) continue;
        const bool gold = level > kPlainStars && i == 0;
        if (const auto image = stars[i]->GetComponent<Image>()) {
            image->SetSprite(
                CGameSpriteMgr::GetSprite(ItemAtlasType::Item, gold ? kGoldStar : kStar));
        }
    }
}

void Tap_Close_Panel::Describe(Fields& fields) {
    fields("child", child)("Button_Close", Button_Close)("Text_Content", Text_Content);
}

void Tap_Close_Panel::OnCreated() {
    if (Button_Close) Button_Close->onClick = {this, [this] { OnClose(); }};
    Play();
}

void Tap_Close_Panel::Play() {
    if (!Text_Content) return;
    // Show can replay the hint while it still pulses; ending the old fade first keeps two tweens
    // from driving the same alpha.
    tween::Kill(Text_Content);
    Text_Content->SetAlpha(0);
    tween::Fade(Text_Content, 1, 1).Eased(Ease::InOutQuad).Yoyo().Unscaled();
    Text_Content->SetText(DataTableMgr::Instance().GetCommonTextById(kTapToClose));
}

void Tap_Close_Panel::Show(bool show) {
    if (child) child->SetActive(show);
    if (show) Play();
}

// Each call that finds a touch runs the callback, so a listener must bear being told more than
// once, as the bubble's Hide does.
bool MaskFiltersUI::AcceptsHit(Vec2 screenPoint) {
    const Input& input = Input::Instance();
    if (!input.AnyTouchBegan() && input.Touches().empty()) return true;
    // The touch that closes the bubble goes on to what lies below.
    CallBack(screenPoint);
    return false;
}

void DescriptionPop_Panel::Describe(Fields& fields) {
    fields("mOffsetY", mOffsetY)("mEdgeX", mEdgeX)("mMaxChar", mMaxChar);
}

void DescriptionPop_Panel::OnCreated() {
    mDesc = Node()->Find("Desc");
    mHide = Node()->Find("Hide");
    if (mHide) mMaskFilter = mHide->GetComponent<MaskFiltersUI>();
    if (mDesc) {
        if (const auto title = mDesc->Find("Title")) mTitle = title->GetComponent<Text>();
        if (const auto text = mDesc->Find("Text")) mText = text->GetComponent<Text>();
        mArrow = mDesc->Find("Arrow");
        mAnim = mDesc->GetComponent<Animator>();
    }
    if (mMaskFilter) mMaskFilter->CallBack = {this, &DescriptionPop_Panel::HideAt};
    if (const auto camera = SceneObject::FindInScene("CameraManager/Child/UICamera")) {
        mUICamera = camera->GetComponent<Camera>();
    }
    // The right edge of the screen in world units, measured once at creation. Without a camera it
    // is 0, but Show then returns before using it.
    mRightX =
        mUICamera ? mUICamera->ScreenToWorld({static_cast<float>(Screen::Width()), 0, 0}).x : 0;
}

std::string DescriptionPop_Panel::BreakLines(const std::string& text, int maxChar) {
    // Counting characters alone would cut words ("demon' / s", "8 / s"): outside the China
    // edition a line runs on to the end of its word.
    if (!RoDurir::Build::IsChinaVer()) return CommonFunction::SplitStrToLines(text, maxChar);
    // Decoding first makes the positions count whole characters, so a break never falls inside the
    // bytes of one.
    std::u32string letters = text::Decode(text);
    if (maxChar > 0) {
        // The extra one steps over the break just inserted: with maxChar 3, "abcdefg" is broken at
        // 3 and then at 7, giving "abc", "def" and "g". A text that ends exactly on a full line
        // gets no trailing break.
        for (size_t at = maxChar; at < letters.size(); at += maxChar + 1) letters.insert(at, U"\n");
    }
    return text::Encode(letters);
}

void DescriptionPop_Panel::Show(const std::string& title, const std::string& text, Vec2 pos, bool) {
    if (!mDesc || !mHide || !mUICamera) return;
    mDesc->SetActive(true);
    mHide->SetActive(true);
    if (mTitle) mTitle->SetText(title);
    if (mText) mText->SetText(BreakLines(text, mMaxChar));
    // The new text can change the bubble's size, so the layout is rebuilt before the width is
    // read.
    layout::RebuildNow(*mDesc);
    const float half = UiRect::Of(mDesc)->Width() / 2;
    float x = pos.x;
    // Keeps the bubble between x = 0 and the right edge, with mEdgeX to spare once it has to move.
    // With half = 100, mEdgeX = 10 and a right edge of 800, a point at 750 would reach 850, so the
    // centre moves to 690.
    if (pos.x - half < 0) {
        x = half + mEdgeX;
    } else if (pos.x + half > mRightX) {
        x = mRightX - half - mEdgeX;
    }
    mDesc->SetPosition({x, pos.y + mOffsetY, mDesc->Position().z});
    // Placed after the bubble, because the arrow is its child and moves with it. The arrow keeps
    // the x of the point even when the bubble was pushed aside.
    if (mArrow) mArrow->SetPosition({pos.x, mArrow->Position().y, mArrow->Position().z});
}

void DescriptionPop_Panel::Hide() {
    if (mHide) mHide->SetActive(false);
    if (mDesc) mDesc->SetActive(false);
}

Vec3 DescriptionPop_Panel::ScreenToWorld(Vec3 point) const {
    return mUICamera ? mUICamera->ScreenToWorld(point) : point;
}

Vec3 DescriptionPop_Panel::WorldToScreen(Vec3 point) const {
    return mUICamera ? mUICamera->WorldToScreen(point) : point;
}

// With eChild this object is itself the child that fills its parent; with eParent it is the
// parent, and its direct children are stretched. The loop runs over a copy of the child list, so a
// change to the list cannot upset it.
void BeParentFromSelf::Expand() {
    const auto stretch = [](UiRect& rect) {
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        if (UiRect* parent = rect.ParentRect())
            rect.SetAnchoredPosition(parent->AnchoredPosition());
    };
    if (identity == Identity::eChild) {
        stretch(*UiRect::Of(Node()));
        return;
    }
    for (const Ptr<SceneObject>& child : std::vector(Node()->Children())) {
        if (UiRect* rect = UiRect::Find(*child)) stretch(*rect);
    }
}

// The direct children are all checked before any is searched deeper, so a near match wins over a
// deeper one under an earlier sibling. The name of the starting object itself is not tested.
Ref<SceneObject> CommonFindChild::FindChild(const Ref<SceneObject>& trans,
                                            std::string_view goName) {
    if (!trans) return nullptr;
    for (const Ptr<SceneObject>& child : trans->Children()) {
        if (child->Name() == goName) return child;
    }
    for (const Ptr<SceneObject>& child : trans->Children()) {
        if (const Ref<SceneObject> found = FindChild(child, goName)) return found;
    }
    return nullptr;
}

void GameCamera_Control::Describe(Fields& fields) {
    fields("mCamera", mCamera);
}

void GameCamera_Control::OnStarted() {
    // An orthographic size is half the visible height, so a screen 1080 high gives 540 and one
    // world unit covers one pixel. Placing the camera at half the width and height then puts the
    // lower left corner of the view at the origin.
    if (mCamera) mCamera->orthographicSize = static_cast<float>(CGameMgr::ScreenHeight() / 2);
    Node()->SetLocalPosition({static_cast<float>(CGameMgr::ScreenWidth() / 2),
                              static_cast<float>(CGameMgr::ScreenHeight() / 2), -100});
    // Only this component goes; the node and its camera stay.
    Destroy();
}

void InputField_Control::OnFocused() {
    // The field's own focus handling runs first, so the listener is called after it.
    InputField::OnFocused();
    OnSelectAction();
}
