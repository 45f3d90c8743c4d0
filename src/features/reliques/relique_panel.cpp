/*
 * Drives the relique page: it reads chapters, suits and draw pools from Relique_Module and
 * ReliqueDraw_Module, paints them into the view's widgets and turns clicks into windows or draw
 * requests. A click on a draw only sends the request; figures are repainted when a notification
 * reaches OnControlNotify. The current chapter is kept in Relique_Module rather than here, so a
 * switch goes through RefreshChapterContent, which repaints and then stores the new id. Chapters
 * and draw positions count from 1, while the widget arrays count from 0. Every frame the layout is
 * also fitted around a guide bubble hanging on a draw button.
 */
#include "features/reliques/relique_panel.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/facades/relique_tables.h"
#include "core/env/build.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/main_srect_inside.h"
#include "features/main/player_module.h"
#include "features/main/wallet_guide.h"
#include "features/reliques/relique_draw_module.h"
#include "features/reliques/relique_items.h"
#include "features/reliques/relique_module.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/effects/mask_clip.h"
#include "ui/widgets/lists/ui_horizontal_vertical.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_PLAIN_CONTROL(Relique_Control);
REGISTER_COMPONENT(Relique_Panel);

using namespace view_parts;
namespace Relique = NotifyStrings::Relique;
namespace Mode = NotifyStrings::Mode_Relique;
namespace SuitChange = NotifyStrings::ReliqueSuitChange;

namespace {

// These are keys for CommonText. Some of the texts are templates that go through Format, so their
// placeholders must agree with the arguments given where each is used.
constexpr int kTitleText = 600009;
constexpr int kCoinNameText = 600086;
constexpr int kBattleNumText = 600066;
constexpr int kDetailText = 600073;
constexpr int kDrawTitleText = 600062;
constexpr int kDrawTipText = 600069;
constexpr int kChapter4TipText = 600071;
constexpr int kFreeText = 600063;
constexpr int kOpenLevelText = 600064;
constexpr int kCoinTipText = 600042;
constexpr int kLockedText = 600041;
constexpr int kChapter4LockedText = 600089;
constexpr int kNoDrawsText = 600061;
constexpr int kNoAttributesText = 600055;
constexpr int kDetailTitleText = 600054;
constexpr int kDrawInfoText = 600045;
constexpr int kDrawInfoTitleText = 600060;
constexpr int kDrawAllText = 600090;
constexpr int kDrawButtons = 3;
constexpr int kChapterButtons = 4;
// Pool positions count from 1 and double as the last digits of a draw id: position 3 in chapter 2
// is draw 2003, shown on button index 2.
constexpr int kGoldPool = 1;
constexpr int kDiamondPool = 3;
constexpr int kGold = 1;
constexpr int kDiamond = 2;
constexpr int kReliqueGuide = 1;
constexpr int kGuideStep2 = 1002;
constexpr int kGuideStep3 = 1003;
// A draw's bubble stands on one line beside the draws' title, over the band between the chapters
// and the draw that it points at: the draws and the sets below them lower by the room it takes
// while it stands, so that through its whole bob it keeps clear of the chapters and of the draw.
constexpr float kDrawGuideRoom = 40;
constexpr float kDrawBubbleHeight = 50;
constexpr float kDrawBubbleLift = 32;  // its foot above the draw's top: a bob and a little
constexpr float kBesideDrawTitle = 12;
constexpr float kBeyondDraw = 12;  // its outer end past the draw's, short of the screen's edge
// Its arrow points at the draw left of the draw's icon, clear of the icon and of the mark at its
// right corner.
constexpr float kDrawArrowFromMiddle = 62;
// Keeps the arrow at least this far from either end of the bubble's body.
constexpr float kArrowFromBodyEnd = 30;
constexpr float kTipTime = 1.5f;
// How long a pressed draw button stays disabled, so that quick repeated taps do not each send a
// request.
constexpr float kReenableDelay = 0.2f;
constexpr float kSuitChangeDelay = 0.4f;
constexpr float kSuitWidth = 720;
constexpr float kSuitHeight = 268;
// Step from one suit row to the next, used with kSuitListTop to scroll to a row; the list itself
// is set up with kSuitHeight.
constexpr float kSuitPitch = 240;
constexpr float kSuitListTop = 360;
constexpr float kOppoDrop = 25;
constexpr Color kClosedRed{0.8784314f, 0.14117648f, 0.14117648f, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr char kStarSprite[] = "icon_shop_star_02";

// Gives null for a negative index, an index past the end and an empty reference alike, so a caller
// needs one test before using a widget. The pointer leads into the list itself and holds only
// while that list is not resized.
template <class T>
const Ref<T>* Slot(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) && list[index] ? &list[index]
                                                                              : nullptr;
}

void Tip(const std::string& text) {
    FloatTipsManager::Instance().ShowImmediately(text, {}, kTipTime);
}

// A body that is missing or not an int reads as 0, so notifications without an id can pass through
// the same path as those with one.
int BodyInt(const Notification& notification) {
    const int* value = notification.Body.If<int>();
    return value ? *value : 0;
}

// The search string is two characters, a backslash and an n, as it is written in the text; each
// pair becomes a real line break.
std::string Lines(std::string text) {
    return text::Replace(text, "\\n", "\n");
}

}  // namespace

// Widgets in the parallel arrays belong together by index: entry i of each chapter array serves
// chapter i + 1, and entry i of each draw array serves draw position i + 1. Their order must
// therefore stay the same across arrays.
void Relique_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("txtTitle", txtTitle)("txtReliqueCoinNum", txtReliqueCoinNum);
    fields("txtReliqueCoinName", txtReliqueCoinName)("txtBattleNum", txtBattleNum);
    fields("btnDetailInfo", btnDetailInfo)("txtDetailInfo", txtDetailInfo);
    fields("btnChapterArr", btnChapterArr)("txtChapterNameArr", txtChapterNameArr);
    fields("imgChapterStarArr", imgChapterStarArr)("txtChapterStarNumArr", txtChapterStarNumArr);
    fields("imgChapterLockArr", imgChapterLockArr)("imgChapterActiveArr", imgChapterActiveArr);
    fields("imgChapterSelectArr", imgChapterSelectArr)("mChapterRedPointCtrl",
                                                       mChapterRedPointCtrl);
    fields("txtDrawTitle", txtDrawTitle)("btnDrawInfo", btnDrawInfo)("txtDrawTip", txtDrawTip);
    fields("btnDrawArr", btnDrawArr)("txtLevelOpenArr", txtLevelOpenArr);
    fields("txtDrawNameArr", txtDrawNameArr)("txtDrawTipArr", txtDrawTipArr)("objBuyArr",
                                                                             objBuyArr);
    fields("buyDrawIconArr", buyDrawIconArr)("txtBuyDrawNumArr", txtBuyDrawNumArr);
    fields("mDrawRedPointCtrl", mDrawRedPointCtrl)("BtnDrawAll", BtnDrawAll);
    fields("txtChapter4Tip", txtChapter4Tip)("titleRect", titleRect);
    fields("verticalList", verticalList)("rectMask2d", rectMask2d)("_suitContent", _suitContent);
}

// Parameters of another type clear the reference. OnInitialize reads it once to pass it on, so it
// has to be set before then.
void Relique_Panel::OnSetParams(const AnyValue& params) {
    const auto* scroll = params.If<Ref<ScrollRecttransformtBase>>();
    _mainUIScrollView = scroll ? *scroll : nullptr;
}

void Relique_Panel::OnInitialize() {
    // The inner list hands sideways drags on to the lobby's pages.
    for (const char* name : {"ScrollView", "Scroll View"}) {
        // Either name may be absent from the view; each one found is linked on its own.
        const Ref<SceneObject> scroll = Node()->Find(name);
        if (const auto inside = scroll ? scroll->GetComponent<MainSRectInside_Panel>() : nullptr)
            inside->anotherScrollRect = _mainUIScrollView;
    }
    if (btnDetailInfo) btnDetailInfo->onClick = {this, &Relique_Panel::BtnClickDetailInfo};
    for (int i = 0; i < kChapterButtons; ++i) {
        // The index is captured by value, since the handler runs long after the loop has ended,
        // and 1 is added to make it a chapter number.
        if (const auto* button = Slot(btnChapterArr, i))
            (*button)->onClick = {this, [this, i] { BtnClickChapter(i + 1); }};
    }
    if (btnDrawInfo) btnDrawInfo->onClick = {this, &Relique_Panel::BtnClickDrawInfo};
    for (int i = 0; i < kDrawButtons; ++i) {
        if (const auto* button = Slot(btnDrawArr, i))
            (*button)->onClick = {this, [this, i] { BtnClickDraw(i + 1); }};
    }
    if (BtnDrawAll) BtnDrawAll->onClick = {this, &Relique_Panel::OnBtnDrawAllGold};
    InitChapterBtn();
    RefreshCoin();
    RefreshBattleNum();
    // Chapter 0 means none is chosen, and then the draws, suits and selection stay unpainted.
    // ReliqueInitRefresh paints them later from whatever chapter is current by then.
    if (const int chapter = Relique_Module::GetCurChapterId(); chapter != 0) {
        RefreshDrawBtn(chapter);
        InitSuitUI(chapter);
        RefreshChapterSelect(chapter);
    }
    RefreshChapterRedPoint();
    RefreshDrawRedPoint();
    // The shift is relative to where the title stands, so running this twice on the same view
    // would lower it twice.
    if (SDKManager::Instance().IsOppoA5() && titleRect)
        titleRect->SetAnchoredPosition(titleRect->AnchoredPosition() - Vec2{0, kOppoDrop});
}

void Relique_Panel::OnOpen() {
    SwitchLanguage();
    ShowGuide(kGuideStep2, kDiamondPool);
}

// Passes 0 as the new relique so that the mark does not outlast the visit to the page.
void Relique_Panel::OnClose() {
    Relique_Module::GetModule().SetCurNewReliqueId(0);
}

// Rewrites the texts in the current language without touching locks, selection or which draw
// labels are visible; those stay with the refresh methods.
void Relique_Panel::SwitchLanguage() {
    SetText(txtTitle, CommonText(kTitleText));
    SetText(txtReliqueCoinName, CommonText(kCoinNameText));
    RefreshBattleNum();
    SetText(txtDetailInfo, CommonText(kDetailText));
    const std::vector<ReliqueChapterVo*> chapters = Relique_Module::GetChapterData();
    // Names are matched to buttons by position, so they are written only when the two counts
    // agree.
    if (chapters.size() == btnChapterArr.size()) {
        for (size_t i = 0; i < chapters.size(); ++i) {
            if (const auto* name = Slot(txtChapterNameArr, static_cast<int>(i));
                name && chapters[i]->Bean)
                SetText(*name, chapters[i]->Bean->sName);
        }
    }
    SetText(txtDrawTitle, CommonText(kDrawTitleText));
    SetText(txtDrawTip, CommonText(kDrawTipText));
    const std::vector<ReliqueDrawVo*> pools =
        ReliqueDraw_Module::GetDrawData(Relique_Module::GetCurChapterId());
    for (int i = 0; i < static_cast<int>(pools.size()) && i < kDrawButtons; ++i) {
        const ReliqueDrawVo& pool = *pools[i];
        // The name, the limit, the coin count and the opening level all come from the table row,
        // so a pool without one keeps its old texts.
        if (!pool.Bean) continue;
        if (const auto* text = Slot(txtDrawNameArr, i))
            SetText(*text, pool.Bean->sDrawName + "\n" + std::to_string(pool.drawTimes) + "/" +
                               std::to_string(pool.Bean->iLimitCount));
        if (const auto* text = Slot(txtDrawTipArr, i))
            SetText(*text, Format(CommonText(kCoinTipText), pool.Bean->iCoinNum));
        const auto* level = Slot(txtLevelOpenArr, i);
        if (!level) continue;
        // An open pool without free draws matches neither branch: RefreshDrawButton has hidden its
        // label, so there is nothing to translate.
        if (pool.isOpen && pool.freeTimes > 0) {
            SetText(*level, Format(CommonText(kFreeText), pool.freeTimes));
            SetColor(*level, Color::White());
        } else if (!pool.isOpen) {
            SetText(*level, Format(CommonText(kOpenLevelText), pool.Bean->iOpenLv));
            SetColor(*level, kClosedRed);
        }
    }
    SetText(txtChapter4Tip, CommonText(kChapter4TipText));
    // The view's draw-all button reads as the draw window's.
    if (BtnDrawAll) SetText(PartOf<Text>(BtnDrawAll->Node(), "fg/Text"), CommonText(kDrawAllText));
    if (verticalList) {
        // Rows translate themselves. Only those the list holds at the moment are reached here; a
        // row bound later gets its texts through BindSuit.
        for (const auto& [index, item] : verticalList->dic_itemIndex) {
            if (item) item->OnLanguageChange();
        }
    }
}

void Relique_Panel::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    // What the number means depends on the name: a relique, a suit, a chapter or a draw. It is
    // read before the name is known, which is harmless because BodyInt falls back to 0.
    const int id = BodyInt(notification);
    if (name == Relique::GET_RELIQUE) {
        // The chapter is worked out from the id alone: relique 20305 gives 20305 / 10000 = 2, and
        // suit 203 in the branch below gives 203 / 100 = 2.
        OnSuitChanged(Relique_Module::GetChapterIdByRelique(id), "更新的遗物不在该章节中，遗物id：",
                      id);
    } else if (name == Relique::ACTIVE_SUIT) {
        OnSuitChanged(Relique_Module::GetChapterIdBySuit(id), "更新的遗物不在该章节中，套装id：",
                      id);
    } else if (name == Relique::CHAPTER_OPEN) {
        RefreshOpenChapterBtn(id);
    } else if (name == Relique::DRAW_BTNCHANGE) {
        RefreshDrawByDrawId(id);
    } else if (name == Relique::RELIQUE_COIN) {
        RefreshCoin();
    } else if (name == Relique::BATTLE_CAPACITY) {
        RefreshBattleNum();
    } else if (name == Relique::DRAW_FREE) {
        RefreshDrawBtn(id);
    } else if (name == Relique::HIDE_NEW_GAIN) {
        // The list is bound again without going back to the top, so the player keeps their place
        // while the mark disappears.
        RefreshSuitUI(Relique_Module::GetCurChapterId(), false);
    } else if (name == Relique::POSITION_NEW_GAIN) {
        PositionNewRelique();
    } else if (name == Mode::ReliqueGuideStep2) {
        ShowGuide(kGuideStep2, kDiamondPool);
    } else if (name == Mode::ReliqueGuideStep3) {
        ShowGuide(kGuideStep3, kGoldPool);
    } else if (name == Mode::ReliqueInitRefresh) {
        // Repeats the painting of OnInitialize once the module's data has been replaced. The list
        // is refreshed rather than initialised again, and it returns to the top because its old
        // position belonged to the old data.
        InitChapterBtn();
        RefreshCoin();
        RefreshBattleNum();
        const int chapter = Relique_Module::GetCurChapterId();
        RefreshDrawBtn(chapter);
        RefreshSuitUI(chapter, true);
        RefreshChapterSelect(chapter);
        RefreshChapterRedPoint();
        RefreshDrawRedPoint();
    } else if (name == Mode::REFRESH_REDPOINT) {
        RefreshChapterRedPoint();
        RefreshDrawRedPoint();
    } else if (name == Mode::REFRESH_SuitAchieve) {
        OpenSuitChange(SuitChange::SUIT_ACHIEVE, id);
    } else if (name == Mode::REFRESH_SuitAddLevel) {
        OpenSuitChange(SuitChange::SUIT_ADDLEVEL, id);
    }
}

// The suit list is repainted only if it shows the chapter that changed. The star count and the
// battle number are repainted in either case, since the buttons of all chapters and the total stay
// in sight whichever chapter is open.
void Relique_Panel::OnSuitChanged(int chapterId, const char* error, int id) {
    if (chapterId == Relique_Module::GetCurChapterId())
        RefreshSuitUI(chapterId, false);
    else if (RoDurir::Build::IsDev())
        logging::Error("{}{}", error, id);
    RefreshChapterBtn(chapterId);
    RefreshBattleNum();
}

void Relique_Panel::RefreshCoin() {
    SetText(txtReliqueCoinNum, std::to_string(Player_Module::GetModule().nReliqueCoin()));
}

void Relique_Panel::RefreshBattleNum() {
    SetText(txtBattleNum,
            Format(CommonText(kBattleNumText), Relique_Module::GetCurBattleCapacity()));
}

// Takes an array index, not a chapter number. Lock and star exclude each other, and a locked
// button is also greyed.
void Relique_Panel::ShowChapterButton(int index, bool locked) {
    if (const auto* lock = Slot(imgChapterLockArr, index)) (*lock)->SetActive(locked);
    if (const auto* star = Slot(imgChapterStarArr, index)) (*star)->Node()->SetActive(!locked);
    if (const auto* button = Slot(btnChapterArr, index)) {
        if (const auto image = (*button)->Node()->GetComponent<Image>())
            image->SetColor(locked ? kGrey : Color::White());
    }
}

void Relique_Panel::InitChapterBtn() {
    const std::vector<ReliqueChapterVo*> chapters = Relique_Module::GetChapterData();
    // With unequal counts, pairing by position could put one chapter's name and lock on another's
    // button, so all buttons are left as they are.
    if (chapters.size() != btnChapterArr.size()) {
        if (RoDurir::Build::IsDev())
            logging::Error("遗物章节数量不对应 表格数量：{}ui数量：{}", chapters.size(),
                           btnChapterArr.size());
        return;
    }
    for (int i = 0; i < static_cast<int>(chapters.size()); ++i) {
        const ReliqueChapterVo& chapter = *chapters[i];
        if (const auto* name = Slot(txtChapterNameArr, i); name && chapter.Bean)
            SetText(*name, chapter.Bean->sName);
        if (const auto* stars = Slot(txtChapterStarNumArr, i))
            SetText(*stars, std::to_string(chapter.curLv));
        if (const auto* star = Slot(imgChapterStarArr, i))
            (*star)->SetSprite(CGameSpriteMgr::GetUICommon(kStarSprite));
        ShowChapterButton(i, chapter.isLock);
    }
}

// Updates the star count alone; lock and colour belong to ShowChapterButton. The range test
// matters because the id may have been computed from a notification that carried 0.
void Relique_Panel::RefreshChapterBtn(int chapterId) {
    if (chapterId < 1 || chapterId > kChapterButtons) return;
    const ReliqueChapterVo* chapter = Relique_Module::GetChapterData(chapterId);
    if (const auto* stars = Slot(txtChapterStarNumArr, chapterId - 1); stars && chapter)
        SetText(*stars, std::to_string(chapter->curLv));
}

// Goes over all the buttons so that the previous mark is cleared too. An id outside 1 to 4 leaves
// none selected.
void Relique_Panel::RefreshChapterSelect(int chapterId) {
    for (int i = 1; i <= kChapterButtons; ++i) {
        if (const auto* select = Slot(imgChapterSelectArr, i - 1))
            (*select)->SetActive(i == chapterId);
    }
}

// Answers the opening of a chapter by moving the page to it. Nothing happens for an unknown
// chapter, for one without a button, or for the one already shown.
void Relique_Panel::RefreshOpenChapterBtn(int chapterId) {
    const ReliqueChapterVo* chapter = Relique_Module::GetChapterData(chapterId);
    if (!chapter || chapterId < 1 || chapterId > static_cast<int>(btnChapterArr.size()) ||
        chapterId == Relique_Module::GetCurChapterId())
        return;
    // All the active marks go off first, because only the newly opened chapter is to carry one
    // afterwards.
    for (const Ref<SceneObject>& active : imgChapterActiveArr) SetActive(active, false);
    RefreshChapterContent(chapterId);
    RefreshChapterBtn(chapterId);
    ShowChapterButton(chapterId - 1, false);
    if (const auto* active = Slot(imgChapterActiveArr, chapterId - 1)) (*active)->SetActive(true);
    RefreshChapterSelect(chapterId);
}

// Draws and suits are painted from the id passed in, so they can precede the change of the current
// chapter. RefreshDrawRedPoint takes no id and reads the current chapter from the module, so it
// must come after SetCurChapterId or it would mark the old chapter's draws.
void Relique_Panel::RefreshChapterContent(int chapterId) {
    const int shown = Relique_Module::GetCurChapterId();
    if (shown == 0 || shown == chapterId) return;
    RefreshChapterBtn(chapterId);
    RefreshDrawBtn(chapterId);
    RefreshSuitUI(chapterId, true);
    Relique_Module::SetCurChapterId(chapterId);
    RefreshDrawRedPoint();
}

void Relique_Panel::ShowDrawButtons(bool shown) {
    for (const Ref<CButtonQel>& button : btnDrawArr) {
        if (button) button->Node()->SetActive(shown);
    }
    // The draw-all button of the view draws from these pools, so it goes with them.
    if (BtnDrawAll) BtnDrawAll->Node()->SetActive(shown);
}

// A locked chapter only explains what opens it. An open one replaces the page's content, and
// chapter 4 also swaps the draw buttons and their tip for a text of its own.
void Relique_Panel::BtnClickChapter(int chapterId) {
    const ReliqueChapterVo* chapter = Relique_Module::GetChapterData(chapterId);
    if (!chapter) return;
    const bool last = chapterId == kChapterButtons;
    if (chapter->isLock) {
        // iOpenFlag holds the id of another tab, whose name goes into the message together with
        // the stars required. Without that row no message appears, but the click still ends here.
        const auto opener =
            chapter->Bean ? CDTMgr::Instance().DT_Relique_Tab.GetItemByID(chapter->Bean->iOpenFlag)
                          : nullptr;
        if (opener)
            Tip(last ? CommonText(kChapter4LockedText)
                     : Format(CommonText(kLockedText), opener->sName, chapter->Bean->iOpenStar));
        return;
    }
    // Tested after the lock and before the marks are cleared, so clicking the open chapter again
    // leaves its active mark alone.
    if (chapterId == Relique_Module::GetCurChapterId()) return;
    for (const Ref<SceneObject>& active : imgChapterActiveArr) SetActive(active, false);
    RefreshChapterContent(chapterId);
    SetShown(txtChapter4Tip, last);
    if (last) SetText(txtChapter4Tip, CommonText(kChapter4TipText));
    SetShown(txtDrawTip, !last);
    // This is what brings the buttons back on leaving chapter 4: RefreshDrawBtn hides them when a
    // chapter has no pools but never shows them again.
    ShowDrawButtons(!last);
    RefreshChapterSelect(chapterId);
}

// Paints one button in one of three states: open with free draws, open at a price, or closed. As
// the same widgets serve each chapter in turn, each state sets the visibility of label, price and
// tip anew rather than relying on what the last pool left.
void Relique_Panel::RefreshDrawButton(int index, int drawId) {
    const ReliqueDrawVo* pool = ReliqueDraw_Module::GetSingleDrawData(drawId);
    const auto* button = Slot(btnDrawArr, index);
    if (!pool || !button) return;
    // Null when the pool has no table row; the texts that need it are then skipped, while the
    // pool's own state is still painted.
    const cfg::TRelique_Draw* bean = pool->Bean ? &*pool->Bean : nullptr;
    if (const auto* text = Slot(txtDrawNameArr, index); text && bean)
        SetText(*text, bean->sDrawName + "\n" + std::to_string(pool->drawTimes) + "/" +
                           std::to_string(bean->iLimitCount));
    // Only the image on the child named fg is tinted, so the labels keep their own colours.
    if (const Ref<SceneObject> fg = (*button)->Node()->Find("fg")) {
        if (const auto image = fg->GetComponent<Image>())
            image->SetColor(pool->isOpen ? Color::White() : kGrey);
    }
    const auto* level = Slot(txtLevelOpenArr, index);
    const auto* buy = Slot(objBuyArr, index);
    const auto* tip = Slot(txtDrawTipArr, index);
    if (pool->isOpen) {
        // Free draws and the price take turns: with freeTimes at 2 the label shows the count and
        // the price is hidden, and at 0 it is the other way round.
        const bool free = pool->freeTimes > 0;
        if (level) {
            SetShown(*level, free);
            if (free) {
                SetText(*level, Format(CommonText(kFreeText), pool->freeTimes));
                SetColor(*level, Color::White());
            }
        }
        if (buy) (*buy)->SetActive(!free);
        if (tip) {
            SetShown(*tip, true);
            if (bean) SetText(*tip, Format(CommonText(kCoinTipText), bean->iCoinNum));
        }
        // The price and its icon are written for this kind of cost alone; for another kind both
        // widgets keep what they had.
        if (pool->consumeType == GameClient::E_SERVER_ITEM_TYPE_BASE_INFO) {
            if (const auto* num = Slot(txtBuyDrawNumArr, index))
                SetText(*num, std::to_string(pool->consumeNum));
            const auto item = CDTMgr::Instance().DT_Item.GetItemByID(pool->consumeItemId);
            if (const auto* icon = Slot(buyDrawIconArr, index); icon && item)
                (*icon)->SetSprite(CGameSpriteMgr::GetSprite(
                    static_cast<ItemAtlasType>(item->iAtlasType), item->sIcon));
        }
    } else {
        // The label that counts free draws now gives the level required, in red. The branch above
        // sets white again, since the colour would otherwise carry over once the pool opens.
        if (level) {
            SetText(*level, Format(CommonText(kOpenLevelText), bean ? bean->iOpenLv : 0));
            SetColor(*level, kClosedRed);
            SetShown(*level, true);
        }
        if (tip) SetShown(*tip, false);
        if (buy) (*buy)->SetActive(false);
    }
}

void Relique_Panel::RefreshDrawBtn(int chapterId) {
    SetText(txtDrawTitle, CommonText(kDrawTitleText));
    const std::vector<ReliqueDrawVo*> pools = ReliqueDraw_Module::GetDrawData(chapterId);
    // Having no pools is a normal case, and the buttons are hidden. A count that merely differs
    // from the number of buttons is reported in development builds and leaves the buttons
    // unchanged, since positions could not be matched.
    if (pools.empty()) {
        ShowDrawButtons(false);
        return;
    }
    if (static_cast<int>(pools.size()) != static_cast<int>(btnDrawArr.size())) {
        if (RoDurir::Build::IsDev())
            logging::Error("即库数量不对章节随ID：{}随即库库的数量：{}", chapterId, pools.size());
        return;
    }
    for (int i = 0; i < static_cast<int>(pools.size()); ++i) RefreshDrawButton(i, pools[i]->id);
}

void Relique_Panel::RefreshDrawByDrawId(int drawId) {
    // The buttons show the current chapter only, so news about another chapter's draw is dropped;
    // RefreshDrawBtn reads that pool afresh when its chapter is opened.
    if (ReliqueDraw_Module::GetChapterIdByDraw(drawId) != Relique_Module::GetCurChapterId()) return;
    // The index counts from 1, so an answer of 0 becomes -1 and is turned away by the range test
    // below.
    const int position = ReliqueDraw_Module::GetIndexByDrawId(drawId) - 1;
    if (position < 0 || position >= kDrawButtons) {
        if (RoDurir::Build::IsDev()) logging::Error("抽奖按钮位置出错：{}", position);
        return;
    }
    RefreshDrawButton(position, drawId);
}

// Decides whether a request may be sent and tells the player why not. drawId is filled in before
// the first test, so it is set even when the answer is false: chapter 2 with position 3 gives
// 2003.
bool Relique_Panel::CanDraw(int position, int& drawId) {
    const int chapter = Relique_Module::GetCurChapterId();
    drawId = chapter * 1000 + position;
    const ReliqueDrawVo* pool = ReliqueDraw_Module::GetSingleDrawData(drawId);
    // One kind of draw left is enough. The tip appears only when both the ordinary and the free
    // draws are used up, or when the pool is unknown.
    if (!pool || (pool->drawTimes < 1 && pool->freeTimes < 1)) {
        Tip(CommonText(kNoDrawsText));
        return false;
    }
    if (chapter == 0 || drawId == 0) {
        if (RoDurir::Build::IsDev()) logging::Error("页签,抽奖：{}:{}", chapter, drawId);
        return false;
    }
    // Must come before the purse tests, or a player short of money would be refused a draw that
    // costs nothing.
    if (pool->freeTimes > 0) return true;
    // The prices of the page are never discounted.
    Player_Module& player = Player_Module::GetModule();
    // Only the gold and diamond positions are compared with the purse here; position 2 passes
    // without such a test. With a price of 1000 and 300 gold, the window is asked for the missing
    // 700. The shortfall is above zero in this branch, so the cast to unsigned cannot wrap.
    if (position == kGoldPool && static_cast<int>(player.Gold()) < pool->consumeNum) {
        WalletGuide_Control::PopWindowOneToBuyGold(
            static_cast<uint32_t>(pool->consumeNum - static_cast<int>(player.Gold())));
        return false;
    }
    if (position == kDiamondPool && static_cast<int>(player.Diamond()) < pool->consumeNum) {
        WalletGuide_Control::PopWindowOneToBuyDiamond();
        return false;
    }
    return true;
}

// Returns true once the request is sent, which says nothing yet about its result. The last
// argument is the number of the button to disable for a moment, counted from 1, with 0 for none.
bool Relique_Panel::Draw(int position, bool once, int disable) {
    int drawId = 0;
    if (!CanDraw(position, drawId)) return false;
    Relique_Module::SendDrawReliqueReq(Relique_Module::GetCurChapterId(), drawId, false, once);
    if (disable == 0) return true;
    // Only the pressed button is disabled, but the timer enables them all, so it need not remember
    // which one it was.
    if (const auto* button = Slot(btnDrawArr, disable - 1)) (*button)->SetEnable(false);
    CallAfter("UpdateBtnAgainEnableState", kReenableDelay,
              {this, &Relique_Panel::UpdateBtnAgainEnableState});
    return true;
}

// The two guided draws advance the guide at different moments: the gold one on the click itself,
// even if the draw is then refused, the diamond one only after its request has gone out.
void Relique_Panel::BtnClickDraw(int position) {
    FuncGuideTip_Module& guide = FuncGuideTip_Module::GetModule();
    const auto advance = [&guide](int index, int step) {
        const auto steps = guide.GetGuideListByType(kReliqueGuide);
        // Both callers index into this list, at 1 and 2, so more than two entries are required
        // before either is read. A step whose state is not NoGuide is left alone.
        if (static_cast<int>(steps.size()) > 2 &&
            steps[index].guideState == FuncGuideTip_Module::NoGuide)
            FuncGuideTipItemManager::Instance().ShowNextGuideStep(step, kReliqueGuide);
    };
    if (position == kGoldPool) advance(2, kGuideStep3);
    // The outer draws send once as true and the middle one sends false. Draw stands first in the
    // condition, so it runs for every position, and its result then decides whether the diamond
    // step follows.
    if (Draw(position, position != 2, position) && position == kDiamondPool)
        advance(1, kGuideStep2);
}

// Goes through the same checks as a single gold draw, so the purse is measured against one price.
// It sends once as false, disables no button and does not touch the guide.
void Relique_Panel::OnBtnDrawAllGold() {
    Draw(kGoldPool, false, 0);
}

void Relique_Panel::OnBtnDrawAllDiamond() {
    Draw(kDiamondPool, false, 0);
}

void Relique_Panel::UpdateBtnAgainEnableState() {
    for (const Ref<CButtonQel>& button : btnDrawArr) {
        if (button) button->SetEnable(true);
    }
}

// Hangs the step's bubble on the draw button at a 1-based position. The manager may have no bubble
// for the step, hence the test before its height and single line are set.
void Relique_Panel::ShowGuide(int step, int position) {
    const auto* button = Slot(btnDrawArr, position - 1);
    if (!button) return;
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.ShowFuncGuideTipUI(step, (*button)->Node());
    if (const Ref<FuncGuideTip_Item> bubble = tips.ItemOf(step)) {
        bubble->HoldHeight(kDrawBubbleHeight);
        bubble->KeepOnOneLine(true);
    }
    // Makes the room at once, so the bubble does not stand over the chapters until the next frame.
    KeepDrawGuideRoom();
}

// Checked every frame because no notification handled here says that a bubble has gone; the room
// is given back on the first frame without one.
void Relique_Panel::OnFrame() {
    KeepDrawGuideRoom();
}

// Finds the bubble standing on a draw, moves the page by the change in the room it needs, then
// sizes and places it. It can run any number of times: with the same bubble and layout it arrives
// at the same result.
void Relique_Panel::KeepDrawGuideRoom() {
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    Ref<FuncGuideTip_Item> bubble;
    Ref<SceneObject> draw;
    // Each step is tied to one button, 1002 to position 3 and 1003 to position 1. The diamond step
    // comes first and wins if both bubbles stand.
    for (const auto& [step, position] :
         {std::pair{kGuideStep2, kDiamondPool}, std::pair{kGuideStep3, kGoldPool}}) {
        const Ref<FuncGuideTip_Item> tip = tips.ItemOf(step);
        const auto* button = Slot(btnDrawArr, position - 1);
        // A bubble counts only while it is active and still a child of this button; one hidden or
        // moved to another parent needs no room here.
        if (tip && button && tip->Node()->ActiveSelf() &&
            tip->Node()->Parent() == (*button)->Node()) {
            bubble = tip;
            draw = (*button)->Node();
            break;
        }
    }
    const Ref<SceneObject> draws = txtDrawTitle ? txtDrawTitle->Node()->Parent() : nullptr;
    if (!draws || !verticalList) return;
    const float wanted = bubble ? kDrawGuideRoom : 0;
    // Only the difference is applied, and drawGuideRoom remembers what has been applied. Going
    // from 0 to 40 lowers the draws and the list's top edge by 40, later frames add nothing, and
    // going back to 0 lifts both by 40. The list's lower edge stays put, so it gets shorter
    // instead of sliding down.
    if (wanted != drawGuideRoom) {
        const Ref<UiRect> well = UiRect::Of(draws);
        well->SetAnchoredY(well->AnchoredPosition().y - (wanted - drawGuideRoom));
        const Ref<UiRect> list = UiRect::Of(verticalList->Node());
        list->SetOffsetMax(list->OffsetMax() - Vec2(0, wanted - drawGuideRoom));
        drawGuideRoom = wanted;
    }
    if (!bubble) return;
    // In the well's units, from its middle: the bubble runs from beside the title's words to
    // just past the draw's outer end.
    const Ref<UiRect> card = UiRect::Of(draw);
    const float drawX = card->AnchoredPosition().x;
    // Mirrors the sums for a draw left of the middle; one exactly at the middle is treated as
    // right.
    const float side = drawX < 0 ? -1 : 1;
    const Ref<UiRect> title = UiRect::Of(txtDrawTitle->Node());
    // The words may be narrower than their box or want more than it has, so the smaller of the two
    // widths is taken.
    const float titleHalf = std::min(txtDrawTitle->PreferredWidth(), title->Width()) / 2;
    const float inner = side * (titleHalf + kBesideDrawTitle);
    // With drawX 200, a card 180 wide and titleHalf 60, inner is 72 and outer 200 + 90 + 12 = 302,
    // so the bubble is 230 wide around 187. At drawX -200 the same sums give -72, -302 and -187.
    const float outer = drawX + side * (card->Width() / 2 + kBeyondDraw);
    const float width = std::abs(outer - inner);
    const float middle = (inner + outer) / 2;
    bubble->FitWidth(width, width);
    // The floor of 0 keeps the limits in order for a very narrow bubble, since std::clamp needs
    // its lower bound not above the upper. For a width of 230 the reach is 85.
    const float reach = std::max(width / 2 - kArrowFromBodyEnd, 0.f);
    // Measured from the bubble's own middle: 200 - 62 - 187 = -49, which lies within a reach of 85
    // and stays as it is.
    const float arrow = std::clamp(drawX - kDrawArrowFromMiddle - middle, -reach, reach);
    // The bubble is a child of the draw, so its middle is turned from the well's units into an
    // offset from the draw: 187 - 200 = -13.
    bubble->Place({middle - drawX, card->Height() / 2 + kDrawBubbleLift}, arrow);
}

void Relique_Panel::BtnClickDetailInfo() {
    const std::string text = Relique_Module::GetAllAtrributeShowStr();
    // Without any attributes there is nothing to list, so a tip takes the place of an empty
    // window.
    if (text.empty()) {
        Tip(CommonText(kNoAttributesText));
        return;
    }
    // The text travels in the notification and not in the opening call, so the window is asked for
    // first and filled afterwards.
    App_Panel::ShowWindow(WindowID_ReliqueDetailInfo);
    CUIFrame::SendNotification(NotifyStrings::ReliqueDetailInfo::DetailInfoRefresh, text,
                               CommonText(kDetailTitleText));
}

void Relique_Panel::BtnClickDrawInfo() {
    App_Panel::ShowWindow(WindowID_ReliqueDetailInfo);
    CUIFrame::SendNotification(NotifyStrings::ReliqueDetailInfo::DetailInfoRefresh,
                               Lines(CommonText(kDrawInfoText)), CommonText(kDrawInfoTitleText));
}

// First setup of the list, for a chapter with at least one suit; otherwise it is left
// uninitialised. listedChapter is set before InitList because BindSuit depends on it.
void Relique_Panel::InitSuitUI(int chapterId) {
    const int count = static_cast<int>(Relique_Module::GetSuitData(chapterId).size());
    if (count < 1 || !verticalList) return;
    listedChapter = chapterId;
    verticalList->Init(ScrollViewType::Vertical, kSuitWidth, kSuitHeight, 1, 0, 0,
                       "ReliqueSuit_Item", count);
    verticalList->InitList(count, {this, &Relique_Panel::BindSuit});
}

void Relique_Panel::RefreshSuitUI(int chapterId, bool isBackToTop) {
    if (!verticalList) return;
    // Kept apart from the module's current chapter on purpose: RefreshChapterContent calls this
    // before it stores the new id, so rows bound from the current chapter would still show the old
    // one.
    listedChapter = chapterId;
    const int count = static_cast<int>(Relique_Module::GetSuitData(chapterId).size());
    verticalList->Refresh(count, isBackToTop, {this, &Relique_Panel::BindSuit});
}

void Relique_Panel::BindSuit(const Ref<UIScrollItemBase>& item, int index) {
    const auto suits = Relique_Module::GetSuitData(listedChapter);
    // The suits are fetched anew for each row, so an index from an earlier, longer list is ignored
    // rather than read past the end.
    if (index < 0 || index >= static_cast<int>(suits.size())) return;
    const auto row = item ? item->Node()->GetComponent<ReliqueSuit_Item>() : nullptr;
    if (!row) return;
    row->UpdateUI(suits[index]);
    // The row's particle effect is tied to the list's mask, so that it is cut off at the edge of
    // the list along with the row.
    if (const Ref<SceneObject> effects = row->Node()->Find("DaChengTishi"))
        ParticleClip::SetChildClip(effects, rectMask2d);
}

void Relique_Panel::PositionNewRelique() {
    const int id = Relique_Module::GetCurNewReliqueId();
    const ReliqueVo* relique = Relique_Module::GetSingleReliqueVoData(id);
    // Scrolls only for a relique at level 1, that is, one just gained; a later level leaves the
    // list where it is. The row comes from the last digit of the suit number: relique 20305
    // belongs to suit 203, so y becomes 3 * 240 - 360 = 360.
    if (!relique || relique->curLv != 1 || !_suitContent) return;
    // The row of the relique's suit comes into view; the list keeps its place across.
    _suitContent->SetLocalPosition({_suitContent->LocalPosition().x,
                                    static_cast<float>((id / 100) % 10) * kSuitPitch - kSuitListTop,
                                    0});
}

void Relique_Panel::OpenSuitChange(const char* name, int suitId) {
    // The name serves both as the timer's name and as the notification sent to the window. The
    // lambda keeps the pointer and not a copy of the text, so the string must outlive the delay;
    // the callers here pass named constants.
    CallAfter(name, kSuitChangeDelay, {this, [name, suitId] {
                                           App_Panel::ShowWindow(WindowID_ReliqueSuitChange);
                                           CUIFrame::SendNotification(name, suitId);
                                       }});
}

void Relique_Panel::RefreshChapterRedPoint() {
    const std::vector<ReliqueChapterVo*> chapters = Relique_Module::GetChapterData();
    // Marks go to the first three chapters at most, and to fewer if fewer exist.
    for (int i = 0; i < static_cast<int>(chapters.size()) && i < 3; ++i) {
        const auto* point = Slot(mChapterRedPointCtrl, i);
        if (!point) continue;
        const int id = chapters[i]->id;
        // A locked chapter shows no mark whatever it holds. An open one is marked for a suit that
        // can be activated or for a free draw, so either reason alone is enough.
        const bool on = !chapters[i]->isLock && (Relique_Module::HasCanActiveRedPoint(id) ||
                                                 Relique_Module::HasDrawFreeTime(id));
        (*point)->UpdateRedPoint(on ? RedPointCtrl::RedPointType::eHint
                                    : RedPointCtrl::RedPointType::eNone);
    }
}

void Relique_Panel::RefreshDrawRedPoint() {
    const std::vector<ReliqueDrawVo*> pools =
        ReliqueDraw_Module::GetDrawData(Relique_Module::GetCurChapterId());
    // Exactly three pools are needed, since the entries at 0 and 2 are read below. With any other
    // number the marks stay as they were.
    if (pools.size() != kDrawButtons) return;
    // There are two marks for three draws: the first follows the gold pool and the second the
    // diamond pool, while the middle draw has none. The order must match mDrawRedPointCtrl.
    const ReliqueDrawVo* shown[] = {pools[0], pools[2]};
    for (int i = 0; i < 2; ++i) {
        if (const auto* point = Slot(mDrawRedPointCtrl, i))
            (*point)->UpdateRedPoint(shown[i]->freeTimes > 0 ? RedPointCtrl::RedPointType::eHint
                                                             : RedPointCtrl::RedPointType::eNone);
    }
}
