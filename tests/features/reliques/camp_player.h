#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "ui/frame/windows/panel_type.h"

/// The camp's window tests, whose accounts all start from one player.
class CampClientTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    /// Past the tutorial at level 12, where the camp and the relics are open, with 20,000 gold and
    /// 500 gems to spend there.
    static void MakeCampPlayer(server::Call& call) {
        PassTutorial(call);
        GameClient::TBasic& basic = call.State<GameClient::TBasic>();
        basic.nLevel = 12;
        basic.nCoins = 20000;
        basic.nDiamonds = 500;
    }

    /// The camp's collect bubble, through its whole bob, covers nothing of what the well of what
    /// was made holds, of the camp's buttons, bar and words, and keeps within the camp's board;
    /// its arrow comes down on the collect button, clear of its word and its mark.
    void ExpectCollectBubbleClear(const std::string& context) {
        const Ref<FuncGuideTip_Item> bubble = FuncGuideTipItemManager::Instance().ItemOf(2002);
        ASSERT_TRUE(bubble && bubble->Node()->ActiveInHierarchy()) << context;
        const Ref<SceneObject> factory = Find(WindowID_Main, "ScrollView/Viewport/Content/Factory");
        const auto bounds = [](const Ref<SceneObject>& part) {
            return UiRect::Of(part)->WorldBounds();
        };
        const auto letters = [](const Ref<SceneObject>& part) {
            const std::optional<Rect> drawn = LettersOf(*part->GetComponent<Text>());
            return drawn ? *drawn : Rect{};
        };
        const Rect reach = bubble->Reach();
        const Rect board = bounds(factory);
        EXPECT_GE(reach.x, board.x) << context;
        EXPECT_LE(reach.Max().x, board.Max().x) << context;
        for (const Ptr<SceneObject>& award : factory->Require("Progress/Awards")->Children())
            if (award->ActiveInHierarchy()) {
                EXPECT_FALSE(reach.Overlaps(bounds(award))) << award->Path() << " " << context;
            }
        for (const char* part : {"Progress/Producing", "Progress/Completed", "btn_produce",
                                 "btn_getAward", "btn_canNotGetAward", "WorkedTimes"}) {
            const Ref<SceneObject> shown = factory->Require(part);
            if (shown->ActiveInHierarchy()) {
                EXPECT_FALSE(reach.Overlaps(bounds(shown))) << part << " " << context;
            }
        }
        EXPECT_FALSE(reach.Overlaps(letters(factory->Require("Progress/Text")))) << context;
        const Ref<SceneObject> collect = factory->Require("btn_getAward");
        const Ref<SceneObject> arrow = bubble->Node()->Require("bg_tip/imgDownArrow");
        for (int moment = 0; moment < 5; ++moment) {
            const Rect tip = bounds(arrow);
            EXPECT_GE(tip.x, bounds(collect).x) << context;
            EXPECT_LE(tip.Max().x, bounds(collect).Max().x) << context;
            EXPECT_FALSE(tip.Overlaps(letters(collect->Require("Text")))) << context;
            EXPECT_FALSE(tip.Overlaps(bounds(collect->Require("RedPoint")))) << context;
            RunSeconds(0.2f);
        }
    }
};
