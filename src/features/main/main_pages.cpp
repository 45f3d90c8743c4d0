/*
 * Builds the lobby's five pages from rows of constants and drives each of them through the panel
 * found in its view. A page gets its holder in OnInitBefore and its view and panel later, in
 * OnInit; the open, close, notification, language and event calls are then handed to that panel.
 * While there is no panel those calls do nothing, and an event query gets an empty answer. The
 * derived classes add nothing but their row.
 */
#include "features/main/main_pages.h"

#include "assets/resource_manager.h"
#include "base/log.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/fields.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"

REGISTER_COMPONENT(MainPageCells);

namespace {

// The equipment page's view is part of the lobby's own template, inside its holder.
constexpr MainPageBase::Row kChar{"1_char", "uipanel/EquipDress/equip_onoff_panel", true, true};
constexpr MainPageBase::Row kSoldier{"4_setting", "uipanel/offlineAward/CatchSoldierUIPanel", false,
                                     true};
constexpr MainPageBase::Row kFight{"2_battle", "uipanel/MainPanel/MainFightSection_Penal", false,
                                   true};
constexpr MainPageBase::Row kRelique{"3_card", "uipanel/ExploreRelique/Relique_Panel", false, true};
constexpr MainPageBase::Row kShop{"0_shop", "uipanel/Shopping/ShoppingUIPanel", true, false};

}  // namespace

void MainPageCells::Describe(Fields& fields) {
    fields("grid", grid);
}

void MainPageCells::OnRectChanged() {
    if (grid) grid->SetCellSize(Area().Size());
}

MainPageBase::MainPageBase(const Row& row, Ref<SceneObject> parent,
                           Ref<ScrollRecttransformtBase> pager)
    : CUIBase(std::move(parent)), row(row), mMainScroll(std::move(pager)) {}

void MainPageBase::OnInitBefore() {
    // A holder that the lobby's template already has is kept.
    child = mParent ? mParent->Find(row.holder) : nullptr;
    if (child) return;
    // The new holder takes the row's name because HasPanel looks it up in the strip by that name.
    child = SceneObject::Create(row.holder);
    child->AddComponent<UiRect>();
    GameCommonFuns::SetParentNormal(child, mParent);
}

// A panel already inside the holder is used, even an inactive one, and then no template is loaded.
// Otherwise the template is instantiated under the holder, or under mParent when there is no
// holder.
void MainPageBase::OnInit() {
    Ref<CPanelBase> panel =
        child ? child->GetComponentInChildren<CPanelBase>(Search::IncludeInactive) : nullptr;
    if (panel) {
        mView = panel->Node();
    } else {
        const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(row.view);
        if (!source) {
            logging::Error("The page view {} did not load", row.view);
            // A failed load leaves mCtrl unset, so the later calls on this page are ignored and do
            // not crash.
            return;
        }
        mView = source->Instantiate();
        GameCommonFuns::SetParentNormal(mView, child ? child : mParent);
        panel = mView->GetComponentInChildren<CPanelBase>(Search::IncludeInactive);
    }
    mCtrl = panel;
    if (!mCtrl) return;
    // The two orders matter to the panel: with initFirst its Initialize runs before it knows the
    // pager, otherwise the pager is already set when Initialize runs.
    if (row.initFirst) {
        mCtrl->Initialize();
        mCtrl->SetParams(mMainScroll);
    } else {
        mCtrl->SetParams(mMainScroll);
        mCtrl->Initialize();
    }
}

// Once the view exists, mCtrl is the answer. Before that the holder is searched and then the
// loaded template, without instantiating it, so asking does not build the page.
bool MainPageBase::HasPanel() const {
    if (mView) return static_cast<bool>(mCtrl);
    const Ref<SceneObject> holder = mParent ? mParent->Find(row.holder) : nullptr;
    if (holder && holder->GetComponentInChildren<CPanelBase>(Search::IncludeInactive)) return true;
    const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(row.view);
    return source && source->GetComponentInChildren<CPanelBase>(Search::IncludeInactive);
}

void MainPageBase::OnOpen() {
    if (!mCtrl) return;
    // The node is switched on before Open and, in OnClose, switched off after Close, so the panel
    // runs both calls while its own node is active.
    if (!mCtrl->Node()->ActiveSelf()) mCtrl->Node()->SetActive(true);
    mCtrl->Open();
}

void MainPageBase::OnClose() {
    if (!mCtrl) return;
    mCtrl->Close();
    if (mCtrl->Node()->ActiveSelf()) mCtrl->Node()->SetActive(false);
}

void MainPageBase::OnHandleNotify(const Notification& notification) {
    if (mCtrl) mCtrl->OnControlNotify(notification);
}

void MainPageBase::OnChangeLanguage() {
    if (mCtrl) mCtrl->SwitchLanguage();
}

AnyValue MainPageBase::OnGetEvent(std::string_view eventName) {
    // An empty answer lets MainPanel_Control::GetEvent go on to the next page.
    return row.answersEvents && mCtrl ? mCtrl->OnGetEvent(eventName) : AnyValue();
}

MainSectionChar_Panel::MainSectionChar_Panel(Ref<SceneObject> parent,
                                             Ref<ScrollRecttransformtBase> pager)
    : MainPageBase(kChar, std::move(parent), std::move(pager)) {}

MainPanel_Section_Four::MainPanel_Section_Four(Ref<SceneObject> parent,
                                               Ref<ScrollRecttransformtBase> pager)
    : MainPageBase(kSoldier, std::move(parent), std::move(pager)) {}

MainPanel_Fight::MainPanel_Fight(Ref<SceneObject> parent, Ref<ScrollRecttransformtBase> pager)
    : MainPageBase(kFight, std::move(parent), std::move(pager)) {}

MainPanel_Section_Three::MainPanel_Section_Three(Ref<SceneObject> parent,
                                                 Ref<ScrollRecttransformtBase> pager)
    : MainPageBase(kRelique, std::move(parent), std::move(pager)) {}

MainSectionShop_Panel::MainSectionShop_Panel(Ref<SceneObject> parent,
                                             Ref<ScrollRecttransformtBase> pager)
    : MainPageBase(kShop, std::move(parent), std::move(pager)) {}
