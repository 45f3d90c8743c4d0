#pragma once

#include "core/game/wallet_enum.h"
#include "engine/ui/ui_element.h"

class Image;
class Text;

namespace Ko::UI {
class KoTextColor3;
}

/// An amount of a currency or an item: its icon and its number side by side and centred, red
/// when the player cannot pay it.
class Golds_Panel : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override { SetUp(); }

    void SetCurrencyType(WalletEnum kind);
    /// "x" and the amount.
    void SetValue(int value);
    /// "+" and the amount.
    void SetAdd(int value);
    /// The bare number, where the layout stays.
    void SetDiamondPrice(int value);
    void SetAwardIcon(int id);
    void UseTextRed();

    bool bIconFront() const { return _iconfront; }
    float Interval() const { return _interval; }
    void SetInterval(float value) { _interval = value; }
    int Gold() const { return gold; }

    Color redColor{1, 0.3019608f, 0.3019608f, 1};

private:
    void SetUp();
    void ShowText(std::string_view prefix, int value);
    void UpdateRed();
    void ColourText(bool red);

    bool _iconfront = true;
    float _interval = 0;
    Ref<Text> text;
    Color textColor;
    Ref<Image> image;
    Ref<UiRect> imageRect;
    Ref<Ko::UI::KoTextColor3> text3;
    Color topColor;
    Color bottomColor;
    float allwidth = 0;
    int gold = 0;
    WalletEnum type = WalletEnum::Gold;
    bool useTextRed = false;
    bool bInit = false;
};

/// A badge that shows a change of combat power for a moment: it opens, counts from the old figure
/// to the new one while the difference fades, closes, and destroys itself.
class PowerChange_Panel : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int before, int after);

    static constexpr Color color_add{0, 1, 0, 1};
    static constexpr Color color_reduce{1, 0, 0, 1};

private:
    void ShowFigure(int value);

    Ref<UiRect> child;
    Ref<UiRect> image_bg;
    Ref<Text> Text_Value;
    Ref<Text> Text_Change;
    int m_before = 0;
    int m_after = 0;
    int m_current = 0;
};
