/*
 * Lays out an icon beside a number, turning the number red when the player's gold falls short, and
 * plays a power change that counts from one figure to another. In `Golds_Panel`, `SetUp` finds the
 * children once and keeps their first colours, which `ColourText` later restores; `SetValue`
 * records the price that `UpdateRed` compares. In `PowerChange_Panel`, `Init` sets the starting
 * look and builds one tween sequence that drives `ShowFigure` and finally destroys the object.
 */
#include "ui/widgets/common/golds_panel.h"

#include <fmt/format.h>

#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/facades/item_tables.h"
#include "config/game/game_state.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/effects/text_effects.h"

REGISTER_COMPONENT(Golds_Panel);
REGISTER_COMPONENT(PowerChange_Panel);

namespace {

constexpr char kPower[] = "战斗力";
constexpr float kBackgroundMargin = 300;
constexpr float kChangeGap = 10;

// An empty result makes `SetCurrencyType` log the kind's number instead.
std::string_view WalletName(WalletEnum kind) {
    switch (kind) {
        case WalletEnum::Gold: return "Gold";
        case WalletEnum::Diamond: return "Diamond";
        case WalletEnum::Key: return "Key";
        default: return {};
    }
}

}  // namespace

void Golds_Panel::Describe(Fields& fields) {
    fields("_iconfront", _iconfront)("_interval", _interval)("redColor", redColor);
}

void Golds_Panel::SetUp() {
    // Runs once, at the first call that needs the children. Each of them is optional, so users of
    // `text`, `image` and `imageRect` have to test for null.
    if (std::exchange(bInit, true)) return;
    if (const auto found = Node()->Find("Text")) text = found->GetComponent<Text>();
    if (const auto found = Node()->Find("Image")) {
        image = found->GetComponent<Image>();
        imageRect = UiRect::Of(found);
    }
    if (text) {
        // Taken before `ColourText` can change anything, as these are the colours it returns to.
        textColor = text->GetColor();
        text3 = text->Node()->GetComponent<Ko::UI::KoTextColor3>();
        if (text3) {
            topColor = text3->topColor;
            bottomColor = text3->bottomColor;
        }
    }
}

void Golds_Panel::ShowText(std::string_view prefix, int value) {
    SetUp();
    if (!text) return;
    text->SetText(fmt::format("{0}{1}", prefix, value));
    const float iconWidth = imageRect ? imageRect->Width() : 0;
    // Measured after the new string is set, since the layout depends on its width.
    const float textWidth = text->PreferredWidth();
    allwidth = iconWidth + textWidth + _interval;
    // Centres the row on zero. With an icon of 40, a text of 60 and an interval of 5 the row is
    // 105 wide and starts at -52.5: an icon in front puts the text at -7.5, an icon behind stands
    // at 12.5.
    const float left = -allwidth / 2;
    const Ref<UiRect> textRect = UiRect::Of(text->Node());
    if (_iconfront) {
        if (imageRect) imageRect->SetAnchoredX(left);
        textRect->SetAnchoredX(left + iconWidth + _interval);
    } else {
        textRect->SetAnchoredX(left);
        if (imageRect) imageRect->SetAnchoredX(left + textWidth + _interval);
    }
    Area().SetSize({allwidth, imageRect ? imageRect->Height() : Area().Height()});
}

void Golds_Panel::SetValue(int value) {
    // Has to be stored before `UpdateRed`, which compares it with the player's gold.
    gold = value;
    ShowText("\u00d7", value);
    UpdateRed();
}

// Leaves `gold` alone, so a later `UpdateRed` still judges the last price given to `SetValue`.
void Golds_Panel::SetAdd(int value) {
    ShowText("+", value);
}

void Golds_Panel::SetDiamondPrice(int value) {
    SetUp();
    // Writes the bare number, without a new layout and without touching `gold`.
    if (text) text->SetText(std::to_string(value));
}

void Golds_Panel::UseTextRed() {
    // Stays on from here. If `SetUp` has not run yet, the call below does nothing and the next
    // `SetValue` brings the colour.
    useTextRed = true;
    UpdateRed();
}

void Golds_Panel::UpdateRed() {
    if (!bInit || !useTextRed) return;
    if (type == WalletEnum::Diamond) {
        ColourText(false);
    } else if (type == WalletEnum::Gold) {
        // A price equal to the player's gold is not red. The clamp to zero matters because the
        // comparison is unsigned: -5 would turn into 4294967291 and look unaffordable.
        ColourText(GameState::Current().PlayerGold() < static_cast<uint32_t>(std::max(gold, 0)));
    }
}

void Golds_Panel::ColourText(bool red) {
    if (!text) return;
    if (!text3) {
        text->SetColor(red ? redColor : textColor);
        return;
    }
    text3->topColor = red ? redColor : topColor;
    text3->bottomColor = red ? redColor : bottomColor;
    // With a gradient the normal text colour is white and not `textColor`, as the two gradient
    // colours carry the tint.
    text->SetColor(red ? redColor : Color::White());
    text->MarkMeshDirty();
}

// Does not recolour the text, so the kind has to be set before the `SetValue` or `UseTextRed` call
// that should judge by it.
void Golds_Panel::SetCurrencyType(WalletEnum kind) {
    SetUp();
    type = kind;
    std::string icon;
    switch (kind) {
        case WalletEnum::Key: icon = "icon_power"; break;
        case WalletEnum::Diamond: icon = "icon_gem"; break;
        case WalletEnum::Gold: icon = "icon_coin"; break;
        default:
            logging::Error("[GoldTextCtrl]: CurrencyType[{}] is dont achieve!!!",
                           WalletName(kind).empty() ? std::to_string(static_cast<int>(kind))
                                                    : std::string(WalletName(kind)));
    }
    // A kind without an icon clears the sprite, so that the previous currency's icon does not
    // stay.
    if (image)
        image->SetSprite(icon.empty() ? nullptr
                                      : CGameSpriteMgr::GetSprite(ItemAtlasType::Item, icon));
}

void Golds_Panel::SetAwardIcon(int id) {
    SetUp();
    // An item without a row shows no icon.
    const Row<cfg::TItem> row = CDTMgr::Instance().DT_Item.GetItemByID(id);
    if (image)
        image->SetSprite(row ? CGameSpriteMgr::GetSprite(ItemAtlasType::Item, row->sIcon)
                             : nullptr);
}

void PowerChange_Panel::Describe(Fields& fields) {
    fields("child", child)("image_bg", image_bg)("Text_Value", Text_Value)("Text_Change",
                                                                           Text_Change);
}

void PowerChange_Panel::ShowFigure(int value) {
    m_current = value;
    if (Text_Value) Text_Value->SetText(fmt::format("{0} {1}", kPower, value));
}

void PowerChange_Panel::Init(int before, int after) {
    m_before = before;
    m_after = after;
    // Must come before the measuring below, which reads the width of this text.
    ShowFigure(before);
    const float figure = Text_Value ? Text_Value->PreferredWidth() : 0;
    if (child) {
        // Starts folded to no width; the first tween opens it.
        child->Node()->SetLocalScale({0, 1, 1});
        child->SetWidth(figure);
    }
    if (image_bg) image_bg->SetWidth(figure + kBackgroundMargin);
    const int change = after - before;
    if (Text_Change) {
        Text_Change->SetColor(change < 0 ? color_reduce : color_add);
        // The sign is written apart from the absolute value: 1200 to 1150 shows "-50" in the
        // reducing colour, and no change shows "+0" in the adding one.
        Text_Change->SetText(fmt::format("{0}{1}", change < 0 ? "-" : "+", std::abs(change)));
        UiRect::Of(Text_Change->Node())->SetAnchoredPosition({figure + kChangeGap, 0});
    }

    // With all parts present this lasts 1.45 seconds: 0.2 to open, 0.3 of rest, 0.5 to fade the
    // change while the figure counts, 0.3 of rest and 0.15 to close.
    Tween sequence = tween::Sequence();
    if (child)
        sequence = sequence.Append(tween::ScaleX(child->Node(), 1, 0.2f).Eased(Ease::OutBack));
    sequence = sequence.Interval(0.3f);
    if (Text_Change) sequence = sequence.Append(tween::Fade(Text_Change, 0, 0.5f));
    // Rounds to the nearest whole number, so a step at 99.6 shows 100.
    const auto count = [this](float value) { ShowFigure(static_cast<int>(std::lround(value))); };
    const Tween counting =
        tween::Value(static_cast<float>(before), static_cast<float>(after), 0.5f, {this, count})
            .Eased(Ease::OutSine);
    // `Join` runs the count alongside the fade appended just before it. Without that fade the
    // count takes a place of its own after the pause.
    sequence = Text_Change ? sequence.Join(counting) : sequence.Append(counting);
    sequence = sequence.Interval(0.3f);
    if (child)
        sequence = sequence.Append(tween::ScaleX(child->Node(), 0, 0.15f).Eased(Ease::InQuad));
    // The panel serves for one showing: its whole object goes when the sequence ends, so a holder
    // must not count on it afterwards.
    sequence.Call({this, [this] { Node()->Destroy(); }});
}
