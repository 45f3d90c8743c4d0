/*
 * Shows the supported languages in a scrolling list and switches the game's language when a row is
 * clicked. The window takes the list of languages once, at its initialization, and the scroll
 * group hands it a row and an index to fill. A row reports its click through a delegate to the
 * window, which changes the language and refreshes the list, so that the mark moves to the new
 * row.
 */
#include "features/social/settings/language_panel.h"

#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/sound/sound_manager.h"
#include "engine/ui/text/text.h"
#include "features/social/settings/setup_rows.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/lists/infinity_scroll_group.h"

REGISTER_PLAIN_CONTROL(Language_Control);
REGISTER_COMPONENT(LanguageOne_Panel);
REGISTER_COMPONENT(LanguageInfinity);
REGISTER_COMPONENT(Language_Panel);

namespace {

constexpr int kTitle = 1000004;
constexpr int kOpenSound = 1000013;

}  // namespace

void LanguageOne_Panel::Describe(Fields& fields) {
    fields("Text_Language", Text_Language)("Button_Language", Button_Language)("fg", fg);
}

void LanguageOne_Panel::OnCreated() {
    // The listener is looked up at the click, not here, so a row can exist before the window has
    // assigned one.
    Button_Language->onClick = {this, [this] {
                                    if (OnClickButton) OnClickButton(Ref<LanguageOne_Panel>(this));
                                }};
}

void LanguageOne_Panel::Init(int /*index*/, const std::string& language) {
    mLanguage = language;
    Text_Language->SetText(LanguageManager::languagedic().ValueOr(language));
    UpdateChoose();
}

// Compares with the manager's current language each time, so it has to run again after a change;
// Init does so once it has stored the row's language.
void LanguageOne_Panel::UpdateChoose() {
    fg->SetActive(mLanguage == LanguageManager::Instance().GetLanguageString());
}

void Language_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_Title", Text_Title)("Button_Close", Button_Close)("Button_Shadow", Button_Shadow);
    fields("mInfinity", mInfinity)("copyitems", copyitems);
}

void Language_Panel::OnInitialize() {
    const Delegate<> close{this, [] { App_Panel::CloseWindow(WindowID_Language); }};
    Button_Close->onClick = close;
    Button_Shadow->onClick = close;
    mInfinity->Init(1);
    mInfinity->updatecallback = {this, &Language_Panel::UpdateChildCallBack};
    mList = SetupLanguageCtrl::GetLanguageDic().Keys();
    copyitems->SetActive(false);
}

void Language_Panel::OnOpen() {
    SoundManager::Instance().PlayUI(kOpenSound);
    InitUI();
}

// The count goes in before the refresh, which fills the rows by it.
void Language_Panel::InitUI() {
    mInfinity->SetItemCount(static_cast<int>(mList.size()));
    mInfinity->Refresh();
}

// The index must lie within mList, or at() throws. Assigning the listener, rather than adding to
// it, keeps a row that is filled again at one call per click.
void Language_Panel::UpdateChildCallBack(int index, const Ref<LanguageOne_Panel>& item) {
    item->Init(index, mList.at(static_cast<size_t>(index)));
    item->OnClickButton = {this, &Language_Panel::OnClickLanguage};
}

void Language_Panel::OnClickLanguage(const Ref<LanguageOne_Panel>& item) {
    // The change precedes the refresh because the rows compare themselves with the manager's
    // current language.
    LanguageManager::Instance().ChangeLanguage(item->Language());
    mInfinity->Refresh();
}

void Language_Panel::SwitchLanguage() {
    Text_Title->SetText(CommonText(kTitle));
}
