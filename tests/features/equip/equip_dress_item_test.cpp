/*
 * Checks how an equipment cell draws a piece's state: the mark of an unevaluated one, the marker
 * of a new one, and what a tap opens. Each test instantiates the cell's view, sets its data and
 * calls UpdateUI, which carries the data over to the cell's nodes. Tests that look at pixels or
 * letters run frames first, so that the change has been drawn. Most pieces are detached from the
 * equipment module, but the tap test registers its piece there, because it is looked up by its
 * unique id.
 */
#include <gtest/gtest.h>

#include <map>

#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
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
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"

using namespace GameClient;

namespace {

constexpr int kBow = 1010101;

class EquipDressItemTest : public ClientTest {
protected:
    // Puts a copy of the view under the game's front event node. The component is looked for on
    // the view's root, so a path given here must name a view that carries it there.
    Ref<EquipDressItem> NewCell(const char* path = "uipanel/equip/equip_dress_item") {
        const Ref<SceneObject> view =
            assets::Load<SceneObject>(path)->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
        return view->GetComponent<EquipDressItem>();
    }
    // The row id goes in twice, once to generate the piece and once in its record, and the two
    // must name the same row. The piece is not added to the player's equipment.
    static Ptr<Equip_Module::Equip> Piece(bool evaluated, bool isNew) {
        auto piece = Equip_Module::GenerateEquip(kBow);
        piece->SetData(
            {.sUniqueID = "bow", .nEquipID = kBow, .bEvaluation = evaluated, .bNew = isNew});
        return piece;
    }
    // Reads the node's own switch, not whether its parents are on, so a child can count as shown
    // under a hidden parent. A test that cares has to ask about both.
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

    // The same cell is filled a second time, so the text, colour and position left by the first
    // piece must all be put back.
    cell->data = Piece(true, false);
    cell->UpdateUI();
    EXPECT_EQ(level->GetText(), "");
    EXPECT_EQ(level->GetColor(), Color::White());
    EXPECT_EQ(level->Node()->LocalPosition().x, 99);
}

/// The contrast of two colours as the eye sees it, from 1 (alike) to 21 (black on white).
float Contrast(Color a, Color b) {
    const auto luminance = [](Color c) {
        // Undoes the screen's gamma before the channels are weighed: a channel of 0.5 gives only
        // about 0.21 of full light.
        const auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // Taking the larger over the smaller makes the order of the colours irrelevant. White on black
    // gives 1.05 / 0.05 = 21, and the added 0.05 keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The not-appraised mark takes its piece's quality's colour, which on the frame of that quality
// (magenta on purple) cannot be read: it stands on a dark plate above the icon and the slot tag,
// at every quality, also beside the new marker, and it reads in every language.
TEST_F(EquipDressItemTest, TheUnappraisedMarkReadsOnItsPlateClearOfTheIconAndTheSlotTag) {
    std::map<int, uint32_t> pieceOfQuality;
    // The first row of each quality is kept, as try_emplace leaves an existing entry alone.
    for (const auto& row : CDTMgr::Instance().DT_Equip.GetAllItems())
        pieceOfQuality.try_emplace(row->iQuality, row->iID);
    // Without this, a table with few rows would let the loops below pass having checked little.
    ASSERT_GE(pieceOfQuality.size(), 5u);
    int placed = 0;
    std::vector<std::pair<int, Ref<EquipDressItem>>> cells;
    for (const auto& [quality, id] : pieceOfQuality) {
        // The bag's cell, drawn smaller than the common one.
        const Ref<EquipDressItem> cell = NewCell("uipanel/EquipDress/equip_dress_item2");
        // Lays the cells out four to a row so that none covers another in the picture: the first
        // stands at (-225, 0), the fourth at (225, 0) and the fifth at (-225, -170).
        UiRect::Of(cell->Node())
            ->SetAnchoredPosition({static_cast<float>(placed % 4) * 150 - 225,
                                   static_cast<float>(placed / 4) * -170});
        ++placed;
        auto piece = Equip_Module::GenerateEquip(id);
        piece->SetData({.sUniqueID = "piece", .nEquipID = id, .bEvaluation = false, .bNew = true});
        cell->data = piece;
        cell->UpdateUI();
        cells.emplace_back(quality, cell);
    }
    RunFrames(2);
    Picture::Take().Save("equip_dress_items_unappraised");
    // What the letters stand on, drawn without them.
    for (const auto& [quality, cell] : cells) cell->Node()->Require("Cell/Text")->SetActive(false);
    // The hidden letters leave the picture only once a frame has run.
    RunFrames(1);
    const Picture bare = Picture::Take();
    // The marks come back before their letters are measured below.
    for (const auto& [quality, cell] : cells) cell->Node()->Require("Cell/Text")->SetActive(true);
    RunFrames(1);
    const auto bounds = [](const Ref<EquipDressItem>& cell, std::string_view path) {
        return UiRect::Of(cell->Node()->Require("Cell")->Require(path))->WorldBounds();
    };
    for (const auto& [quality, cell] : cells) {
        const Ref<Text> mark = TextOf(cell, "Cell/Text");
        const std::optional<Rect> letters = LettersOf(*mark);
        ASSERT_TRUE(letters) << quality;
        EXPECT_FALSE(letters->Overlaps(bounds(cell, "Icon"))) << quality;
        EXPECT_FALSE(letters->Overlaps(bounds(cell, "Type"))) << quality;
        EXPECT_FALSE(letters->Overlaps(bounds(cell, "RedPoint/new"))) << quality;
        const Rect plate = bounds(cell, "MarkPlate");
        // The intersection equals the letters only when the plate holds them whole.
        EXPECT_EQ(plate.Intersection(*letters), *letters) << quality;
        // The font size is in the text's own units, so the scale of the smaller cell has to be
        // counted in.
        EXPECT_GE(mark->FontSize() * mark->Node()->WorldScale().y, kLegibleTextSize) << quality;
        // Sampled from the picture without letters, since the centre may fall on a stroke and give
        // the mark's own colour.
        const Color under = bare.At(letters->Center());
        EXPECT_GE(Contrast(mark->GetColor(), under), 3)
            << quality << " on " << under.r << "," << under.g << "," << under.b;
    }
}

TEST_F(EquipDressItemTest, ANewPieceShowsTheNewMarkerAndATapOpensItsDetails) {
    const Ref<EquipDressItem> cell = NewCell();
    // The piece goes into the module here, so that GetEquip finds it by its id.
    Equip_Module::GetModule().UpdateEquips({{.sUniqueID = "bow", .nEquipID = kBow, .bNew = true}});
    cell->data = Equip_Module::GetEquip("bow");
    cell->UpdateUI();
    EXPECT_EQ(cell->RedPoint, EquipDressItem::RedPointType::eNew);
    EXPECT_TRUE(Shown(cell, "RedPoint"));
    EXPECT_TRUE(Shown(cell, "RedPoint/new"));
    EXPECT_FALSE(Shown(cell, "RedPoint/Upgrade"));
    EXPECT_EQ(TextOf(cell, "RedPoint/new/Text")->GetText(), CommonText(1700087));

    // Set to another opener first, so that finding eEquip afterwards proves that the tap wrote it.
    EquipDetail_Panel::opener = EquipDetail_Panel::Opener::eMelt;
    finger.Tap(cell->Node()->Require("BtnMask"));
    EXPECT_EQ(EquipUICtrl::s_selectedEquipUID, "bow");
    EXPECT_EQ(EquipDetail_Panel::ShowEquipUID, "bow");
    EXPECT_EQ(EquipDetail_Panel::opener, EquipDetail_Panel::Opener::eEquip);
    EXPECT_TRUE(AwaitWindow(WindowID_EquipDetail));

    // The data still says new, so the marker goes off because of the despawn alone.
    cell->OnDespawn();
    EXPECT_FALSE(Shown(cell, "RedPoint"));
}

TEST_F(EquipDressItemTest, ARowOfCellsIsDrawn) {
    // Unevaluated, new, and plain; the picture is for a person to look at.
    const std::pair<bool, bool> states[] = {{false, false}, {false, true}, {true, false}};
    // Three cells, 180 apart, stand at -180, 0 and 180, centred on the parent.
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
