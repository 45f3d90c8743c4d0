#include <gtest/gtest.h>

#include "config/data_table_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_detail_panel.h"
#include "features/heroes/equip/equip_dress_item.h"
#include "features/heroes/equip/equip_ui_ctrl.h"
#include "support/client/client_test.h"
#include "support/logged_errors.h"
#include "support/picture.h"

using namespace GameClient;

namespace {

constexpr int kBow = 1010101;

class EquipDressItemTest : public ClientTest {
protected:
    Ref<EquipDressItem> NewCell() {
        const Ref<SceneObject> view = assets::Load<SceneObject>("uipanel/equip/equip_dress_item")
                                          ->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
        return view->GetComponent<EquipDressItem>();
    }
    static Ptr<Equip_Module::Equip> Piece(bool evaluated, bool isNew) {
        auto piece = Equip_Module::GenerateEquip(kBow);
        piece->SetData(
            {.sUniqueID = "bow", .nEquipID = kBow, .bEvaluation = evaluated, .bNew = isNew});
        return piece;
    }
    static bool Shown(const Ref<EquipDressItem>& cell, std::string_view path) {
        return cell->Node()->Require(path)->ActiveSelf();
    }
    static Ref<Text> TextOf(const Ref<EquipDressItem>& cell, std::string_view path) {
        return cell->Node()->Require(path)->GetComponent<Text>();
    }
};

TEST_F(EquipDressItemTest, AnUnevaluatedPieceShowsItsMarkInItsQualityColour) {
    const Ref<EquipDressItem> cell = NewCell();
    cell->data = Piece(false, false);
    cell->UpdateUI();
    const Ref<Text> level = TextOf(cell, "Text");
    EXPECT_EQ(level->GetText(), CommonText(800042));
    EXPECT_EQ(level->GetColor(), Equip_Module::GetQualityColor(cell->data->Bean()->iQuality));
    EXPECT_EQ(level->Node()->LocalPosition().x, 64);
    EXPECT_EQ(cell->RedPoint, EquipDressItem::RedPointType::eNone);
    EXPECT_FALSE(Shown(cell, "RedPoint"));

    cell->data = Piece(true, false);
    cell->UpdateUI();
    EXPECT_EQ(level->GetText(), "");
    EXPECT_EQ(level->GetColor(), Color::White());
    EXPECT_EQ(level->Node()->LocalPosition().x, 99);
}

TEST_F(EquipDressItemTest, ANewPieceShowsTheNewMarkerAndATapOpensItsDetails) {
    const Ref<EquipDressItem> cell = NewCell();
    Equip_Module::GetModule().UpdateEquips({{.sUniqueID = "bow", .nEquipID = kBow, .bNew = true}});
    cell->data = Equip_Module::GetEquip("bow");
    cell->UpdateUI();
    EXPECT_EQ(cell->RedPoint, EquipDressItem::RedPointType::eNew);
    EXPECT_TRUE(Shown(cell, "RedPoint"));
    EXPECT_TRUE(Shown(cell, "RedPoint/new"));
    EXPECT_FALSE(Shown(cell, "RedPoint/Upgrade"));
    EXPECT_EQ(TextOf(cell, "RedPoint/new/Text")->GetText(), CommonText(1700087));

    EquipDetail_Panel::opener = EquipDetail_Panel::Opener::eMelt;
    finger.Tap(cell->Node()->Require("BtnMask"));
    EXPECT_EQ(EquipUICtrl::s_selectedEquipUID, "bow");
    EXPECT_EQ(EquipDetail_Panel::ShowEquipUID, "bow");
    EXPECT_EQ(EquipDetail_Panel::opener, EquipDetail_Panel::Opener::eEquip);
    EXPECT_TRUE(AwaitWindow(WindowID_EquipDetail));

    cell->OnDespawn();
    EXPECT_FALSE(Shown(cell, "RedPoint"));
}

TEST_F(EquipDressItemTest, ARowOfCellsIsDrawn) {
    // Unevaluated, new, and plain; the picture is for a person to look at.
    const std::pair<bool, bool> states[] = {{false, false}, {false, true}, {true, false}};
    float x = -180;
    for (const auto& [evaluated, isNew] : states) {
        const Ref<EquipDressItem> cell = NewCell();
        UiRect::Of(cell->Node())->SetAnchoredPosition({x, 0});
        cell->data = Piece(evaluated, isNew);
        cell->UpdateUI();
        x += 180;
    }
    RunFrames(2);
    const Picture picture = Picture::Take();
    picture.Save("equip_dress_items");
    EXPECT_GT(picture.Count({0, 0, 720, 1280}, Color::White(), 0.05f), 0);
}

}  // namespace
