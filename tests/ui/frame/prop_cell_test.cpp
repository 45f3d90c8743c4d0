/*
 * Checks the cell that shows one currency, item or piece of equipment, and the floating window
 * that announces a change of combat power. The cell's fixture adds an equipment row to the config
 * tables, builds the cell from its prefab, and reads the child objects by path after each Init
 * call. Several tests fill the same cell again, so they also check that nothing of the earlier
 * content stays. The combat power tests open the window, send it a notification, and let time run
 * to see the number climb and the view hide.
 */
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_stars.h"
#include "support/client/client_test.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/prop_one_equip.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kGoldBow = 1019901;  // a copy of the first bow, of quality 5, for level 50

class PropCell : public ClientTest {
protected:
    PropCell() {
        EditTables([](cfg::TAllGameCfg& tables) {
            // The row is taken as a copy, so the first bow keeps its own id, quality and level
            // limit.
            cfg::TEquip bow = tables.reptEquip.at(0);
            bow.iID = kGoldBow;
            bow.iQuality = 5;
            bow.iLevelLimit = 50;
            tables.reptEquip.push_back(bow);
        });
    }
    // The width is set before the caller runs an Init call, because the cell sizes its icon and
    // its amount from its own rectangle.
    static Ref<PropOneEquip> NewCell(float width = 100) {
        const Ref<SceneObject> view = assets::Load<SceneObject>("uipanel/GameEquip/equip_attri")
                                          ->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
        UiRect::Of(view)->SetSizeDelta({width, width});
        return view->GetComponent<PropOneEquip>();
    }
    static Ref<SceneObject> Part(const Ref<PropOneEquip>& cell, std::string_view path) {
        return cell->Node()->Require(path);
    }
    static std::string TextOf(const Ref<PropOneEquip>& cell, std::string_view path) {
        return Part(cell, path)->GetComponent<Text>()->GetText();
    }
    static Ref<Image> ImageOf(const Ref<PropOneEquip>& cell, std::string_view path) {
        return Part(cell, path)->GetComponent<Image>();
    }
};

TEST_F(PropCell, ACurrencyShowsItsIconAndAmountOnThePlainBack) {
    const Ref<PropOneEquip> cell = NewCell();
    cell->InitCurrency(1, 1500);
    EXPECT_EQ(TextOf(cell, "Text_Value"), "×1500");
    EXPECT_EQ(ImageOf(cell, "Image_BG")->GetSprite(), CGameSpriteMgr::GetEquip("BG001"));
    EXPECT_EQ(ImageOf(cell, "Image_Icon")->GetSprite(),
              CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Gold));
    // 100 on a cell 150 wide, and in proportion on this one, clear of the amount below it.
    const float width = UiRect::Of(cell->Node())->SizeDelta().x;
    // With the default width of 100 the icon's side is 100 * 100 / 150, about 66.7.
    EXPECT_EQ(UiRect::Of(Part(cell, "Image_Icon"))->SizeDelta(), Vec2(100, 100) * width / 150);
    EXPECT_FALSE(UiRect::Of(Part(cell, "Image_Icon"))
                     ->WorldBounds()
                     .Overlaps(UiRect::Of(Part(cell, "Text_Value"))->WorldBounds()));
    EXPECT_FALSE(ImageOf(cell, "Image_QualityGold")->Enabled());
    EXPECT_FALSE(Part(cell, "Badge")->ActiveSelf()) << "no chapter battle runs";

    // Currency 4 is shown in words: its icon image is disabled and Text_Content takes common text
    // 300032 in its place.
    cell->InitCurrency(4, 1);
    EXPECT_FALSE(ImageOf(cell, "Image_Icon")->Enabled());
    EXPECT_EQ(TextOf(cell, "Text_Content"), CommonText(300032));
}

TEST_F(PropCell, EquipmentShowsItsQualityAndStarsAndNoAmount) {
    const Ref<PropOneEquip> cell = NewCell();
    // Both pieces go through one cell, the one of quality 5 first, so the gold overlay has to be
    // switched off again and not merely left off.
    for (const auto& [id, quality] : {std::pair{kGoldBow, 5}, std::pair{1010101, 1}}) {
        cell->InitEquip(id, 3);
        // The back's name ends in the quality: 5 gives BG005 and 1 gives BG001.
        EXPECT_EQ(ImageOf(cell, "Image_BG")->GetSprite(),
                  CGameSpriteMgr::GetEquip("BG00" + std::to_string(quality)));
        EXPECT_EQ(ImageOf(cell, "Image_QualityGold")->Enabled(), quality == 5);
        EXPECT_TRUE(Part(cell, "child/fg/EquipStars")->ActiveSelf());
        // The 3 passed to InitEquip does not appear as an amount; the text is empty.
        EXPECT_EQ(TextOf(cell, "Text_Value"), "");
    }
    // An item afterwards shows nothing of the equipment.
    cell->InitItem(30101, 12);
    EXPECT_FALSE(Part(cell, "child/fg/EquipStars")->ActiveSelf());
    EXPECT_EQ(TextOf(cell, "Text_Value"), "×12");
}

TEST_F(PropCell, AChaptersMultipliedRewardShowsOnlyOnItsIds) {
    GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    const Ref<PropOneEquip> cell = NewCell();
    battle.SetMode(EBattleModeType::eChapter);
    // The flag alone does not bring up the badge: further down it stays true while another battle
    // mode hides the badge.
    battle.IsShowGameOverMultReward = true;
    cell->InitCurrency(1, 300);
    EXPECT_TRUE(Part(cell, "Badge")->ActiveSelf());
    // The stored 200 is a percentage, so the badge reads 200 / 100 = 2.
    EXPECT_EQ(TextOf(cell, "Badge/txtMultReward"), "×2");  // global row 310 says 200
    // Mode and flag are the same as for the currency above, so here it is the content that hides
    // the badge.
    cell->InitItem(30104, 1);
    EXPECT_FALSE(Part(cell, "Badge")->ActiveSelf());

    battle.SetMode(EBattleModeType::eReward_Gold);
    cell->InitCurrency(1, 300);
    EXPECT_FALSE(Part(cell, "Badge")->ActiveSelf());
    battle.IsShowGameOverMultReward = false;
}

TEST_F(PropCell, ItsAmountIsSizedToTheCell) {
    // The font size is a fifth of the cell's width: 150 gives 30 and 100 gives 20. Best fit may
    // then shrink the text down to half of that, 15 or 10.
    for (const auto& [width, size] : {std::pair{150.f, 30.f}, std::pair{100.f, 20.f}}) {
        const Ref<PropOneEquip> cell = NewCell(width);
        cell->InitItem(202, 1);
        const TextStyle& style = Part(cell, "Text_Value")->GetComponent<Text>()->Style();
        EXPECT_EQ(style.size, size);
        EXPECT_EQ(style.minSize, size / 2);
        EXPECT_TRUE(style.bestFit);
    }
}

TEST_F(PropCell, ATapTellsTheOwnerWithTheContent) {
    const Ref<PropOneEquip> cell = NewCell();
    cell->InitItem(202, 2);
    // The delegate holds its own share of the counter, so the counter lives for as long as the
    // cell can still call it.
    auto told = std::make_shared<int>(0);
    cell->OnClickEvent = Delegate<void(const Ref<PropOneBase>&, const AnyValue&)>::Unowned(
        [told](const Ref<PropOneBase>&, const AnyValue& content) {
            // The tap counts if the content unwraps to an item, so a result of 1 covers both the
            // call and what it carried.
            if (content.As<PropOneEquip::ModuleData>().type == PropType::eItem) ++*told;
        });
    // Lets the cell be laid out, so that the tap lands where the cell is drawn.
    RunFrames();
    finger.Tap(cell);
    EXPECT_EQ(*told, 1);
}

TEST_F(PropCell, FiveStarsFoldIntoOneGoldStar) {
    const Ref<PropOneEquip> cell = NewCell();
    // Writes the visible stars as text in child order, G for the gold sprite and an asterisk for
    // another one. Hidden children are skipped, because a cell may hold more star objects than it
    // shows.
    const auto stars = [&] {
        std::string shown;
        for (const auto& star : Part(cell, "child/fg/EquipStars")->Children()) {
            if (!star->ActiveSelf()) continue;
            const bool gold = star->GetComponent<Image>()->GetSprite() ==
                              CGameSpriteMgr::GetUICommon("icon_shop_star_01");
            shown += gold ? 'G' : '*';
        }
        return shown;
    };
    cell->InitEquip(1010101, 1);  // level 1
    EXPECT_EQ(stars(), "*");
    cell->InitEquip(kGoldBow, 1);  // level 50: six stars
    // Six stars are one gold star worth five and one plain star, so two objects are visible.
    EXPECT_EQ(stars(), "G*");
}

}  // namespace

namespace {

class CombatPowerRise : public ClientTest {
protected:
    // The window is shown before the notification goes out, so that there is a view to receive it.
    // The payload is uneven: the old power travels as a number and the new one as a string.
    static void Announce(int before, int after) {
        App_Panel::ShowWindow(WindowID_BattleNumFloat);
        CUIFrame::SendNotification(NotifyStrings::Mode_Relique::ReliqueZhanli, before,
                                   std::to_string(after));
    }
    static std::string Shown(std::string_view path) {
        return ViewOf(WindowID_BattleNumFloat)
            ->Require("offset/Rise")
            ->Require<Text>(path)
            ->GetText();
    }
};

TEST_F(CombatPowerRise, CountsFromTheOldPowerToTheNew) {
    Announce(1200, 1350);
    // The gain is there at once, 1350 - 1200 = 150, while the power itself still starts from the
    // old value.
    EXPECT_EQ(Shown("Gain"), "+150");
    EXPECT_EQ(Shown("Power/Text"), "1200");
    // The count has reached the new power after 1.1 seconds, and by 3.1 seconds in all the rise is
    // hidden again.
    RunSeconds(1.1f);
    EXPECT_EQ(Shown("Power/Text"), "1350");
    RunSeconds(2);
    EXPECT_FALSE(ViewOf(WindowID_BattleNumFloat)->Require("offset/Rise")->ActiveSelf());
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_BattleNumFloat)) << "it stays in the lobby";
}

TEST_F(CombatPowerRise, AnUnchangedPowerShowsNothing) {
    // The difference is 0, so the window opens but its Rise part stays inactive.
    Announce(1350, 1350);
    EXPECT_FALSE(ViewOf(WindowID_BattleNumFloat)->Require("offset/Rise")->ActiveSelf());
}

}  // namespace
