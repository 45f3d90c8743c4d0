#include <gtest/gtest.h>

#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"

namespace {

constexpr int kWornText = 800020;

using EquipMeltGridTest = ClientTest;

// The worn mark shares the grid's foot with the slot tag: each language's word for it is set
// whole inside its box, smaller where it must be.
TEST_F(EquipMeltGridTest, TheWornMarkHoldsItsWordInEveryLanguage) {
    const Ref<SceneObject> grid = assets::Load<SceneObject>("uipanel/EquipDress/EquipMeltUICtrl")
                                      ->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
    const Ref<Text> worn = grid->Require("TxtWearing")->GetComponent<Text>();
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        worn->SetText(CommonText(kWornText));
        EXPECT_FALSE(worn->Overflows()) << code << ": " << worn->GetText();
        EXPECT_EQ(worn->Layout().lineCount, 1) << code << ": " << worn->GetText();
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// Beside the slot tag at the plate's foot, the worn mark's letters keep a gap from the tag and
// stay inside the plate's frame in every language, where "Dipakai" and "Em uso" ran from the tag
// onto the frame's edge.
TEST_F(EquipMeltGridTest, TheWornMarkKeepsClearOfTheSlotTagAndTheFrame) {
    const Ref<SceneObject> grid = assets::Load<SceneObject>("uipanel/EquipDress/EquipMeltUICtrl")
                                      ->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
    const Ref<Text> worn = grid->Require("TxtWearing")->GetComponent<Text>();
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        worn->SetText(CommonText(kWornText));
        RunFrames(1);
        const std::optional<Rect> letters = LettersOf(*worn);
        ASSERT_TRUE(letters) << code;
        const Rect plate = UiRect::Of(grid)->WorldBounds();
        const Rect tag = UiRect::Of(grid->Require("Type"))->WorldBounds();
        // The frame's border with the letters' outline, which letters nine units in still met.
        const float frame = 12 * grid->WorldScale().x;
        EXPECT_GE(letters->x - tag.Max().x, frame / 3) << code << ": " << worn->GetText();
        EXPECT_GE(plate.Max().x - letters->Max().x, frame) << code << ": " << worn->GetText();
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// The furnace's two lists open below their headers when tapped, and their arrows point there.
TEST_F(EquipMeltGridTest, TheFurnacesListArrowsPointDownWhereTheListsOpen) {
    const Ref<SceneObject> furnace =
        assets::Load<SceneObject>("uipanel/EquipDress/EquipMeltMediator")
            ->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
    for (const char* list : {"SelectQuality", "SelectWearLevel"}) {
        const Ref<SceneObject> header = furnace->Require("offset/Image_Center")->Require(list);
        EXPECT_FALSE(PointsUp(*header->Require("Arrow")->GetComponent<Image>()->GetSprite()))
            << list;
    }
}

}  // namespace
