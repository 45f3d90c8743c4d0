/*
 * Runs five pop-up windows around reliques: a suit that can be activated or has risen a star, a
 * titled text, a suit's attributes, a newly opened chapter, and the purchase of a relique. What a
 * window shows arrives by notification: OnControlNotify takes an id or a text from the body, in
 * some windows a title or state from the type, and fills the widgets listed in Describe. Suits,
 * reliques and chapters are looked up by id in Relique_Module and only read here; the buttons send
 * requests or notifications instead. The id on show is kept in a member, because the click or
 * delayed call that follows carries no argument.
 */
#include "features/reliques/relique_windows.h"

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/relique_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/reliques/relique_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

// The notification names given for each control are the ones its panel tests in OnControlNotify,
// so the two lists have to be kept in step.
REGISTER_PLAIN_CONTROL(ReliqueSuitChange_Control, NotifyStrings::ReliqueSuitChange::SUIT_ACHIEVE,
                       NotifyStrings::ReliqueSuitChange::SUIT_ADDLEVEL);
REGISTER_PLAIN_CONTROL(ReliqueDetailInfo_Control,
                       NotifyStrings::ReliqueDetailInfo::DetailInfoRefresh,
                       NotifyStrings::ReliqueDetailInfo::DrawRefresh);
REGISTER_PLAIN_CONTROL(ReliqueSuitAttr_Control, NotifyStrings::ReliqueSuitAttr::SuitAttrRefresh);
REGISTER_PLAIN_CONTROL(ReliqueChapterOpen_Control, NotifyStrings::ReliqueChapterOpen::ChapterOpen);
REGISTER_PLAIN_CONTROL(ReliqueBuy_Control, NotifyStrings::ReliqueBuy::BuyRefresh);
REGISTER_COMPONENT(ReliqueSuitChange_Panel);
REGISTER_COMPONENT(ReliqueDetailInfo_Panel);
REGISTER_COMPONENT(ReliqueSuitAttr_Panel);
REGISTER_COMPONENT(ReliqueChapterOpen_Panel);
REGISTER_COMPONENT(ReliqueBuy_Panel);

using namespace view_parts;

namespace {

constexpr int kSureText = 200001;
constexpr int kActivateText = 600058;
constexpr int kActivateTipText = 600085;
constexpr int kAchieveTitle = 600049;
constexpr int kAddStarTitle = 600050;
constexpr int kBonusesTitle = 600080;
constexpr int kChapterOpenText = 600068;
constexpr int kNowText = 600076;
constexpr int kNextText = 600077;
constexpr int kMaxText = 600081;
constexpr int kNameText = 600082;
constexpr int kLevelText = 600083;
constexpr int kBuyText = 600072;
constexpr int kNoCoinsText = 600056;
constexpr int kChangeSound = 1000019;
// The wait between the click on activate and the request, during which suitEffectGo plays.
constexpr float kActivateDelay = 0.7f;
constexpr float kChapterOpenTime = 2;
constexpr float kBarTime = 0.5f;

// A body of another type, or none, reads as 0, so callers meet an id of 0 rather than a failure.
int BodyInt(const Notification& notification) {
    const int* value = notification.Body.If<int>();
    return value ? *value : 0;
}

std::string BodyText(const Notification& notification) {
    const std::string* value = notification.Body.If<std::string>();
    return value ? *value : std::string();
}

// An object that is already active would not notice SetActive(true) alone; switching it off first
// makes it go through activation again, which starts its effect from the beginning.
void Restart(const Ref<SceneObject>& object) {
    if (!object) return;
    object->SetActive(false);
    object->SetActive(true);
}

/// A relique's description with its values in the placeholders, its line breaks made real.
std::string DescText(const cfg::TRelique_Relique& bean, const std::vector<std::string>& values) {
    // The values go in by position: "{0} and {1}" with the values 5 and 8 becomes "5 and 8". A
    // placeholder whose number has no value stays in the text as it is.
    std::string text = bean.sDesc;
    for (size_t i = 0; i < values.size(); ++i)
        text = text::Replace(text, "{" + std::to_string(i) + "}", values[i]);
    // The table's text holds a backslash followed by the letter n, two characters, which become
    // one newline here.
    return text::Replace(text, "\\n", "\n");
}

/// The values of a relique's attributes at a level: nothing below level 1 but zeros.
std::vector<std::string> ValuesAt(const cfg::TRelique_Relique& bean, int level) {
    const std::vector<std::string> props = CDTMgr::SpliteStrToString(bean.sProp, '|');
    const std::vector<std::string> ups = CDTMgr::SpliteStrToString(bean.sPropUp, '|');
    std::vector<std::string> values;
    // Level 1 gives the base value and each further level adds the step once. With sProp "10|4",
    // sPropUp "2" and level 3, the first value is 10 + 2 * 2 = 14, and the second stays 4 because
    // it has no step. A number that cannot be parsed counts as 0.
    for (size_t i = 0; i < props.size(); ++i) {
        if (level < 1) {
            values.push_back("0");
            continue;
        }
        const float prop = parse::TryFloat(props[i]).value_or(0);
        const float up = i < ups.size() ? parse::TryFloat(ups[i]).value_or(0) : 0;
        values.push_back(ToText(prop + up * static_cast<float>(level - 1)));
    }
    return values;
}

}  // namespace

// The suit-change window.

void ReliqueSuitChange_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btnClose", btnClose)("txtTitle", txtTitle)("item", item)("txtAttribute", txtAttribute);
    fields("txtSuitLevel", txtSuitLevel)("btnActiveSuit", btnActiveSuit)("txtBtnName", txtBtnName);
    fields("txtBtnTip", txtBtnTip)("objEffectAddLevel", objEffectAddLevel);
    fields("objEffectAchieve", objEffectAchieve)("suitEffectAchieve", suitEffectAchieve);
    fields("suitEffectGo", suitEffectGo)("effectAddLevelUp", effectAddLevelUp);
}

void ReliqueSuitChange_Panel::OnInitialize() {
    if (btnClose)
        btnClose->onClick = {this, [] { App_Panel::CloseWindow(WindowID_ReliqueSuitChange); }};
    if (btnActiveSuit) btnActiveSuit->onClick = {this, &ReliqueSuitChange_Panel::BtnClickActive};
}

void ReliqueSuitChange_Panel::OnOpen() {
    // The change may be announced while the purchase window is still open, so that window is
    // closed first.
    if (App_Panel::IsWindowOpened(WindowID_ReliqueBuy)) App_Panel::CloseWindow(WindowID_ReliqueBuy);
    SwitchLanguage();
}

void ReliqueSuitChange_Panel::OnClose() {
    // Restart leaves this effect active, so it is switched off here; otherwise it would still be
    // on when the window is next opened.
    SetActive(suitEffectGo, false);
}

void ReliqueSuitChange_Panel::SwitchLanguage() {
    SetText(txtBtnName, CommonText(kActivateText));
    SetText(txtBtnTip, CommonText(kActivateTipText));
}

void ReliqueSuitChange_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::ReliqueSuitChange::SUIT_ACHIEVE)
        RefreshUI(BodyInt(notification), SuitChangeType::SuitAchieve);
    else if (notification.Name == NotifyStrings::ReliqueSuitChange::SUIT_ADDLEVEL)
        RefreshUI(BodyInt(notification), SuitChangeType::SuitAddStar);
}

// Fills the window for one of its two cases. The activate button and the achieve effects belong to
// a suit that can be activated, the add-level effects to one that rose a star, so each switch
// below is set in both cases to undo what the previous announcement left.
void ReliqueSuitChange_Panel::RefreshUI(int suitId, SuitChangeType type) {
    curSuitId = suitId;
    ReliqueSuitVo* suit = Relique_Module::GetSingleSuitData(suitId);
    if (!suit) return;
    SoundManager::Instance().PlayUI(kChangeSound);
    const bool achieve = type == SuitChangeType::SuitAchieve;
    if (achieve)
        SetActive(effectAddLevelUp, false);
    else
        Restart(effectAddLevelUp);
    SetText(txtTitle, CommonText(achieve ? kAchieveTitle : kAddStarTitle));
    SetActive(btnActiveSuit ? btnActiveSuit->Node() : nullptr, achieve);
    SetActive(objEffectAddLevel, !achieve);
    SetActive(objEffectAchieve, achieve);
    SetActive(suitEffectAchieve, achieve);
    SetText(txtAttribute, ReliqueSuit_Item::SummedAttributes(*suit));
    // The test passes for levels up to the suit's own, and only once the suit is active: at curLv
    // 3 the levels 1 to 3 pass in state HasActive, and none pass in another state.
    if (item)
        SetText(txtSuitLevel, item->LevelBonuses(*suit, [suit](int level) {
            return suit->curLv >= level && suit->state == ReliqueSuitState::HasActive;
        }));
    if (item) item->UpdateChangeUI(suit, type);
}

// The request does not go at the click: the effect starts now and DelaySend follows after
// kActivateDelay.
void ReliqueSuitChange_Panel::BtnClickActive() {
    Restart(suitEffectGo);
    CallAfter("DelaySend", kActivateDelay, {this, &ReliqueSuitChange_Panel::DelaySend});
}

void ReliqueSuitChange_Panel::DelaySend() {
    // Chapter and suit are read when the delay ends, not at the click. An id of 0 stands for none
    // chosen, and then nothing is sent.
    const int chapter = Relique_Module::GetCurChapterId();
    if (chapter != 0 && curSuitId != 0) Relique_Module::SendReliqueActivateReq(chapter, curSuitId);
}

// The detail window.

void ReliqueDetailInfo_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btnClose", btnClose)("btnSure", btnSure)("txtTitle", txtTitle);
    fields("txtSuitAttr", txtSuitAttr)("txtBtnSure", txtBtnSure);
}

void ReliqueDetailInfo_Panel::OnInitialize() {
    // Both buttons share one delegate, so the close button and the confirm button do the same.
    const Delegate<> close{this, [] { App_Panel::CloseWindow(WindowID_ReliqueDetailInfo); }};
    if (btnClose) btnClose->onClick = close;
    if (btnSure) btnSure->onClick = close;
}

void ReliqueDetailInfo_Panel::SwitchLanguage() {
    SetText(txtBtnSure, CommonText(kSureText));
}

void ReliqueDetailInfo_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name != NotifyStrings::ReliqueDetailInfo::DetailInfoRefresh &&
        notification.Name != NotifyStrings::ReliqueDetailInfo::DrawRefresh)
        return;
    // The two notifications are shown alike: the body is the text and the notification's type
    // carries the title.
    SetText(txtSuitAttr, BodyText(notification));
    SetText(txtTitle, notification.Type);
}

// The suit-attribute window.

void ReliqueSuitAttr_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btnClose", btnClose)("txtTitle", txtTitle)("txtSuitAttr", txtSuitAttr);
    fields("txtSuitSkill", txtSuitSkill)("txtAttrTitle", txtAttrTitle);
}

void ReliqueSuitAttr_Panel::OnInitialize() {
    if (btnClose)
        btnClose->onClick = {this, [] { App_Panel::CloseWindow(WindowID_ReliqueSuitAttr); }};
}

void ReliqueSuitAttr_Panel::SwitchLanguage() {
    SetText(txtAttrTitle, CommonText(kBonusesTitle));
}

void ReliqueSuitAttr_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name != NotifyStrings::ReliqueSuitAttr::SuitAttrRefresh) return;
    SetText(txtTitle, notification.Type);
    // The body packs two texts around a '^': "A^B" puts A in the attributes and B in the bonuses.
    // A body that does not split into exactly two leaves both texts as they were, though the title
    // has already changed.
    const std::vector<std::string> parts = text::Split(BodyText(notification), '^');
    if (parts.size() != 2) return;
    SetText(txtSuitAttr, parts[0]);
    SetText(txtSuitSkill, parts[1]);
}

// The chapter-open window.

void ReliqueChapterOpen_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btnClose", btnClose)("txtTitle", txtTitle);
}

void ReliqueChapterOpen_Panel::OnInitialize() {
    if (btnClose) btnClose->onClick = {this, &ReliqueChapterOpen_Panel::BtnClickClose};
}

void ReliqueChapterOpen_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name != NotifyStrings::ReliqueChapterOpen::ChapterOpen) return;
    curChapterId = BodyInt(notification);
    if (const ReliqueChapterVo* chapter = Relique_Module::GetChapterData(curChapterId);
        chapter && chapter->Bean)
        SetText(txtTitle, Format(CommonText(kChapterOpenText), chapter->Bean->sName));
    // The close is scheduled even if the chapter was not found and the title not set, so the
    // window still goes away and CHAPTER_OPEN is still sent.
    CallAfter("BtnClickClose", kChapterOpenTime, {this, &ReliqueChapterOpen_Panel::BtnClickClose});
}

void ReliqueChapterOpen_Panel::BtnClickClose() {
    // A close by the button ends the wait for the close that would follow.
    CancelCalls("BtnClickClose");
    // The button and the timer both end here, so the listeners hear of the chapter whichever way
    // the window closes.
    CUIFrame::SendNotification(NotifyStrings::Relique::CHAPTER_OPEN, curChapterId);
    App_Panel::CloseWindow(WindowID_ReliqueChapterOpen);
}

// The relique-coin purchase window.

void ReliqueBuy_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btnClose", btnClose)("btnBuy", btnBuy)("txtTitle", txtTitle)("txtAttr", txtAttr);
    fields("txtBtn", txtBtn)("imgIcon", imgIcon)("txtNum", txtNum)("slider", slider);
    fields("txtCurLevel", txtCurLevel)("txtNextLevel", txtNextLevel)("txtProgress", txtProgress);
}

void ReliqueBuy_Panel::OnInitialize() {
    if (btnClose) btnClose->onClick = {this, [] { App_Panel::CloseWindow(WindowID_ReliqueBuy); }};
    if (btnBuy) btnBuy->onClick = {this, &ReliqueBuy_Panel::BtnClickBuy};
}

void ReliqueBuy_Panel::OnOpen() {
    SwitchLanguage();
}

void ReliqueBuy_Panel::SwitchLanguage() {
    SetText(txtBtn, CommonText(kSureText));
}

void ReliqueBuy_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::ReliqueBuy::BuyRefresh)
        RefreshUI(BodyInt(notification), notification.Type);
}

// Looks the relique up again by curReliqueId, so level and price are those at the moment of the
// click. Nothing on the window changes here; it is redrawn when a BuyRefresh notification reaches
// RefreshUI.
void ReliqueBuy_Panel::BtnClickBuy() {
    const ReliqueVo* vo = Relique_Module::GetSingleReliqueVoData(curReliqueId);
    // A price of 0 or less marks a relique that is not sold for coins, matching the forSale test
    // in RefreshUI.
    if (!vo || !vo->Bean || vo->Bean->iBuyBase <= 0) return;
    if (vo->curLv >= vo->Bean->iLevelLimit) {
        App_Panel::CloseWindow(WindowID_ReliqueBuy);
        return;
    }
    // Having exactly the price is enough: with a price of 100, 99 coins bring only the tip, while
    // 100 send the request.
    if (Player_Module::GetModule().nReliqueCoin() < vo->Bean->iBuyBase) {
        FloatTipsManager::Instance().Show(CommonText(kNoCoinsText));
        return;
    }
    Relique_Module::SendReliqueBuyReq(vo->id);
}

void ReliqueBuy_Panel::SetProgress(int progress, int limit) {
    SetText(txtProgress, std::to_string(progress) + " / " + std::to_string(limit));
}

// Moves the bar from one share to another, both between 0 and 1, and then calls done. Without a
// slider nothing runs, done included.
void ReliqueBuy_Panel::TweenBar(float from, float to, const Delegate<>& done) {
    if (!slider) return;
    const Ref<Slider> bar = slider;
    // A tween still running from an earlier refresh would go on writing to the same slider, so it
    // is ended first. Target(bar) below is what lets this call find it.
    tween::Kill(bar);
    bar->SetValue(from);
    tween::Value(from, to, kBarTime, {this, [bar](float v) { bar->SetValue(v); }})
        .Target(bar)
        .Eased(Ease::InCubic)
        .OnComplete(done);
}

// Shows a relique in one of three layouts: at its level limit without price or bar, not yet owned
// (level 0) without bar, or in between with both levels and the copies toward the next. An
// openState of "Opening" animates the bar for a copy just gained; other values set it at once.
void ReliqueBuy_Panel::RefreshUI(int reliqueId, const std::string& openState) {
    const ReliqueVo* vo = Relique_Module::GetSingleReliqueVoData(reliqueId);
    if (!vo || !vo->Bean) return;
    curReliqueId = reliqueId;
    const cfg::TRelique_Relique& bean = *vo->Bean;
    const Ref<SceneObject> bar = slider ? slider->Node() : nullptr;
    const Ref<SceneObject> price = txtNum ? txtNum->Node() : nullptr;
    const Ref<SceneObject> icon = imgIcon ? imgIcon->Node() : nullptr;
    const int lv = vo->curLv;
    if (lv >= bean.iLevelLimit) {
        SetText(txtTitle, Format(CommonText(kNameText), bean.sName, bean.iLevelLimit));
        SetText(txtBtn, CommonText(kSureText));
        SetActive(icon, false);
        SetActive(price, false);
        SetText(txtAttr, Format(CommonText(kMaxText), DescText(bean, ValuesAt(bean, lv))));
        SetActive(bar, false);
        return;
    }
    std::string attr;
    // At level 0 there is nothing to show for now, so the text holds only the next level, which is
    // level 1.
    if (lv != 0) attr = Format(CommonText(kNowText), DescText(bean, ValuesAt(bean, lv))) + "\n\n";
    attr += Format(CommonText(kNextText), DescText(bean, ValuesAt(bean, std::max(lv, 0) + 1)));
    SetText(txtAttr, attr);
    SetText(txtTitle, Format(CommonText(kNameText), bean.sName, lv));
    if (imgIcon) imgIcon->SetSprite(CGameSpriteMgr::GetItemUI("icon_relicscoin"));
    SetText(txtNum, std::to_string(bean.iBuyBase));
    // A relique without a price shows its sGetWay text on the button in place of the buy label,
    // and the coin icon and price are hidden.
    const bool forSale = bean.iBuyBase >= 1;
    SetText(txtBtn, forSale ? CommonText(kBuyText) : bean.sGetWay);
    SetActive(icon, forSale);
    SetActive(price, forSale);
    if (lv == 0) {
        SetActive(bar, false);
        return;
    }
    const auto levels = [this](int current) {
        SetText(txtCurLevel, Format(CommonText(kLevelText), current));
        SetText(txtNextLevel, Format(CommonText(kLevelText), current + 1));
    };
    levels(lv);
    SetActive(bar, true);
    const int progress = vo->progress;
    const int limit = vo->progressLimit;
    // A limit of 0 gives an empty bar instead of a division by zero.
    const auto share = [](int count, int of) {
        return of != 0 ? static_cast<float>(count) / static_cast<float>(of) : 0.f;
    };
    const bool opening = openState == "Opening";
    // The copy just gained is already counted in progress, so the bar starts one copy back: at 3
    // of 5 it runs from 0.4 to 0.6, while the text reads "3 / 5" from the start.
    if (progress != 0 && opening) {
        SetProgress(progress, limit);
        TweenBar(share(progress - 1, limit), share(progress, limit), {});
        return;
    }
    // Level 1 is left out because no earlier level's bar exists to fill; it falls through to the
    // plain display at the end.
    if (progress == 0 && opening && lv != 1) {
        // The copy just bought completed a level: the bar of the level before fills first.
        levels(lv - 1);
        const std::vector<std::string> steps = CDTMgr::SpliteStrToString(bean.sLevelUp, '|');
        // Entry lv - 2 holds the copies needed to get from level lv - 1 to lv, so the list must
        // have at least lv - 1 entries. For level 3 that is two entries, and steps[1] is read.
        if (static_cast<int>(steps.size()) < lv - 1) return;
        const int step = parse::TryInt(steps[lv - 2]).value_or(0);
        SetProgress(step, step);
        // With a step of 4 the bar runs from 0.75 to 1 under "4 / 4"; then the labels move on to
        // the new level and the bar drops to its progress. The numbers are captured by value
        // because the completion runs after this method has returned.
        TweenBar(share(step - 1, step), 1, {this, [this, levels, lv, progress, limit, share] {
                                                levels(lv);
                                                SetProgress(progress, limit);
                                                if (slider)
                                                    slider->SetValue(share(progress, limit));
                                            }});
        return;
    }
    SetProgress(progress, limit);
    if (slider) slider->SetValue(share(progress, limit));
}
