/*
 * Shows the name and description of a skill, item, equipment, character, buff or skin on a board
 * beside a target. Whoever wants a tip fills ItemTips_Module's data first; OnOpen copies it,
 * RefreshUI looks up the row for its kind, Show writes the texts and AdjustPos places the board by
 * their width. Hiding only moves the panel's holder to POS_UNVISIBLE while the window stays open,
 * so a later ReOpenUI has to bring the holder back and read the data again.
 */
#include "features/social/item_tips/item_tips_panel.h"

#include "base/log.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/skill_tables.h"
#include "config/schema/character.h"
#include "config/schema/equipment.h"
#include "config/schema/hero.h"
#include "config/schema/item.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/util/common_function.h"
#include "engine/render/screen.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/social/item_tips/item_tips_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/common/small_widgets.h"

REGISTER_PLAIN_CONTROL(ItemTips_Control, NotifyStrings::Mode_ItemTip::ReOpenUI,
                       NotifyStrings::Mode_ItemTip::Close);
REGISTER_COMPONENT(ItemTips_Panel);

void ItemTips_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("mTxtName", mTxtName)("mTxtDesc", mTxtDesc)("mItemBg", mItemBg)("mBg", mBg);
    fields("mTransArrow", mTransArrow);
}

void ItemTips_Panel::OnInitialize() {
    // Both ratios are taken as floats, since whole-number division would drop the fraction
    // AdjustPos compares. They are set once here, so a later change of screen size is not picked
    // up.
    mStandardFac =
        static_cast<float>(CGameMgr::DesignWidth) / static_cast<float>(CGameMgr::DesignHeight);
    mCurFac = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

void ItemTips_Panel::OnStarted() {
    // A press on the background's filter hides the tip wherever it lands; without a filter only
    // the Close notification does.
    if (const Ref<MaskFiltersUI> filter = mBg->GetComponent<MaskFiltersUI>())
        filter->CallBack = {this, [this](Vec2) { Hide(); }};
}

// An open window is not enough, because a hidden tip keeps its window; the holder must also be
// away from POS_UNVISIBLE. A missing control, panel or holder counts as not shown.
bool ItemTips_Panel::IsShown() {
    if (!App_Panel::IsWindowOpened(WindowID_ItemTip)) return false;
    const Ptr<CControlBase> control = App_Panel::ControlOf(WindowID_ItemTip);
    const Ref<CPanelBase> panel = control ? control->ctrl() : nullptr;
    const Ref<SceneObject> holder = panel ? panel->Node()->Parent() : nullptr;
    return holder && holder->LocalPosition() != POS_UNVISIBLE;
}

void ItemTips_Panel::Hide() {
    Node()->Parent()->SetLocalPosition(POS_UNVISIBLE);
}

void ItemTips_Panel::OnOpen() {
    const ItemTips_Module::ModuleData& data = ItemTips_Module::GetModule().GetModuleData();
    mSkillID = data.mSkillID;
    mTarget = data.mTarget;
    mOffset = data.offset;
    RefreshUI();
}

// Returns false when the row was not found, after logging it with `bean` and `idName`; the board
// then keeps its former texts. A `tipDesc` that is not empty takes the place of `desc` and is not
// split into lines by length.
bool ItemTips_Panel::Show(bool found, const char* bean, const char* idName, const std::string& name,
                          const std::string& desc, const std::string& tipDesc) {
    if (!found) {
        logging::Error("[ItemTipUICtrl] RefreshUI {} == null, {} = {}", bean, idName, mSkillID);
        return false;
    }
    mTxtName->SetText(name);
    if (!tipDesc.empty()) {
        mItemBg->SetPivot({0.5f, 0.25f});
        // a stray backslash shows as it stands
        mTxtDesc->SetText(text::TryUnescape(tipDesc).value_or(tipDesc));
    } else {
        mTxtDesc->SetText(
            RoDurir::Utility::CommonFunction::SplitStrToLines(desc, ONE_LINE_MAX_NUM));
    }
    return true;
}

void ItemTips_Panel::RefreshUI() {
    // The panel is reused, and an earlier tip with its own tip text may have left the pivot at
    // 0.25, so it is put back before each fill.
    mItemBg->SetPivot({0.5f, 0.5f});
    const CDTMgr& tables = CDTMgr::Instance();
    const int id = mSkillID;
    bool shown = true;
    // The kind is read straight from the module, not copied in OnOpen like the id, so both must be
    // set together before a refresh.
    switch (ItemTips_Module::GetModule().GetModuleData().mType) {
        case ItemTipType::Skill: {
            const auto row = tables.DT_Skill_Skill.GetItemByID(id);
            // The texts are worked out before Show can test `found`, so each one needs its own
            // check for a missing row.
            shown = Show(static_cast<bool>(row), "mSkillBean", "skillID",
                         row ? row->sSkillName : "", row ? row->sSkillDesc : "", "");
            break;
        }
        case ItemTipType::Item: {
            const auto row = tables.DT_Item.GetItemByID(id);
            shown = Show(static_cast<bool>(row), "mItemBean", "skillID", row ? row->sName : "",
                         row ? row->sDec : "", row ? row->sDescInTip : "");
            break;
        }
        case ItemTipType::Equip: {
            const auto row = tables.DT_Equip.GetItemByID(id);
            shown = Show(static_cast<bool>(row), "mEquipBean", "equipID", row ? row->sName : "",
                         row ? row->sDesc : "", row ? row->sDescInTip : "");
            break;
        }
        case ItemTipType::Char: {
            const auto row = tables.DT_Character_Char.GetItemByID(id);
            shown = Show(static_cast<bool>(row), "mCharBean", "charID", row ? row->sName : "",
                         row ? row->sHeroIntro : "", "");
            break;
        }
        case ItemTipType::Buff: {
            const auto row = tables.DT_Buff_Alone.GetItemByID(id);
            // A buff's notes serve as both its heading and its description.
            shown = Show(static_cast<bool>(row), "mBuffBean", "buffID", row ? row->sNotes : "",
                         row ? row->sNotes : "", "");
            break;
        }
        case ItemTipType::Skin: {
            const auto row = tables.DT_Character_Skin.GetItemByID(id);
            shown = Show(static_cast<bool>(row), "mSkinBean", "skinID", row ? row->sName : "",
                         row ? row->sSkinIntro : "", row ? row->sDescInTip : "");
            break;
        }
    }
    // Placing comes last because it measures the texts that Show has just set.
    if (shown) AdjustPos();
}

void ItemTips_Panel::AdjustPos() {
    // Without a target the board stays where it last stood.
    if (!mTarget) return;
    // On a screen wider than the design's the board stays within the panel's own width. The panel
    // stretches over the screen, so that is its laid-out width: its size delta is 0, which put
    // every tip off the screen's left edge.
    const Ref<UiRect> panelRect = Node()->GetComponent<UiRect>();
    const float width = mCurFac > mStandardFac && panelRect
                            ? panelRect->Width()
                            : static_cast<float>(CGameMgr::DesignWidth);
    const Ref<SceneObject> parent = mItemBg->Node()->Parent();
    // The target is brought into the coordinates of the board's parent, where the checks below
    // take x = 0 as the left edge and `width` as the right one.
    const Vec3 p = parent->WorldToLocal(mTarget->Position());
    const Ref<UiRect> targetRect = mTarget->GetComponent<UiRect>();
    mPosTarget = p;
    // The board is raised by the target's full height and the caller's offset; a target without a
    // UiRect adds no height.
    mPosTarget.y += (targetRect ? targetRect->Size().y : 0) + mOffset;
    // The board is as wide as its widest line and its layout's padding beside it, so that the
    // whole board stays on the screen.
    constexpr float kPadding = 60;  // without a layout
    const Ref<LayoutGroup> layout = mItemBg->Node()->GetComponentInChildren<LayoutGroup>();
    const float padding = layout ? layout->Padding().Total(kHorizontal) : kPadding;
    const float half =
        (std::max(mTxtName->PreferredWidth(), mTxtDesc->PreferredWidth()) + padding) * 0.5f;
    // Only x is changed below, so the arrow keeps its height from the layout.
    Vec3 arrow = mTransArrow->LocalPosition();
    // The board is pushed back inside and the arrow takes up the shift, so that the two x values
    // still add up to the target's. With width 720 and half 200, a target at 50 puts the board at
    // 200 and the arrow at -150; one at 650 puts them at 520 and 130.
    if (p.x - half < 0) {
        mPosTarget.x = half;
        arrow.x = p.x - half;
    } else if (p.x + half - width > 0) {
        mPosTarget.x = width - half;
        arrow.x = p.x + half - width;
    } else {
        arrow.x = 0;
    }
    mTransArrow->SetLocalPosition(arrow);
    mItemBg->Node()->SetLocalPosition(mPosTarget);
}

void ItemTips_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::Mode_ItemTip::ReOpenUI) {
        // The holder returns before OnOpen, since AdjustPos converts the target's world position
        // into the space of the board's parent, which moves with the holder.
        Node()->Parent()->SetLocalPosition(Vec3{});
        OnOpen();
    } else if (notification.Name == NotifyStrings::Mode_ItemTip::Close) {
        Hide();
    }
}
