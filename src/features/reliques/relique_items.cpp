/*
 * Draws one relique slot and one whole suit, and builds the text that explains a suit's bonuses. A
 * suit item keeps a pointer to the suit it was last given, fills its slots from Relique_Module and
 * draws its stars, hero and state button from that suit. The same class serves two views: UpdateUI
 * draws the row of a list, and UpdateChangeUI draws the announcement of a completed or upgraded
 * suit. Taps change no relique data here: they open a window and send it a notification, or ask
 * the module to send a request, and the result shows at the next update.
 */
#include "features/reliques/relique_items.h"

#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/relique_tables.h"
#include "config/facades/skill_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_COMPONENT(Relique_Item);
REGISTER_COMPONENT(ReliqueSuit_Item);

using namespace view_parts;

namespace {

// Text ids, resolved through CommonText at each use. A language change therefore only has to set
// the texts again.
constexpr int kNameText = 600082;
constexpr int kLevelText = 600083;
constexpr int kNewText = 1700087;
constexpr int kWaitActiveText = 600043;
constexpr int kCanActiveText = 600044;
constexpr int kLevelHeaderText = 600079;
// The highest star count ShowStarCount accepts before it reports a configuration error.
constexpr int kMaxStars = 10;
// The type numbers that stand before the '*' in a suit's sAttributes entries: 10 is followed by a
// skill id, 12 by an attribute key and its value.
constexpr int kSkillType = 10;
constexpr int kAttributeType = 12;
constexpr float kNewStarDelay = 0.4f;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr char kEarnedStar[] = "icon_shop_star_02";
constexpr char kStar[] = "icon_equip_star";

/// A colour as a text's colour tag names it.
std::string TagColour(Color colour) {
    const auto channel = [](float value) {
        return num::RoundToInt(std::clamp(value, 0.f, 1.f) * 255);
    };
    return fmt::format("#{:02X}{:02X}{:02X}", channel(colour.r), channel(colour.g),
                       channel(colour.b));
}

// A percent attribute is recognised by a '%' anywhere in its key, not by its value, so the sign
// has to be added again when the value is printed.
bool IsPercent(const std::string& key) {
    return key.find('%') != std::string::npos;
}

void SetSprite(const Ref<Image>& image, const Ptr<Sprite>& sprite) {
    if (image) image->SetSprite(sprite);
}

}  // namespace

// Looks the key up with the prefix "Attr_" and falls back to "Up_" when that text is empty. If the
// second lookup is empty too, so is the name.
std::string ReliqueAttrName(const std::string& key) {
    DataTableMgr& tables = DataTableMgr::Instance();
    std::string name = tables.getCommonAttrTextBySTID("Attr_" + key);
    return name.empty() ? tables.getCommonAttrTextBySTID("Up_" + key) : name;
}

void Relique_Item::Describe(Fields& fields) {
    fields("imgBase", imgBase)("txtLevel", txtLevel)("imgIcon", imgIcon)("btnMask", btnMask);
    fields("txtNew", txtNew)("ImgNameBg", ImgNameBg)("txtName", txtName);
}

// Without a vo or its table row the slot keeps what it showed before. Otherwise the id is
// remembered, because the tap and the language change work from the id and not from the vo.
void Relique_Item::UpdateUI(const ReliqueVo* vo) {
    if (!vo || !vo->Bean) return;
    curReliqueId = vo->id;
    const cfg::TRelique_Relique& bean = *vo->Bean;
    // The new mark needs all three conditions: the latest gained relique, level 1 and no progress
    // yet. At level 1 with progress 1 the mark is gone at the next update.
    RefreshNewShow(Relique_Module::GetCurNewReliqueId() == bean.iID && vo->curLv == 1 &&
                   vo->progress == 0);
    SetText(txtName, Format(CommonText(kNameText), bean.sName, vo->curLv));
    SetSprite(imgBase, CGameSpriteMgr::GetExploreRelique(Format("yw_base00{0}", bean.iQuality)));
    SetSprite(imgIcon, CGameSpriteMgr::GetExploreRelique(bean.sIcon));
    SetText(txtLevel, Format(CommonText(kLevelText), vo->curLv));
    // Level 0 means not owned, and greys both icon and frame. White has to be set again for an
    // owned relique because slots are reused.
    const Color tint = vo->curLv < 1 ? kGrey : Color::White();
    SetColor(imgIcon, tint);
    SetColor(imgBase, tint);
}

void Relique_Item::RefreshNewShow(bool isShow) {
    if (txtNew) txtNew->Node()->SetActive(isShow);
    SetActive(ImgNameBg, isShow);
}

// Finds the relique again by its id and rewrites only the texts, so sprites, tint and the new mark
// stay as they are.
void Relique_Item::OnLanguageChange() {
    const ReliqueVo* vo = Relique_Module::GetSingleReliqueVoData(curReliqueId);
    if (!vo || !vo->Bean) return;
    SetText(txtName, Format(CommonText(kNameText), vo->Bean->sName, vo->curLv));
    SetText(txtLevel, Format(CommonText(kLevelText), vo->curLv));
    SetText(txtNew, CommonText(kNewText));
}

// An id of 0 means the slot was never filled. The type "NoOpen" tells this notification apart from
// the "Opening" one that the module sends after a purchase.
void Relique_Item::BtnClickMask() {
    if (curReliqueId == 0) return;
    App_Panel::ShowWindow(WindowID_ReliqueBuy);
    CUIFrame::SendNotification(NotifyStrings::ReliqueBuy::BuyRefresh, curReliqueId, "NoOpen");
}

// The handler is assigned, so repeated updates leave one handler, and false replaces it with an
// empty one. A slot reused in another view thus loses its old tap.
void Relique_Item::BindMask(bool bind) {
    if (!btnMask) return;
    btnMask->onClick = bind ? Delegate<>{this, &Relique_Item::BtnClickMask} : Delegate<>{};
}

void ReliqueSuit_Item::Describe(Fields& fields) {
    fields("reliqueItemArr", reliqueItemArr)("imgHeroBg", imgHeroBg)("imgHero", imgHero);
    fields("txtBtnTip", txtBtnTip)("gridStar", gridStar)("imgStarArr", imgStarArr);
    fields("gridChangeStar", gridChangeStar)("imgChangeStarArr", imgChangeStarArr);
    fields("effectStarArr", effectStarArr)("btnWaitActive", btnWaitActive);
    fields("txtWaitActive", txtWaitActive)("btnCanActive", btnCanActive)("txtCanActive",
                                                                         txtCanActive);
    fields("btnHasActive", btnHasActive)("imgChangeState", imgChangeState);
    fields("imgChangeHeroBg", imgChangeHeroBg)("imgChangeHero", imgChangeHero);
    fields("txtChangeName", txtChangeName)("goEffectTishi", goEffectTishi);
    fields("DaChengTishi", DaChengTishi)("goEffectDaoDa", goEffectDaoDa);
    // The colours are fields as well, so a template can replace the defaults given in the header.
    fields("heldColor", heldColor)("notHeldColor", notHeldColor);
    fields("notHeldLevelColor", notHeldLevelColor);
}

// The waiting and the active button share a handler that shows the suit's attributes. Only the
// button for a suit ready to be activated sends a request.
void ReliqueSuit_Item::OnStarted() {
    const Delegate<> waitHas{this, &ReliqueSuit_Item::BtnClickWaitHasActive};
    if (btnWaitActive) btnWaitActive->onClick = waitHas;
    if (btnHasActive) btnHasActive->onClick = waitHas;
    if (btnCanActive) btnCanActive->onClick = {this, &ReliqueSuit_Item::BtnClickCanActive};
}

void ReliqueSuit_Item::OnLanguageChange() {
    if (!curReliqueSuitVo) return;
    const std::string name = curReliqueSuitVo->Bean ? curReliqueSuitVo->Bean->sSuitName : "";
    SetText(txtBtnTip, name);
    SetText(txtChangeName, name);
    SetText(txtWaitActive, CommonText(kWaitActiveText));
    SetText(txtCanActive, CommonText(kCanActiveText));
    // Slots hidden at this moment are skipped; they get their name and level texts when UpdateUI
    // next fills them.
    for (const Ref<Relique_Item>& slot : reliqueItemArr) {
        if (slot && slot->Node()->ActiveInHierarchy()) slot->OnLanguageChange();
    }
}

// The number of stars is the number of '|' pieces in sSuitLv: "1|2|3" shows the first three images
// and hides the rest. A count outside 1 to kMaxStars is logged and leaves the images untouched.
// The caller must have set curReliqueSuitVo, which is read here without a check.
void ReliqueSuit_Item::ShowStarCount(const std::vector<Ref<Image>>& stars) const {
    const int count =
        static_cast<int>(CDTMgr::SpliteStrToString(
                             curReliqueSuitVo->Bean ? curReliqueSuitVo->Bean->sSuitLv : "", '|')
                             .size());
    if (count < 1 || count > kMaxStars) {
        logging::Error("套装星级数量出错：{}", count);
        return;
    }
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        if (stars[i]) stars[i]->Node()->SetActive(i < count);
    }
}

// Puts the suit's reliques into the slots in order and hides the slots left over: three reliques
// in five slots hide the last two. If there are more reliques than slots, nothing is changed.
void ReliqueSuit_Item::FillSlots(bool forList) {
    const std::vector<ReliqueVo*> reliques = Relique_Module::GetReliqueVoData(curReliqueSuitVo->id);
    if (reliqueItemArr.size() < reliques.size()) return;
    for (size_t j = 0; j < reliqueItemArr.size(); ++j) {
        const Ref<Relique_Item>& slot = reliqueItemArr[j];
        if (!slot) continue;
        const bool shown = j < reliques.size();
        slot->Node()->SetActive(shown);
        if (!shown) continue;
        slot->UpdateUI(reliques[j]);
        slot->BindMask(forList);
        // Has to follow UpdateUI, which may have just switched the mark on.
        if (!forList) slot->RefreshNewShow(false);
    }
}

// A hero id of 0 stands for a suit bound to no hero. Then only the backdrop is hidden, and the
// portrait keeps its last sprite.
void ReliqueSuit_Item::ShowHero(const Ref<Image>& hero, const Ref<SceneObject>& heroBg) const {
    const int heroId = curReliqueSuitVo->Bean ? curReliqueSuitVo->Bean->iHeroIcon : 0;
    if (heroId != 0) {
        SetSprite(hero, CGameSpriteMgr::GetHeroIconNew(std::to_string(heroId)));
        SetActive(heroBg, true);
    } else {
        SetActive(heroBg, false);
    }
}

// The suit is held by pointer and not copied, since later taps and language changes read it. It
// must outlive its use here, or be replaced by another update.
void ReliqueSuit_Item::UpdateUI(ReliqueSuitVo* vo) {
    if (!vo) return;
    curReliqueSuitVo = vo;
    ShowStarCount(imgStarArr);
    SetActive(imgChangeState, false);
    // Shows the given button and hides the other two, so exactly one state button is visible.
    const auto only = [this](const Ref<CButtonQel>& shown) {
        for (const Ref<CButtonQel>& button : {btnWaitActive, btnCanActive, btnHasActive})
            SetShown(button, button == shown);
    };
    switch (vo->state) {
        case ReliqueSuitState::HasActive:
            SetText(txtBtnTip, vo->Bean ? vo->Bean->sSuitName : "");
            only(btnHasActive);
            SetActive(goEffectDaoDa, false);
            // The flag is set when an activation succeeds and cleared here, so the effect plays on
            // one update and not on every later redraw.
            if (vo->isShowEffectDaoda) {
                SetActive(goEffectDaoDa, true);
                vo->isShowEffectDaoda = false;
            }
            SetActive(goEffectTishi, true);
            break;
        case ReliqueSuitState::CanActive:
            SetText(txtCanActive, CommonText(kCanActiveText));
            only(btnCanActive);
            SetActive(goEffectTishi, false);
            break;
        case ReliqueSuitState::WaitActive:
            SetText(txtWaitActive, CommonText(kWaitActiveText));
            only(btnWaitActive);
            SetActive(goEffectTishi, false);
            break;
        // An unknown state is only logged. The slots, hero and stars below are still drawn, while
        // the buttons stay as they were.
        default: logging::Error("套装状态错误：{}", static_cast<int>(vo->state)); break;
    }
    FillSlots(true);
    ShowHero(imgHero, imgHeroBg);
    // With curLv 2 the images at 0 and 1 get the earned star and the others the plain one.
    for (int i = 0; i < static_cast<int>(imgStarArr.size()); ++i)
        SetSprite(imgStarArr[i], CGameSpriteMgr::GetUICommon(i < vo->curLv ? kEarnedStar : kStar));
}

// Uses its own set of images for the announcement and hides the list's buttons. The star row is
// visible only for an added star, though its sprites are set in both cases.
void ReliqueSuit_Item::UpdateChangeUI(ReliqueSuitVo* vo, SuitChangeType type) {
    if (!vo) return;
    curReliqueSuitVo = vo;
    const bool addStar = type == SuitChangeType::SuitAddStar;
    SetActive(gridChangeStar, addStar);
    ShowStarCount(imgChangeStarArr);
    for (const Ref<CButtonQel>& button : {btnWaitActive, btnCanActive, btnHasActive})
        SetShown(button, false);
    SetActive(goEffectTishi, false);
    SetActive(imgChangeState, true);
    SetText(txtChangeName, vo->Bean ? vo->Bean->sSuitName : "");
    FillSlots(false);
    ShowHero(imgChangeHero, imgChangeHeroBg);
    // A call still pending from an earlier announcement would light its star in this one, so it is
    // cancelled before the sprites are set.
    StopRoutine("NewStar");
    // With curLv 3, stars 0 and 1 are lit at once, star 2 after the delay, and the rest stay
    // plain. With curLv 0 all stay plain and no call is scheduled.
    for (int i = 0; i < static_cast<int>(imgChangeStarArr.size()); ++i) {
        if (i < static_cast<int>(effectStarArr.size()))
            SetActive(effectStarArr[i], addStar && i == vo->curLv - 1);
        const Ref<Image>& star = imgChangeStarArr[i];
        if (i >= vo->curLv) {
            SetSprite(star, CGameSpriteMgr::GetUICommon(kStar));
        } else if (i < vo->curLv - 1) {
            SetSprite(star, CGameSpriteMgr::GetUICommon(kEarnedStar));
        } else {
            // The newest star lights up a moment after the others.
            SetSprite(star, CGameSpriteMgr::GetUICommon(kStar));
            CallAfter(
                "NewStar", kNewStarDelay,
                {this, [star] { SetSprite(star, CGameSpriteMgr::GetUICommon(kEarnedStar)); }});
        }
    }
}

// Only sends the request. The suit's state changes when the server's answer reaches the module, so
// a tap has no visible effect before that.
void ReliqueSuit_Item::BtnClickCanActive() {
    const int chapter = Relique_Module::GetCurChapterId();
    if (!curReliqueSuitVo || curReliqueSuitVo->state != ReliqueSuitState::CanActive || chapter == 0)
        return;
    Relique_Module::SendReliqueActivateReq(chapter, curReliqueSuitVo->id);
}

// Passing true also counts the suit's level bonuses when the suit is not activated yet, so a
// player can see what activation would give.
std::string ReliqueSuit_Item::SummedAttributes(const ReliqueSuitVo& suit) {
    std::string text;
    for (const auto& [key, value] : Relique_Module::AddSuitAttribute(suit, true))
        text += ReliqueAttrName(key) + "+" + ToText(value) + (IsPercent(key) ? "%\n" : "\n");
    return text;
}

// Reads sAttributes as levels split by '|', entries by ';', and type and content by '*'. In
// "12*hp+50;10*301|12*hp+80", level 1 has an attribute and a skill, and level 2 one attribute.
// Each valid entry gets its own header. Which levels count as held is the caller's decision.
std::string ReliqueSuit_Item::LevelBonuses(const ReliqueSuitVo& suit,
                                           const std::function<bool(int)>& held) const {
    const std::string heldTag = TagColour(heldColor);
    const std::string notHeldTag = TagColour(notHeldColor);
    const std::string notHeldLevelTag = TagColour(notHeldLevelColor);
    std::string text;
    const std::vector<std::string> cells =
        CDTMgr::SpliteStrToString(suit.Bean ? suit.Bean->sAttributes : "", '|');
    for (size_t i = 0; i < cells.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const bool isHeld = held(level);
        const std::string colour = isHeld ? heldTag : notHeldTag;
        for (const std::string& entry : CDTMgr::SpliteStrToString(cells[i], ';')) {
            const std::vector<std::string> parts = CDTMgr::SpliteStrToString(entry, '*');
            // A cell of "0", which stands for no bonus, has a single part and drops out here
            // before a header is written.
            if (parts.size() != 2) continue;
            if (i != 0) text += "\n";
            text += Format(CommonText(kLevelHeaderText), isHeld ? heldTag : notHeldLevelTag, level,
                           heldTag);
            const auto type = parse::TryInt(text::Trim(parts[0]));
            // A type that does not parse is an empty optional, which equals neither constant, so
            // no bonus text is added.
            if (type == kSkillType) {
                const auto id = parse::TryInt(text::Trim(parts[1]));
                if (const auto skill =
                        id ? CDTMgr::Instance().DT_Skill_Skill.GetItemByID(*id) : nullptr)
                    text += "<color=" + colour + ">" + skill->sSkillDesc + "</color>";
            } else if (type == kAttributeType) {
                const std::vector<std::string> pair = CDTMgr::SpliteStrToString(parts[1], '+');
                if (pair.size() != 2) continue;
                const std::string key{text::Trim(pair[0])};
                // A number part that is no number shows as it is written, like any other.
                text += "<color=" + colour + ">" + ReliqueAttrName(key) + "+" +
                        std::string(text::Trim(pair[1])) +
                        (IsPercent(key) ? "% </color>" : " </color>");
            }
        }
    }
    return text;
}

void ReliqueSuit_Item::BtnClickWaitHasActive() {
    if (!curReliqueSuitVo) return;
    const ReliqueSuitVo& suit = *curReliqueSuitVo;
    // Both texts travel in one string, with '^' between the sums and the level list, because the
    // title takes the notification's other argument. With curLv 2, levels 1 and 2 count as held.
    const std::string body = SummedAttributes(suit) + "^" +
                             LevelBonuses(suit, [&suit](int level) { return suit.curLv >= level; });
    const std::string name = suit.Bean ? suit.Bean->sSuitName : "";
    const std::string title =
        suit.curLv < 1 ? name : Format(CommonText(kNameText), name, suit.curLv);
    App_Panel::ShowWindow(WindowID_ReliqueSuitAttr);
    CUIFrame::SendNotification(NotifyStrings::ReliqueSuitAttr::SuitAttrRefresh, body, title);
}
