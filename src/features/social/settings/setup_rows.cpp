#include "features/social/settings/setup_rows.h"

#include "base/boot.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/env/build.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/input/input.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/pointer/pointer_router.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/effects/text_effects.h"

REGISTER_COMPONENT(SetupMusicCtrl);
REGISTER_COMPONENT(SetupSoundCtrl);
REGISTER_COMPONENT(SetupLanguageCtrl);
REGISTER_COMPONENT(SetupQualityCtrl);
REGISTER_COMPONENT(SetupProducterCtrl);

namespace {

constexpr int kOnText = 1000006;
constexpr int kOffText = 1000007;
constexpr int kLanguageCaption = 1000004;
constexpr int kQualityCaption = 1000005;
constexpr int kProducerCaption = 1700094;
constexpr int kProducerValue = 1700095;
const Color kOnOutline = Color::Bytes(28, 144, 186);
const Color kOffOutline = Color::Bytes(184, 114, 18);

// Quality id to the common text of its name, in the order of the list.
constexpr std::pair<int, int> mQualityHigh[] = {{1, 1000009}, {2, 1000010}};

// The common text of a quality's name, or none for an id that the list lacks.
const int* QualityText(int id) {
    const auto* found = std::ranges::find(mQualityHigh, id, &std::pair<int, int>::first);
    return found == std::end(mQualityHigh) ? nullptr : &found->second;
}

// The languages offered, shared by every language row of one boot.
struct LanguageDic {
    OrderedMap<std::string, std::string> languageDic;
};

void SetOptionText(const Ref<SceneObject>& option, const std::string& text) {
    option->Require<Text>("Text")->SetText(text);
}

void ShowSelected(const Ref<SceneObject>& option, bool selected) {
    option->Require("SelectedIcon")->SetActive(selected);
}

// An open list holds the focus, so that a press outside its row takes the focus and closes it.
// The options are buttons, which take the focus themselves: a press on one, or on the row's own
// button, leaves the list to the click.
bool PressBeginsInside(const Ref<SceneObject>& row) {
    for (const Touch& touch : Input::Instance().Touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        const Ref<SceneObject> hit = PointerRouter::HitTest(touch.position);
        if (hit && (hit == row || hit->IsUnder(row))) return true;
    }
    return false;
}

// An open list turns the arrow on its button upside down, and back when it closes.
void MirrorVertically(CButtonQel& button) {
    const Vec3 scale = button.Node()->LocalScale();
    button.Node()->SetLocalScale({1, -scale.y, 1});
}

// The frame of the window that holds a row, or none outside a window.
std::optional<Rect> WindowFrameOf(const Ref<SceneObject>& row) {
    for (Ref<SceneObject> at = row->Parent(); at; at = at->Parent())
        if (const Ref<SceneObject> frame = at->Find("Frame"))
            return UiRect::Of(frame)->WorldBounds();
    return std::nullopt;
}

// A list opens below its row, or above it where the window's foot would cut it and there is more
// room above: it stays inside the window, over the rows rather than the screen's tab bar. Its row
// goes last among the rows, so that the list is drawn over its neighbours and takes their taps.
void PlaceOpenList(const Ref<SceneObject>& row, const Ref<SceneObject>& list) {
    row->MoveToLast();
    const Ref<UiRect> rect = UiRect::Of(list);
    const auto flip = [&] {
        rect->SetPivot({rect->Pivot().x, 1 - rect->Pivot().y});
        rect->SetAnchoredY(-rect->AnchoredPosition().y);
    };
    if (rect->Pivot().y < 0.5f) flip();  // below, as the template has it
    layout::RebuildNow(*list);
    const std::optional<Rect> window = WindowFrameOf(row);
    if (!window) return;
    const Rect below = rect->WorldBounds();
    if (below.y >= window->y) return;
    const Rect at = UiRect::Of(row)->WorldBounds();
    const float roomBelow = at.Center().y - window->y, roomAbove = window->Max().y - at.Center().y;
    if (roomAbove > roomBelow) flip();
}

Ref<SceneObject> MakeOption(const Ref<SceneObject>& templ, const Ref<SceneObject>& parent,
                            const std::string& text, bool selected) {
    Ref<SceneObject> option = templ->Instantiate(parent);
    option->SetActive(true);
    option->SetLocalScale({1, 1, 1});
    SetOptionText(option, text);
    ShowSelected(option, selected);
    return option;
}

}  // namespace

void SetupSwitchCtrl::DescribeParts(Fields& fields, const char* captionName,
                                    const char* buttonName) {
    UiElement::Describe(fields);
    fields(captionName, caption)("Text_Value", Text_Value)("sprite_Open", sprite_Open);
    fields("sprite_Close", sprite_Close)(buttonName, button);
}

void SetupSwitchCtrl::OnCreated() {
    button->onClick = {this, [this] {
                           Toggle();
                           UpdateShow();
                       }};
    UpdateShow();
}

void SetupSwitchCtrl::UpdateShow() {
    SetSwitch(Current());
    caption->SetText(CommonText(CaptionText()));
}

void SetupSwitchCtrl::SetSwitch(bool on) {
    sprite_Open->SetActive(on);
    sprite_Close->SetActive(!on);
    Text_Value->SetText(CommonText(on ? kOnText : kOffText));
    if (const Ref<Ko::UI::KoOutLine> outline =
            Text_Value->Node()->GetComponent<Ko::UI::KoOutLine>())
        outline->SetEffectColor(on ? kOnOutline : kOffOutline);
}

bool SetupMusicCtrl::Current() const {
    return SoundManager::Instance().GetMusic();
}

void SetupMusicCtrl::Toggle() {
    SoundManager::Instance().ChangeMusic();
}

bool SetupSoundCtrl::Current() const {
    return SoundManager::Instance().GetSound();
}

void SetupSoundCtrl::Toggle() {
    SoundManager::Instance().ChangeSound();
}

void SetupLanguageCtrl::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("Text_LanguageContent", Text_LanguageContent)("Text_Language", Text_Language);
    fields("Button_Language", Button_Language)("Trans_Options", Trans_Options);
    fields("optionPref", optionPref);
}

void SetupLanguageCtrl::OnCreated() {
    Button_Language->onClick = {this, &SetupLanguageCtrl::OnToggleList};
    // Only the mainland edition keeps its one language. Shut in every edition, as no window
    // enables the row, the list left no player a way to change the language.
    SetEnable(!RoDurir::Build::IsChinaVer());
    UpdateLanguage();
    Trans_Options->SetActive(false);
    const std::string current = LanguageManager::Instance().GetLanguageString();
    for (const auto& [code, name] : GetLanguageDic()) {
        const Ref<SceneObject> option =
            MakeOption(optionPref, Trans_Options, name, code == current);
        const std::string chosen = code;
        option->GetComponent<Button>()->onClick +=
            Delegate<>{this, [this, chosen] { Choose(chosen); }};
        LanguageOptions[code] = option;
    }
}

const OrderedMap<std::string, std::string>& SetupLanguageCtrl::GetLanguageDic() {
    auto& languages = PerBoot<LanguageDic>().languageDic;
    if (languages.empty())
        for (const auto& [code, name] : LanguageManager::languagedic()) languages.Add(code, name);
    return languages;
}

void SetupLanguageCtrl::SetEnable(bool enable) {
    Button_Language->SetEnabled(enable);
    Button_Language->SetEnable(enable);
}

void SetupLanguageCtrl::OnToggleList() {
    Trans_Options->SetActive(!Trans_Options->ActiveSelf());
    if (Trans_Options->ActiveSelf()) PlaceOpenList(Node(), Trans_Options);
    MirrorVertically(*Button_Language);
    if (Trans_Options->ActiveSelf()) PointerRouter::Instance().SetFocus(Node());
}

void SetupLanguageCtrl::OnFocusLost() {
    if (Trans_Options->ActiveSelf() && !PressBeginsInside(Node())) OnToggleList();
}

void SetupLanguageCtrl::Choose(const std::string& code) {
    LanguageManager::Instance().ChangeLanguage(code);
    FuncGuideTipItemManager::GetInstance().OnLanguageChange();
    CUIFrame::SendNotification(NotifyStrings::MainUI::SwitchLanguage);
    Trans_Options->SetActive(false);
    MirrorVertically(*Button_Language);
    MarkCurrent();
}

void SetupLanguageCtrl::MarkCurrent() {
    const std::string current = LanguageManager::Instance().GetLanguageString();
    for (const auto& [code, option] : LanguageOptions) ShowSelected(option, code == current);
}

void SetupLanguageCtrl::UpdateLanguage() {
    Text_LanguageContent->SetText(CommonText(kLanguageCaption));
    const auto& languages = LanguageManager::languagedic();
    const std::string* name = languages.Find(LanguageManager::Instance().GetLanguageString());
    Text_Language->SetText(name ? *name : languages.ValueOr(LanguageManager::EN));
}

void SetupQualityCtrl::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("Button_Quality", Button_Quality)("Text_QualityContent", Text_QualityContent);
    fields("Text_Quality", Text_Quality)("Trans_Options", Trans_Options)("optionPref", optionPref);
}

void SetupQualityCtrl::OnCreated() {
    Button_Quality->onClick = {this, &SetupQualityCtrl::OnToggleList};
    const int current = CGameMgr::QualityID();
    const int* name = QualityText(current);
    Text_Quality->SetText(name ? CommonText(*name) : std::string());
    for (const auto& [id, text] : mQualityHigh) {
        const Ref<SceneObject> option =
            MakeOption(optionPref, Trans_Options, CommonText(text), id == current);
        const int chosen = id;
        option->GetComponent<Button>()->onClick +=
            Delegate<>{this, [this, chosen] { Choose(chosen); }};
        QualityOptions[id] = option;
    }
}

void SetupQualityCtrl::OnToggleList() {
    Trans_Options->SetActive(!Trans_Options->ActiveSelf());
    if (Trans_Options->ActiveSelf()) PlaceOpenList(Node(), Trans_Options);
    MirrorVertically(*Button_Quality);
    if (Trans_Options->ActiveSelf()) PointerRouter::Instance().SetFocus(Node());
}

void SetupQualityCtrl::OnFocusLost() {
    if (Trans_Options->ActiveSelf() && !PressBeginsInside(Node())) OnToggleList();
}

void SetupQualityCtrl::Choose(int id) {
    Trans_Options->SetActive(false);
    Text_Quality->SetText(CommonText(*QualityText(id)));
    CGameMgr::SetQualityID(id);
    MarkCurrent(id);
    MirrorVertically(*Button_Quality);
}

void SetupQualityCtrl::MarkCurrent(int id) {
    for (const auto& [option, object] : QualityOptions) ShowSelected(object, option == id);
}

void SetupQualityCtrl::UpdateShow() {
    Text_QualityContent->SetText(CommonText(kQualityCaption));
    Text_Quality->SetText(CommonText(*QualityText(CGameMgr::QualityID() == 2 ? 2 : 1)));
}

void SetupQualityCtrl::UpdateLanguage() {
    UpdateShow();
    for (const auto& [id, option] : QualityOptions)
        SetOptionText(option, CommonText(*QualityText(id)));
}

void SetupProducterCtrl::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("Text_Producter", Text_Producter)("Text_Value", Text_Value);
    fields("Button_producter", Button_producter);
}

void SetupProducterCtrl::OnCreated() {
    Button_producter->onClick = {this, [] { App_Panel::ShowWindow(WindowID_Producer); }};
    UpdateLanguage();
}

void SetupProducterCtrl::UpdateLanguage() {
    Text_Producter->SetText(CommonText(kProducerCaption));
    Text_Value->SetText(CommonText(kProducerValue));
}
