/*
 * Plays the result of a draw one relique at a time and then offers another draw. A notification
 * reaches RefreshUI, which shows the relique at the pool's IndexShow and schedules
 * RefreshBtnAgain; that leads to ShowNextDrawID, which raises the index and calls RefreshUI again
 * until the list ends. Then the buttons grow in, after a change into coins if the pool reports the
 * maximum level, and SendDraw asks for the next result. The pool itself lives in
 * ReliqueDraw_Module, whose UpdateData must have filled its list before the notification arrives.
 */
#include "features/reliques/relique_draw_panel.h"

#include <cmath>
#include "ui/frame/mvc/notify_strings.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "core/env/build.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/main/wallet_guide.h"
#include "features/reliques/relique_draw_module.h"
#include "features/reliques/relique_items.h"
#include "features/reliques/relique_module.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

// Subscribes the control to the draw notification, which OnControlNotify handles.
REGISTER_PLAIN_CONTROL(ReliqueDraw_Control, NotifyStrings::ReliqueDraw::DRAW_RELIQUE);
REGISTER_COMPONENT(ReliqueDraw_Panel);

using namespace view_parts;

namespace {

constexpr int kLevelText = 600083;
constexpr int kMaxLevelText = 600087;
constexpr int kCoinsText = 600088;
constexpr int kLeftText = 600047;
constexpr int kFreeText = 600063;
constexpr int kAgainText = 600084;
constexpr int kAllInText = 600090;
constexpr int kNoDrawsText = 600061;
constexpr int kNoCoinsText = 600056;
// A sale value is a percentage of the full price, so 100 means no discount.
constexpr int kNoSale = 100;
constexpr int kGold = 1;
constexpr int kDiamond = 2;
// The delays count from the start of one relique's reveal: its icon appears at 0.8 s and the next
// relique takes over at 1.1 s. The slider delay of 1.3 s lies beyond that, so a delayed progress
// animation plays out for the last relique of a result.
constexpr float kIconDelay = 0.8f;
constexpr float kStepDelay = 1.1f;
constexpr float kSliderDelay = 1.3f;
constexpr float kSliderTime = 0.5f;
constexpr float kGrowTime = 0.3f;
constexpr float kCoinGrowTime = 0.8f;
constexpr float kReenableDelay = 0.2f;
constexpr Vec3 kCoinGrownScale{1.5f, 1.5f, 1};
constexpr Vec3 kHalfScale{0.5f, 0.5f, 1};
constexpr Vec3 kDiscountIconPos{-45, 0, 0};
constexpr Vec3 kIconPos{-45, -10, 0};
constexpr Color kStruckGrey{0.67058825f, 0.67058825f, 0.67058825f, 1};

std::string Level(int level) {
    return Format(CommonText(kLevelText), level);
}

void Restart(const Ref<SceneObject>& object) {
    if (!object) return;
    // Switching the object off and on makes whatever starts on activation play again from its
    // beginning, even if the object was already active.
    object->SetActive(false);
    object->SetActive(true);
}

/// Shows only the child of `root` at `index`.
void ShowOnly(const Ref<SceneObject>& root, int index) {
    if (!root) return;
    const auto& children = root->Children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) children[i]->SetActive(i == index);
}

void HideChild(const Ref<SceneObject>& root, int index) {
    if (!root || index < 0 || index >= static_cast<int>(root->Children().size())) return;
    root->Children()[index]->SetActive(false);
}

/// Whether the module's record of a relique is already past what a reply says of it, as when a
/// push of a later copy of the same draw has arrived first.
bool IsFurtherOn(const ReliqueVo& held, const GameClient::TNatural& reply) {
    // Level counts before progress: held level 3 with progress 0 is further than a reply of level
    // 2 with progress 4. Equal records are not further on, so the reply is still applied to them.
    return held.curLv > reply.iLvl || (held.curLv == reply.iLvl && held.progress > reply.iProgress);
}

ReliqueDrawVo* PoolOf(int id) {
    return ReliqueDraw_Module::GetSingleDrawData(id);
}

}  // namespace

void ReliqueDraw_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btnBack", btnBack)("txtName", txtName)("reliqueArea", reliqueArea);
    fields("reliqueAnimator", reliqueAnimator)("imgBase", imgBase)("txtLevel", txtLevel);
    fields("imgIcon", imgIcon)("objLevel", objLevel)("txtOldLv", txtOldLv)("txtNewLv", txtNewLv);
    fields("txtAttribute", txtAttribute)("txtFreeNum", txtFreeNum)("btnAgain", btnAgain);
    fields("BtnStopDrawShow", BtnStopDrawShow)("BtnAllIn", BtnAllIn)("txtAgain", txtAgain);
    fields("txtLeftNum", txtLeftNum)("ObjConsume", ObjConsume)("imgBuyIcon", imgBuyIcon);
    fields("txtBuyNum", txtBuyNum)("txtLine", txtLine)("txtDiscount", txtDiscount);
    fields("baseEffectRoot", baseEffectRoot)("iconEffectRoot", iconEffectRoot);
    fields("imgIconRoot", imgIconRoot)("boomEffect", boomEffect)("imgReliqueIcon", imgReliqueIcon);
    fields("txtFirstAttribute", txtFirstAttribute)("objAttribute1", objAttribute1);
    fields("txtOldAttribute", txtOldAttribute)("txtNewAttribute", txtNewAttribute);
    fields("slider", slider)("txtCurLevel", txtCurLevel)("txtNextLevel", txtNextLevel);
    fields("txtProgress", txtProgress);
}

void ReliqueDraw_Panel::OnInitialize() {
    if (btnBack) btnBack->onClick = {this, [] { App_Panel::CloseWindow(WindowID_ReliqueDraw); }};
    if (btnAgain) btnAgain->onClick = {this, &ReliqueDraw_Panel::BtnClickAgain};
    if (BtnStopDrawShow) BtnStopDrawShow->onClick = {this, &ReliqueDraw_Panel::OnBtnStopShowDraw};
    if (BtnAllIn) BtnAllIn->onClick = {this, &ReliqueDraw_Panel::OnBtnAllIn};
}

void ReliqueDraw_Panel::OnOpen() {
    // The button captions are set at each opening as well as on a language change, through the
    // same method.
    SwitchLanguage();
}

void ReliqueDraw_Panel::SwitchLanguage() {
    SetText(txtAgain, CommonText(kAgainText));
    if (BtnAllIn) SetText(PartOf<Text>(BtnAllIn->Node(), "txtAgain"), CommonText(kAllInText));
}

void ReliqueDraw_Panel::OnControlNotify(const Notification& notification) {
    // The notification's type string carries the number of coins given back, which HideImgIcon
    // shows later. Text that is not an integer is logged and counts as 0.
    const auto coins = parse::TryInt(notification.Type);
    reliqueCoinNum = coins.value_or(0);
    if (!coins) logging::Error("抽奖遗物币出错：{}", notification.Type);
    if (notification.Name == NotifyStrings::ReliqueDraw::DRAW_RELIQUE) {
        const int* id = notification.Body.If<int>();
        // A body that holds no int becomes id 0, and with that id SendDraw sends no request.
        RefreshUI(id ? *id : 0);
    }
}

void ReliqueDraw_Panel::RefreshUI(int drawId) {
    // The id is stored before the checks, so the buttons act on the new pool even when there is no
    // relique to show.
    curId = drawId;
    ReliqueDrawVo* pool = PoolOf(drawId);
    // The index must lie within the result list, because reliqueVo() uses at(), which throws
    // outside it.
    if (!pool || pool->IndexShow < 0 ||
        pool->IndexShow >= static_cast<int>(pool->ReliqueVoList.size()))
        return;
    const ReliqueVo& relique = pool->reliqueVo();
    if (!relique.Bean) return;
    const cfg::TRelique_Relique& bean = *relique.Bean;

    // The reveal.
    SetActive(imgReliqueIcon ? imgReliqueIcon->Node() : nullptr, false);
    SetActive(imgIcon ? imgIcon->Node() : nullptr, true);
    // The node is active but its image is switched off, so the icon stays unseen until
    // ShowImgIconUI turns the image on.
    if (imgIcon) imgIcon->SetEnabled(false);
    SetActive(boomEffect, false);
    // Qualities 1 to 3 pick the effect children 0 to 2; with any other quality the effects stay as
    // they were.
    if (bean.iQuality >= 1 && bean.iQuality <= 3) {
        ShowOnly(baseEffectRoot, bean.iQuality - 1);
        ShowOnly(iconEffectRoot, bean.iQuality - 1);
    }
    Restart(reliqueAnimator);
    CallAfter("ShowImgIconUI", kIconDelay, {this, &ReliqueDraw_Panel::ShowImgIconUI});
    // Both buttons are hidden during the reveal and come back through ShowDrawButtons once the
    // list is finished.
    SetActive(btnAgain ? btnAgain->Node() : nullptr, false);
    SetActive(BtnAllIn ? BtnAllIn->Node() : nullptr, false);
    // This delayed call drives the sequence: without it the reveal would stop at this relique and
    // the buttons would stay hidden.
    CallAfter("RefreshBtnAgain", kStepDelay, {this, &ReliqueDraw_Panel::RefreshBtnAgain});

    // The header.
    SetText(txtName, bean.sName);
    if (imgBase)
        imgBase->SetSprite(
            CGameSpriteMgr::GetExploreRelique(Format("yw_base00{0}", bean.iQuality)));
    if (imgIcon) imgIcon->SetSprite(CGameSpriteMgr::GetExploreRelique(bean.sIcon));
    SetText(txtLevel, Level(relique.curLv));

    ShowLevelPart(*pool, relique);
    ShowPrice(*pool);
}

void ReliqueDraw_Panel::SetSlider(float value) {
    if (slider) slider->SetValue(value);
}

void ReliqueDraw_Panel::TweenSlider(float to, const Delegate<>& done) {
    if (!slider) return;
    // An earlier tween on the same slider is ended first, or the two would both write its value.
    tween::Kill(slider);
    // The callbacks hold their own reference to the slider instead of reading the member again.
    const Ref<Slider> bar = slider;
    tween::Value(bar->Value(), to, kSliderTime, {this, [bar](float v) { bar->SetValue(v); }})
        .Target(bar)
        .Eased(Ease::InCubic)
        .OnComplete(done);
}

// Chooses between three displays. At the maximum level a fixed text replaces level and bar;
// progress other than 0 shows the bar moving one step; progress of 0 means that this copy reached
// a new level, so the bar fills up and the attributes are shown.
void ReliqueDraw_Panel::ShowLevelPart(const ReliqueDrawVo& pool, const ReliqueVo& relique) {
    const Ref<SceneObject> bar = slider ? slider->Node() : nullptr;
    const Ref<SceneObject> first = txtFirstAttribute ? txtFirstAttribute->Node() : nullptr;
    // The previous relique's slider step may still be waiting, since it comes later than the
    // change to the next relique. Left alone, it would write the old progress over this one.
    CancelCalls("RefreshSliderTween");
    if (pool.isMaxLevel) {
        SetActive(objLevel, false);
        SetActive(objAttribute1, false);
        SetActive(first, true);
        SetText(txtFirstAttribute, CommonText(kMaxLevelText));
        SetActive(bar, false);
        return;
    }
    const int limit = relique.progressLimit;
    const auto share = [limit](int count) {
        // A limit of 0 gives an empty bar instead of a division by zero.
        return limit != 0 ? static_cast<float>(count) / static_cast<float>(limit) : 0.f;
    };
    if (relique.progress != 0) {
        SetActive(first, false);
        SetActive(objLevel, false);
        SetActive(objAttribute1, false);
        SetActive(bar, true);
        SetText(txtCurLevel, Level(relique.curLv));
        SetText(txtNextLevel, Level(relique.curLv + 1));
        // The bar first shows the state before this copy. With progress 3 of 5 it starts at 2 / 5
        // and 0.4, then moves to 0.6, and the text changes to 3 / 5 when the movement ends.
        const int before = std::max(relique.progress - 1, 0);
        SetText(txtProgress, std::to_string(before) + " / " + std::to_string(limit));
        SetSlider(share(relique.progress - 1));
        // The callbacks keep copies of the numbers, because the relique belongs to a list that the
        // next reply clears.
        const int progress = relique.progress;
        CallAfter("RefreshSliderTween", kSliderDelay,
                  {this, [this, progress, limit, share] {
                       TweenSlider(share(progress), {this, [this, progress, limit] {
                                                         SetText(txtProgress,
                                                                 std::to_string(progress) + " / " +
                                                                     std::to_string(limit));
                                                     }});
                   }});
        return;
    }
    // A new level was reached.
    const int lv = relique.curLv;
    // Level 1 means the relique is newly gained, so there is no earlier level whose bar could
    // fill.
    if (lv == 1) {
        SetActive(bar, false);
    } else {
        SetActive(bar, true);
        SetText(txtCurLevel, Level(lv - 1));
        SetText(txtNextLevel, Level(lv));
        // The bar belongs to the level just completed, so its limit is that of the level before.
        // With a limit of 4 the text reads 4 / 4 at once while the bar runs from 0.75 to 1.
        const auto step = ReliqueVo::ProgressLimit(relique.Bean, lv - 1);
        if (step && *step != 0) {
            SetText(txtProgress, std::to_string(*step) + " / " + std::to_string(*step));
            SetSlider(static_cast<float>(*step - 1) / static_cast<float>(*step));
            TweenSlider(1);
        }
    }
    ShowAttributes(relique);
    // The old and new level pair needs a level before the current one, so it appears from level 2
    // on.
    SetActive(objLevel, lv >= 2);
    if (lv >= 2) {
        SetText(txtOldLv, Level(lv - 1));
        SetText(txtNewLv, Level(lv));
    }
}

// Writes one line per attribute and, if there is exactly one, also fills the larger single
// display. The relique's Bean must not be null; RefreshUI checks that before it gets here.
void ReliqueDraw_Panel::ShowAttributes(const ReliqueVo& relique) {
    const cfg::TRelique_Relique& bean = *relique.Bean;
    const std::vector<std::string> props = CDTMgr::SpliteStrToString(bean.sProp, '|');
    const std::vector<std::string> ups = CDTMgr::SpliteStrToString(bean.sPropUp, '|');
    const std::vector<std::string> bases = CDTMgr::SpliteStrToString(bean.sBaseAttributes, '|');
    // The three lists run in parallel, one entry per attribute. If their lengths differ, the
    // method returns before it changes any text.
    if (props.size() != ups.size() || props.size() != bases.size()) return;
    std::string text;
    int count = 0;
    std::string name, oldValue, newValue;
    bool percent = false;
    const int lv = relique.curLv;
    for (size_t i = 0; i < bases.size(); ++i) {
        const std::vector<std::string> pair = CDTMgr::SpliteStrToString(bases[i], '+');
        // An entry has to split at its plus sign into exactly two parts; the first is the
        // attribute key. Other entries are skipped and not counted.
        if (pair.size() != 2) continue;
        const std::string key = text::Trim(pair[0]);
        const float prop = parse::TryFloat(props[i]).value_or(0);
        const float up = parse::TryFloat(ups[i]).value_or(0);
        name = ReliqueAttrName(key);
        // A percent sign in the key marks the values as percentages, so the unit is added to each
        // number.
        percent = key.find('%') != std::string::npos;
        const std::string unit = percent ? "%" : "";
        // The value grows linearly from level 1. With a base of 10 and a rise of 2, level 3 gives
        // 10 + 2 * 2 = 14 as the new value and 10 + 2 * 1 = 12 as the old one.
        newValue = ToText(prop + up * static_cast<float>(lv - 1));
        oldValue = lv >= 2 ? ToText(prop + up * static_cast<float>(lv - 2)) : "";
        if (lv >= 2)
            text += name + " +" + oldValue + unit + " —> " + "<color=#28E455>+" + newValue + unit +
                    "</color>\n";
        else
            text += name + " +" + newValue + unit + "\n";
        ++count;
    }
    SetText(txtAttribute, text);
    // The name, values and percent flag still hold the last entry read, which is the right one for
    // the single display only when exactly one was counted.
    if (count != 1) return;
    const std::string unit = percent ? "%" : "";
    const Ref<SceneObject> first = txtFirstAttribute ? txtFirstAttribute->Node() : nullptr;
    // At level 1 there is no old value to compare, so the plain text is shown in place of the old
    // and new pair.
    if (lv < 2) {
        SetActive(first, true);
        SetText(txtFirstAttribute, name + " +" + newValue + unit);
        SetActive(objAttribute1, false);
    } else {
        SetText(txtOldAttribute, name + " +" + oldValue + unit);
        SetText(txtNewAttribute, "<color=#FFD862>+" + newValue + unit + "</color>");
        SetActive(first, false);
        SetActive(objAttribute1, true);
    }
}

int ReliqueDraw_Panel::Price(const ReliqueDrawVo& pool) {
    const int sale = pool.Bean ? pool.Bean->iOnSale : kNoSale;
    // The discount needs both a sale value other than 100 and a last draw that cost money; a pool
    // without a table row counts as not on sale.
    if (sale == kNoSale || !pool.isCostMoney) return pool.consumeNum;
    const float price = static_cast<float>(sale) / 100.f * static_cast<float>(pool.consumeNum);
    // Rounds to the nearest whole number instead of cutting off: a sale of 85 on a price of 15 is
    // 12.75 and costs 13.
    return static_cast<int>(std::nearbyint(price));
}

void ReliqueDraw_Panel::ShowPrice(const ReliqueDrawVo& pool) {
    SetText(txtLeftNum, Format(CommonText(kLeftText), pool.drawTimes));
    // While free draws remain, their count takes the place of the cost, and the method returns
    // before it touches the price fields.
    const bool free = pool.freeTimes > 0;
    SetActive(txtFreeNum ? txtFreeNum->Node() : nullptr, free);
    SetActive(ObjConsume, !free);
    if (free) {
        SetText(txtFreeNum, Format(CommonText(kFreeText), pool.freeTimes));
        return;
    }
    if (pool.consumeType == GameClient::E_SERVER_ITEM_TYPE_BASE_INFO) {
        SetText(txtBuyNum, std::to_string(pool.consumeNum));
        const auto item = CDTMgr::Instance().DT_Item.GetItemByID(pool.consumeItemId);
        if (imgBuyIcon && item)
            imgBuyIcon->SetSprite(CGameSpriteMgr::GetSprite(
                static_cast<ItemAtlasType>(item->iAtlasType), item->sIcon));
        SetActive(txtDiscount ? txtDiscount->Node() : nullptr, true);
    }
    // This is the same condition that Price uses; the two must change together, or the struck-out
    // display and the amount would disagree.
    const bool discounted = pool.Bean && pool.Bean->iOnSale != kNoSale && pool.isCostMoney;
    const Ref<SceneObject> icon = imgBuyIcon ? imgBuyIcon->Node() : nullptr;
    if (discounted) {
        SetText(txtDiscount, std::to_string(Price(pool)));
        if (icon) icon->SetLocalPosition(kDiscountIconPos);
        if (txtBuyNum) txtBuyNum->SetColor(kStruckGrey);
        SetActive(txtLine ? txtLine->Node() : nullptr, true);
        // The strike line is drawn with underscores and grows with the number of digits: a price
        // of 120 gets 3 + 3 = 6 of them.
        SetText(txtLine, "___" + std::string(std::to_string(pool.consumeNum).size(), '_'));
    } else {
        SetText(txtDiscount, "");
        if (icon) icon->SetLocalPosition(kIconPos);
        if (txtBuyNum) txtBuyNum->SetColor(Color::White());
        SetActive(txtLine ? txtLine->Node() : nullptr, false);
    }
}

void ReliqueDraw_Panel::ShowImgIconUI() {
    if (imgIcon) imgIcon->SetEnabled(true);
}

// Runs once for each revealed relique. It applies the reply's first relique to the module's
// records if they are not already ahead, and then moves the reveal on.
void ReliqueDraw_Panel::RefreshBtnAgain() {
    const GameClient::TDrawNaturalRsp& reply = Relique_Module::GetCurDrawNaturalData();
    if (!reply.stNatural.empty()) {
        const GameClient::TNatural& first = reply.stNatural.front();
        // The pushes of the result's later copies of this relique may have taken it further
        // already; what the reply said of its first copy must not set it back.
        const ReliqueVo* held = Relique_Module::GetSingleReliqueVoData(first.iID);
        // A relique that the module does not hold yet has nothing to be set back, so the reply is
        // applied.
        if (!held || !IsFurtherOn(*held, first))
            Relique_Module::GetModule().UpdateReliqueData(first, false);
    }
    ShowNextDrawID();
}

// With three reliques the index goes from 0 to 1 and 2, each followed by RefreshUI. The next call
// raises it to 3, which ends the reveal.
void ReliqueDraw_Panel::ShowNextDrawID() {
    ReliqueDrawVo* pool = PoolOf(curId);
    if (!pool) return;
    const int size = static_cast<int>(pool->ReliqueVoList.size());
    if (pool->IndexShow < size) {
        ++pool->IndexShow;
        // Every relique of the result is shown, the last one too.
        if (pool->IndexShow < size) {
            RefreshUI(curId);
            return;
        }
    }
    // The index returns to the last relique, so that reliqueVo() stays valid after the reveal; for
    // an empty list it becomes 0.
    pool->IndexShow = std::max(size - 1, 0);
    if (!pool->ReliqueVoList.empty() && pool->ReliqueVoList.front().Bean)
        HideChild(iconEffectRoot, pool->ReliqueVoList.front().Bean->iQuality - 1);
    const auto animator = imgIconRoot ? imgIconRoot->GetComponent<ClipPlayer>() : nullptr;
    // At the maximum level the icon gives way to coins. The buttons wait for that, since
    // HideImgIcon brings them in when its own animation ends.
    if (pool->isMaxLevel) {
        if (animator) animator->SetEnabled(true);
        Restart(imgIconRoot);
        Restart(boomEffect);
        CallAfter("HideImgIcon", kSliderDelay, {this, &ReliqueDraw_Panel::HideImgIcon});
        return;
    }
    // The animator of the icon root is needed for the change into coins alone and stays off
    // otherwise.
    if (animator) animator->SetEnabled(false);
    SetActive(boomEffect, false);
    ShowDrawButtons(false);
}

// Grows the button from half to full size in 0.3 s. With enableAtEnd it cannot be pressed until
// the growth is complete.
void ReliqueDraw_Panel::GrowButton(const Ref<CButtonQel>& button, bool enableAtEnd) {
    if (!button) return;
    const Ref<SceneObject> node = button->Node();
    node->SetLocalScale(kHalfScale);
    node->SetActive(true);
    if (enableAtEnd) button->SetEnable(false);
    Tween grow = tween::Scale(node, 1.f, kGrowTime);
    if (enableAtEnd) grow.OnComplete({this, [button] { button->SetEnable(true); }});
}

void ReliqueDraw_Panel::ShowDrawButtons(bool enableAtEnd) {
    const ReliqueDrawVo* pool = PoolOf(curId);
    GrowButton(btnAgain, enableAtEnd);
    // The draw-all button needs at least one draw left. The again button appears regardless, and
    // pressing it with none left makes SendDraw show a tip.
    if (pool && pool->drawTimes >= 1)
        GrowButton(BtnAllIn, enableAtEnd);
    else
        SetActive(BtnAllIn ? BtnAllIn->Node() : nullptr, false);
}

void ReliqueDraw_Panel::HideImgIcon() {
    SetActive(imgIcon ? imgIcon->Node() : nullptr, false);
    if (!imgReliqueIcon) return;
    const Ref<SceneObject> coin = imgReliqueIcon->Node();
    // The position is remembered before the animation and restored at its end, so the next showing
    // starts from the same place.
    const Vec3 home = coin->LocalPosition();
    coin->SetLocalScale({1, 1, 1});
    coin->SetActive(true);
    SetActive(txtFirstAttribute ? txtFirstAttribute->Node() : nullptr, true);
    // The amount comes from the notification that opened this result; the text line is shared with
    // the attribute display.
    SetText(txtFirstAttribute, Format(CommonText(kCoinsText), reliqueCoinNum));
    tween::Scale(coin, kCoinGrownScale, kCoinGrowTime)
        .Eased(Ease::InOutExpo)
        .OnComplete({this, [this, coin, home] {
                         coin->SetLocalPosition(home);
                         ShowDrawButtons(true);
                     }});
}

// Skips the rest of the reveal by moving the index to the last relique. At index 3 of 10 it
// becomes 9; the delayed step already waiting raises it to 10, finds the end and brings in the
// buttons.
void ReliqueDraw_Panel::OnBtnStopShowDraw() {
    ReliqueDrawVo* pool = PoolOf(curId);
    const int size = pool ? static_cast<int>(pool->ReliqueVoList.size()) : 0;
    // The comparison also covers an empty list: 0 is not below 0, so the index is never set to -1.
    if (pool && pool->IndexShow < size) pool->IndexShow = size - 1;
}

// Sends a single draw when once is true and a draw-all when it is false. The checks come first,
// and each failing one returns before the buttons are disabled, so they stay usable.
void ReliqueDraw_Panel::SendDraw(bool once) {
    const ReliqueDrawVo* pool = PoolOf(curId);
    if (!pool || pool->drawTimes <= 0) {
        FloatTipsManager::Instance().Show(CommonText(kNoDrawsText));
        return;
    }
    const int chapter = Relique_Module::GetCurChapterId();
    if (chapter == 0 || curId == 0) {
        if (RoDurir::Build::IsDev()) logging::Error("页签,抽奖：{}:{}", chapter, curId);
        return;
    }
    // Free draws left do not spare the price check here.
    const int price = Price(*pool);
    Player_Module& player = Player_Module::GetModule();
    if (pool->consumeItemId == kDiamond && static_cast<int>(player.Diamond()) < price) {
        WalletGuide_Control::PopWindowOneToBuyDiamond();
        return;
    }
    if (pool->consumeItemId == kGold && static_cast<int>(player.Gold()) < price) {
        // The gold guide receives the missing amount: a price of 500 with 320 gold asks for 180.
        // The test above keeps the difference positive, which the unsigned cast relies on.
        WalletGuide_Control::PopWindowOneToBuyGold(
            static_cast<uint32_t>(price - static_cast<int>(player.Gold())));
        return;
    }
    // Both buttons are locked so that a quick second press does not send another request.
    for (const Ref<CButtonQel>& button : {btnAgain, BtnAllIn}) {
        if (button) button->SetEnable(false);
    }
    Relique_Module::SendDrawReliqueReq(chapter, curId, pool->isCostMoney, once);
    // The lock ends after 0.2 s by timer, whether or not a reply has come.
    CallAfter("UpdateBtnAgainEnableState", kReenableDelay,
              {this, &ReliqueDraw_Panel::UpdateBtnAgainEnableState});
}

void ReliqueDraw_Panel::UpdateBtnAgainEnableState() {
    for (const Ref<CButtonQel>& button : {btnAgain, BtnAllIn}) {
        if (button) button->SetEnable(true);
    }
}

void ReliqueDraw_Panel::BtnClickAgain() {
    // Ids above 10000 are taken as relique ids and bought with relique coins; lower ones are draw
    // pools, such as 3002 for chapter 3. Pool ids therefore have to stay at 10000 or below.
    if (curId > 10000) {
        const ReliqueVo* relique = Relique_Module::GetSingleReliqueVoData(curId);
        if (!relique) {
            if (RoDurir::Build::IsDev()) logging::Error("找不到遗物数据id：{}", curId);
            return;
        }
        // The purchase needs at least iBuyBase coins; a relique without a table row ends in the
        // same tip as too few coins.
        if (relique->Bean && Player_Module::GetModule().nReliqueCoin() >= relique->Bean->iBuyBase)
            Relique_Module::SendReliqueBuyReq(curId);
        else
            FloatTipsManager::Instance().Show(CommonText(kNoCoinsText));
        return;
    }
    SendDraw(true);
}

void ReliqueDraw_Panel::OnBtnAllIn() {
    // Draw-all exists for pools alone, so a relique id is logged and dropped.
    if (curId > 10000) {
        logging::Error("ReliqueDraw_Panel OnBtnAllIn 购买遗物时，点击了一键购买 error:{}", curId);
        return;
    }
    const ReliqueDrawVo* pool = PoolOf(curId);
    // With no draws left this returns silently, before SendDraw could show its tip;
    // ShowDrawButtons hides the button in that state anyway.
    if (!pool || pool->drawTimes < 1) return;
    SendDraw(false);
}
