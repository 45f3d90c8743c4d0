// The equipment page, its detail and melt windows, driven through their buttons against the local
// server.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <tuple>
#include "base/parse.h"
#include "base/wire/wire.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/ui_rect.h"

#include "battle/entity/body/model_mask.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/char_ui_hero_ctrl.h"
#include "features/heroes/equip/equip_dress_item.h"
#include "features/heroes/equip/equip_melt_panel.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/equip/equip_ui_ctrl.h"
#include "features/heroes/role_module.h"
#include "features/main/main_panel.h"
#include "features/main/player_module.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/net_work_mgr.h"
#include "net/proto_controller.h"
#include "net/protocol/account.h"
#include "net/protocol/equipment.h"
#include "net/protocol/gm.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/shop.h"
#include "net/protocol/zone.h"
#include "server/call.h"
#include "server/features/bag.h"
#include "server/features/equipment.h"
#include "server/features/profile.h"
#include "server/features/rewards.h"
#include "server/tables.h"
#include "support/client/client_test.h"
#include "support/client/lobby_battle.h"
#include "support/client/network_test.h"
#include "support/client/screen_and_language.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kBow = 1010101;  // the first bow, which a new account's hero wears
constexpr int kAshBow = 1010201;
constexpr int kGloves = 1020101;
constexpr int kStormBow = 1010401;
constexpr int kVest = 1030201;
constexpr int kRopeBelt = 1040101;     // of the Villagers' set, as the first bow is
constexpr int kStuddedBelt = 1040301;  // of the Wardens' set
constexpr int kRing = 1050301;
constexpr int kDust = 30101;
constexpr int kLens = 30103;
constexpr int kWhetstone = 30102;

class EquipPageTest : public LobbyBattleTest {
protected:
    using LobbyBattleTest::LobbyBattleTest;

    /// Enters on a player whose server record `prepare` changes first, opens the lobby as the
    /// login does, and turns to the equipment page by its tab.
    void EnterEquipPage(const std::function<void(server::Call&)>& prepare) {
        EnterLobby(prepare);
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleEquip"));
        RunFrames(30);
    }

    /// A player of level 30 with gold and materials, and pieces of these ids.
    static std::function<void(server::Call&)> Holding(std::vector<int> pieces) {
        return [pieces](server::Call& call) {
            call.State<TBasic>().nLevel = 30;
            call.State<TBasic>().nCoins = 200000;
            call.State<server::TBagRecords>().reptItem = {
                {.iItemId = kDust, .iItemCount = 40, .iItemType = 2},
                {.iItemId = kLens, .iItemCount = 6, .iItemType = 2},
                {.iItemId = kWhetstone, .iItemCount = 3, .iItemType = 2}};
            for (const int id : pieces) server::GiveEquipment(call, id, 1);
        };
    }

    /// The same at level 1, where a new player's guide still points at a card's buttons.
    static std::function<void(server::Call&)> NewPlayerHolding(std::vector<int> pieces) {
        return [pieces](server::Call& call) {
            Holding(pieces)(call);
            call.State<TBasic>().nLevel = 1;
        };
    }

    /// The same, with the pieces already appraised.
    static std::function<void(server::Call&)> HoldingAppraised(std::vector<int> pieces) {
        return [pieces](server::Call& call) {
            Holding(pieces)(call);
            for (auto& piece : call.State<server::TEquipmentRecords>().reptPiece)
                piece.bEvaluation = true;
        };
    }

    static Ref<SceneObject> Page(std::string_view path) {
        return Find(WindowID_Main, std::string("Pages/1_equip/").append(path));
    }

    static Ref<EquipUICtrl> PagePanel() {
        return Find(WindowID_Main, "Pages/1_equip")->GetComponent<EquipUICtrl>();
    }

    /// The uid of the first listed piece of that row.
    static std::string Listed(int equipId) {
        for (const auto& piece : EquipUICtrl::ListedEquips()) {
            if (piece->Data()->nEquipID == static_cast<uint32_t>(equipId))
                return piece->Data()->sUniqueID;
        }
        return {};
    }

    /// Whether the bag holds that piece, asked without the module's complaint when it does not.
    static bool Owns(const std::string& uid) {
        return std::ranges::any_of(
            Equip_Module::GetModule().GetModuleData().Equips,
            [&](const auto& piece) { return piece->Data()->sUniqueID == uid; });
    }

    /// Taps the piece's cell in the bag, and waits for its details.
    void OpenDetails(const std::string& uid) {
        const Ref<EquipDressItem> cell = PagePanel()->GetItemByItemId(uid);
        ASSERT_TRUE(cell) << uid;
        finger.Tap(cell->Node()->Find("Cell/BtnMask"));
        ASSERT_TRUE(AwaitWindow(WindowID_EquipDetail));
        RunFrames(20);
    }

    /// Taps the weapon worn in the hero's first slot, and waits for its details.
    void OpenWornWeapon() {
        finger.Tap(Page("Character/Equips/Wear_1")
                       ->Find("fg/Image_Add/equipparent")
                       ->Children()[0]
                       ->Find("Cell/BtnMask"));
        ASSERT_TRUE(AwaitWindow(WindowID_EquipDetail));
        RunFrames(20);
    }

    /// A button of the detail window's last card.
    static Ref<SceneObject> CardButton(std::string_view name) {
        const Ref<SceneObject> panel = Find(WindowID_EquipDetail, "panel");
        const auto& cards = panel->Children();
        return cards.back()->Require(std::string("Bottom/Buttons/").append(name));
    }

    /// In every language in turn: `open` opens a card, `look` is handed the language and the
    /// detail window's last card, and the window is closed again. Ends in English, and stops at
    /// the first fatal failure.
    void ACardInEachLanguage(
        const std::function<void()>& open,
        const std::function<void(const std::string&, const Ref<SceneObject>&)>& look) {
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            open();
            if (HasFatalFailure()) break;
            look(code, Find(WindowID_EquipDetail, "panel")->Children().back());
            if (HasFatalFailure()) break;
            App_Panel::CloseWindow(WindowID_EquipDetail);
            RunFrames(10);
        }
        LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    }

    void TapAndSettle(const Ref<SceneObject>& target, int frames = 40) {
        finger.Tap(target);
        RunFrames(frames);
    }

    /// Gives the server tables in which each kill in chapter 1 drops a fine bow, better than the
    /// first, so that a battle surely wins pieces, and starts both sides again on them.
    void DropBowsInChapterOne() {
        auto tables = *server::LoadTables({});
        for (auto& layer : tables.reptStage_Level_chapter1) layer.sOutPut = "100;1";
        for (auto& row : tables.reptDrop_Drop)
            if (row.iDropID == 1) row.sRand1 = fmt::format("3;{};1;1;10", kAshBow);
        serverTables = dataFolder.Path() + "/bows.bytes";
        std::ofstream(serverTables, std::ios::binary) << wire::Encode(tables);
        const uint16_t port = server->Port();
        server.reset();
        StartServer(port);
        RestartClient();
    }

    /// Turns the lobby to the page of that tab.
    void TurnTo(std::string_view tab) {
        TapWhenFree(WindowID_Main, std::string("TabbarDown/").append(tab));
        RunFrames(30);
    }

    /// Presses the battle page's Play button, walks out of the landing room and lets the hero
    /// stand and shoot in the next, stepping towards the nearest monster when its shots hit
    /// nothing for a while, until that room is cleared; then goes home through the pause window
    /// and closes the settlement. Gives the health that each hit on a monster took.
    std::vector<int64_t> FightAndGoHome() {
        StartFromLobby();
        std::vector<int64_t> hits;
        int killed = 0;
        const bool cleared = FightUntil(
            [&] {
                return killed > 0 && Battle().GetCurrentRoomID() > 0 && Battle().CreateRoomInst() &&
                       Battle().CreateRoomInst()->IsDoorOpen();
            },
            120,
            [&](int64_t taken, bool dead) {
                hits.push_back(taken);
                killed += dead;
            });
        EXPECT_TRUE(cleared) << killed << " killed";
        RunFrames(30);  // the drops fly to the hero
        EXPECT_TRUE(GoHome());
        return hits;
    }

    static int64_t Median(std::vector<int64_t> values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    }

    void Shoot(const std::string& name) {
        RunFrames(10);
        Picture::Take().Save(
            fmt::format("equip_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }
};

TEST_F(EquipPageTest, ListsTheSparePiecesByQualityAndTheMaterialsBelow) {
    EnterEquipPage(Holding({kBow, kRing, kVest, kStormBow}));
    RunFrames(20);  // the materials come in one by one
    const auto listed = EquipUICtrl::ListedEquips();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0]->Data()->nEquipID, static_cast<uint32_t>(kStormBow));
    EXPECT_EQ(listed[1]->Data()->nEquipID, static_cast<uint32_t>(kRing));
    EXPECT_EQ(listed[3]->Data()->nEquipID, static_cast<uint32_t>(kBow));
    EXPECT_TRUE(ShowsText("\u00d740"));
    // The hero goes by the same name as on the hero screens.
    EXPECT_TRUE(ShowsText("Meadow Ranger ♦ Wren"));
    Shoot("page");

    // The hero turns under a finger drawn across it, the other way round.
    const Ref<SceneObject> body =
        PagePanel()->Node()->Require<CharUIHeroCtrl>("Character/hero")->ModelMaskRole()->Node();
    // It stands in the lobby's idle, not the battle's.
    EXPECT_TRUE(body->GetComponent<ClipPlayer>()->IsPlaying("Idle1"));
    const float yaw = body->LocalEulerAngles().y;
    finger.Drag(Page("Character/hero"), {-100, 0});
    const float turned = std::fmod(body->LocalEulerAngles().y - yaw + 360, 360);
    EXPECT_GT(turned, 60);  // 0.8 of a degree a unit, the drag's start included
    EXPECT_LT(turned, 120);
}

// A new account's hero wears its first bow: the page shows it in the weapon's slot, the power
// figure counts it, and the page, which has no spare piece to list yet, is laid out whole.
TEST_F(EquipPageTest, ANewAccountsHeroWearsItsFirstBowAndItsPowerCountsIt) {
    EnterEquipPage({});
    const GameClient::TEquipmentItem* worn = Role_Module::GetWear(1001, 1);
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->nEquipID, static_cast<uint32_t>(kBow));
    EXPECT_TRUE(EquipUICtrl::ListedEquips().empty());
    const Ref<SceneObject> slot = Page("Character/Equips/Wear_1/fg/Image_Add/equipparent");
    ASSERT_EQ(slot->Children().size(), 1u);
    EXPECT_TRUE(slot->Children()[0]->ActiveInHierarchy());
    const int power = CBattleGame::SelfFighting();
    EXPECT_EQ(Page("Character/Btn_Fight/FightingText")->GetComponent<Text>()->GetText(),
              std::to_string(power));
    Shoot("new_account");
    EXPECT_TRUE(LaidOut(
        Page("Character"),
        {.shown = {"Equips/Wear_1"}, .overlaps = {{"BtnRole/Text", "BtnRole/TxtUnderLine"}}}));

    // Taken off, the bow takes its share of the power with it.
    ASSERT_NO_FATAL_FAILURE(OpenWornWeapon());
    TapAndSettle(CardButton("BtnUnwear"), 60);
    EXPECT_FALSE(Role_Module::GetWear(1001, 1));
    EXPECT_LT(CBattleGame::SelfFighting(), power);
}

// With the first bow on, a new player's guide still leads to each piece that adds power: first to
// the one for a slot still empty, whose card points at its Wear button, then to a bow better than
// the first, and to nothing once both are worn.
TEST_F(EquipPageTest, WithTheFirstBowOnTheGuideLeadsToTheNextSlotThenToABetterBow) {
    EnterEquipPage([](server::Call& call) {
        for (const int id : {kAshBow, kGloves}) server::GiveEquipment(call, id, 1);
        for (auto& piece : call.State<server::TEquipmentRecords>().reptPiece) {
            piece.bEvaluation = true;
            piece.bNew = false;
        }
    });
    const Ref<SceneObject> bubble = Find(WindowID_Main, "TabbarDown/ToggleEquip")->Find("Guide");
    const auto says = [&] {
        return bubble->ActiveInHierarchy() ? bubble->Require<Text>("bg_tip/txtDesc")->GetText()
                                           : std::string();
    };
    EXPECT_EQ(TabBarDown::GetEquipRedPointType(), TabBarDown::EquipRedPointType::eWear);
    EXPECT_EQ(says(), "Put on your new gear");
    OpenDetails(Listed(kGloves));
    const Ref<SceneObject> wear = CardButton("BtnWear");
    EXPECT_TRUE(wear->Require("Guide")->ActiveInHierarchy());
    TapAndSettle(wear, 60);
    ASSERT_TRUE(Role_Module::GetWear(1001, 2));

    EXPECT_EQ(TabBarDown::GetEquipRedPointType(), TabBarDown::EquipRedPointType::eBest);
    EXPECT_EQ(says(), "Wear better gear");
    OpenDetails(Listed(kAshBow));
    EXPECT_EQ(Find(WindowID_EquipDetail, "panel")->Children().size(), 2u) << "beside the first";
    TapAndSettle(CardButton("BtnWear"), 60);
    EXPECT_EQ(Role_Module::GetWear(1001, 1)->nEquipID, static_cast<uint32_t>(kAshBow));
    EXPECT_EQ(TabBarDown::GetEquipRedPointType(), TabBarDown::EquipRedPointType::eNone);
    EXPECT_EQ(says(), "");
}

// The card of a piece stronger than the one worn in its slot carries the green arrow, and that
// arrow points up; the red one of a weaker piece points down.
TEST_F(EquipPageTest, ABetterPieceCarriesAnArrowPointingUpAndAWorseOneDown) {
    EnterEquipPage(HoldingAppraised({kAshBow}));
    OpenDetails(Listed(kAshBow));
    const Ref<SceneObject> card = Find(WindowID_EquipDetail, "panel")->Children().back();
    const auto arrow = [&](std::string_view name) {
        return card->Require("Top/Fighting")->Require(name);
    };
    EXPECT_TRUE(arrow("FightUp")->ActiveSelf());
    EXPECT_FALSE(arrow("FightDown")->ActiveSelf());
    const auto pointsUp = [&](std::string_view name) {
        return PointsUp(*arrow(name)->GetComponent<Image>()->GetSprite());
    };
    EXPECT_TRUE(pointsUp("FightUp"));
    EXPECT_FALSE(pointsUp("FightDown"));
}

// A card's set bonuses write their count of pieces in full-width brackets and colon, "【2
// pieces】：", and their stat as name, sign and value run together, "Max HP+50", beside the
// spaced base stats above them.
TEST_F(EquipPageTest, ACardsSetBonusesRunTheirStatsSignOnToItsName) {
    EnterEquipPage(HoldingAppraised({kAshBow}));
    OpenDetails(Listed(kAshBow));
    const Ref<SceneObject> card = Find(WindowID_EquipDetail, "panel")->Children().back();
    constexpr int kPieces = 1700179;  // the set's count of pieces that a bonus needs
    int bonuses = 0;
    for (const Ref<Text>& text : card->GetComponentsInChildren<Text>()) {
        const std::string& words = text->GetText();
        if (words.find(CommonText(kPieces)) == std::string::npos) continue;
        EXPECT_NE(words.find(">【"), std::string::npos) << words;
        EXPECT_NE(words.find(CommonText(kPieces) + "】："), std::string::npos) << words;
        const size_t plus = words.find('+');
        ASSERT_NE(plus, std::string::npos) << words;
        EXPECT_NE(words[plus - 1], ' ') << words;
        EXPECT_NE(words[plus + 1], ' ') << words;
        ++bonuses;
    }
    EXPECT_GT(bonuses, 0) << "the Ash Longbow's set lists its bonuses";
}

// A card's power is its piece's own. Worn, the piece adds just that to the hero's, and the bonus
// of a set that it completes besides, which its card shows lit beforehand: the Rope Belt with the
// first bow makes two of the Villagers' set, whose Max HP +50 is worth 25 power, half a point for
// each point of health. Put on in place of the Studded Belt, of another set, it also takes that
// one's figure off.
TEST_F(EquipPageTest, AWornPieceAddsItsCardsPowerAndTheBonusOfTheSetItCompletes) {
    EnterEquipPage(HoldingAppraised({kStuddedBelt, kRopeBelt}));
    constexpr int kVillagersPair = 25;
    const auto cardPower = [&] {
        const Ref<SceneObject> card = Find(WindowID_EquipDetail, "panel")->Children().back();
        return parse::Int(card->Require<Text>("Top/Fighting/FightNum")->GetText());
    };
    const auto setBonusLit = [&] {
        const Ref<SceneObject> card = Find(WindowID_EquipDetail, "panel")->Children().back();
        for (const Ref<Text>& text :
             card->Require("Center/PropAtlas")->GetComponentsInChildren<Text>())
            if (text->GetText().starts_with("<color=#34D879>【2")) return true;
        return false;
    };
    const auto wear = [&](int equipId) {
        const std::string uid = Listed(equipId);
        OpenDetails(uid);
        const int shown = cardPower();
        const bool lit = setBonusLit();
        const int before = CBattleGame::SelfFighting();
        TapAndSettle(CardButton("BtnWear"), 60);
        EXPECT_TRUE(Role_Module::IsWearEquip(uid, 0)) << equipId;
        App_Panel::CloseWindow(WindowID_EquipDetail);
        RunFrames(10);
        return std::tuple{shown, lit, CBattleGame::SelfFighting() - before};
    };

    const auto [studded, studdedLit, studdedGain] = wear(kStuddedBelt);
    EXPECT_FALSE(studdedLit);
    EXPECT_EQ(studdedGain, studded);
    const auto [rope, ropeLit, ropeGain] = wear(kRopeBelt);
    EXPECT_TRUE(ropeLit);
    EXPECT_EQ(ropeGain, rope - studded + kVillagersPair);
}

// A source of power that changes without a word to the page, as the reliques and the camp's
// atlas do when they arrive after a start, shows on the page within a second, as on every
// window that opens meanwhile.
TEST_F(EquipPageTest, ThePagesPowerFollowsEverySourceAtOnce) {
    EnterEquipPage(Holding({}));
    const Ref<Text> figure = Page("Character/Btn_Fight/FightingText")->GetComponent<Text>();
    const int before = CBattleGame::SelfFighting();
    EXPECT_EQ(figure->GetText(), std::to_string(before));
    Role_Module::Role* hero = Role_Module::CurRole();
    ASSERT_TRUE(hero && hero->Data());
    hero->Data()->reptAtlasProperties.push_back({.sPropName = "Attack",
                                                 .iPropValue = 50,
                                                 .oper = E_PROPERTIES_OPER::E_PROPERTIES_OPER_ADD});
    const int after = CBattleGame::SelfFighting();
    ASSERT_GT(after, before);
    RunSeconds(1);
    EXPECT_EQ(figure->GetText(), std::to_string(after));
}

TEST_F(EquipPageTest, TheHeroTrainingGuidePointsAtTheUpgradeButtonWhichTakesItsStep) {
    EnterEquipPage([](server::Call& call) {
        call.State<TBasic>().nLevel = 10;
        call.State<server::TProfileRecord>().reptFinishedStep = {3};  // past the tutorial
    });
    // Choosing the tab took the guide's first step; its second points at the hero's upgrade.
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(tips.ItemOf(12002)); }));
    const Ref<SceneObject> bubble = tips.ItemOf(12002)->Node();
    const Rect button = UiRect::Of(Page("Buttons/BtnUpgrade"))->WorldBounds();
    const Vec3 holder = bubble->Parent()->Position();
    EXPECT_FLOAT_EQ(holder.y, button.Max().y);  // on its top edge
    EXPECT_GT(holder.x, button.x);
    EXPECT_LT(holder.x, button.Max().x);
    Shoot("page_guide");

    TapAndSettle(Page("Buttons/BtnUpgrade"));
    EXPECT_TRUE(RunUntil([] {
        return FuncGuideTip_Module::GetModule().GetGuidedStateByStep(12002) ==
               FuncGuideTip_Module::IsGuided;
    }));
}

// On a server that takes the console's requests, so that experience can reach a player who
// stands on the page.
class EquipPageLevelTest : public EquipPageTest {
protected:
    EquipPageLevelTest() : EquipPageTest(Boot::Later) {
        serverGmCommands = true;
        StartServer();
        BootClient();
    }
};

// Training opens at level 3: reached while the page is shown, its button loses the padlock and
// the grey of its words there and then, as it would on a page opened after the level.
TEST_F(EquipPageLevelTest, TrainingOpenedOnThePageShowsItsButtonOpenAtOnce) {
    constexpr int kExperience = 5, kToLevelThree = 100 + 150;
    EnterEquipPage([](server::Call& call) {
        call.State<server::TProfileRecord>().reptFinishedStep = {3};  // past the tutorial
    });
    const Ref<SceneObject> button = Page("Buttons/BtnUpgrade");
    ASSERT_TRUE(button->Require("Img_Lock")->ActiveSelf());

    ASSERT_EQ(
        Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, {.iItemID = kExperience, .iItemCount = kToLevelThree})
            .iRet,
        0);
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().nLevel() == 3; }));
    RunFrames(10);
    EXPECT_FALSE(button->Require("Img_Lock")->ActiveSelf());
    EXPECT_EQ(button->Require<Text>("Text")->GetColor(), Color::White());
}

// The hero-training guide's bubble on the page, in every language on a tall and a short screen:
// bobbing, neither its body nor its arrow touches a slot, the power's pill, a button, the link to
// the other heroes or the bag, it stays on the screen with its words whole, and its arrow points
// down at the Training button.
using TrainingBubbleTest = OnScreenInLanguage<EquipPageTest>;

TEST_P(TrainingBubbleTest, PointsAtTrainingAndCoversNothingOfThePage) {
    const std::string& code = Language();
    EnterEquipPage([](server::Call& call) {
        call.State<TBasic>().nLevel = 10;
        call.State<server::TProfileRecord>().reptFinishedStep = {3};  // past the tutorial
    });
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(tips.ItemOf(12002)); }));
    const Ref<FuncGuideTip_Item> item = tips.ItemOf(12002);
    const Ref<SceneObject> body = item->Node()->Require("bg_tip");
    ASSERT_TRUE(body->ActiveInHierarchy());
    Shoot("training_bubble_" + code);
    const Rect reach = item->Reach();  // the whole bob
    const Ref<UiRect> arrow = UiRect::Of(body->Require("imgDownArrow"));
    ASSERT_TRUE(arrow->Node()->ActiveInHierarchy());
    // The arrow bobs with the body, wherever in its bob the body is now.
    const Rect arrowNow = arrow->WorldBounds();
    const Rect bodyNow = UiRect::Of(body)->WorldBounds();
    const Vec2 arrowFrom = reach.Min() + (arrowNow.Min() - bodyNow.Min());
    const Rect arrowReach = Rect::FromCorners(
        arrowFrom, arrowFrom + arrowNow.Size() + Vec2(0, reach.height - bodyNow.height));
    const Rect screen = Rect::FromCorners({}, Canvas::ScreenToWorld(Screen::Size()));
    for (const Rect& part : {reach, arrowReach})
        EXPECT_TRUE(screen.Contains(part.Min()) && screen.Contains(part.Max())) << code;
    // The slots, the pill, the hero's stars, his name, the buttons and links, and the bag.
    const std::vector<std::string> parts = {
        "Character/Equips/Wear_1", "Character/Equips/Wear_2", "Character/Equips/Wear_3",
        "Character/Equips/Wear_4", "Character/Equips/Wear_5", "Character/Equips/Wear_6",
        "Character/Btn_Fight",     "Character/hero/Stars",    "Character/Title",
        "Character/BtnRole",       "Character/Btn_Intro",     "Buttons/BtnUpgrade",
        "Buttons/BtnSkin",         "Buttons/BtnMelt",         "Scroll View1"};
    for (const std::string& path : parts) {
        const Rect part = UiRect::Of(Page(path))->WorldBounds();
        EXPECT_FALSE(reach.Overlaps(part)) << code << ": its body over " << path;
        EXPECT_FALSE(arrowReach.Overlaps(part)) << code << ": its arrow over " << path;
    }
    // Its arrow stands over the button, above it.
    const Rect training = UiRect::Of(Page("Buttons/BtnUpgrade"))->WorldBounds();
    const float tipX = arrowNow.x + arrowNow.width / 2;
    EXPECT_GT(tipX, training.x) << code;
    EXPECT_LT(tipX, training.x + training.width) << code;
    EXPECT_GE(arrowReach.y, training.y + training.height) << code;
    const Ref<Text> words = body->Require<Text>("txtDesc");
    EXPECT_FALSE(words->Layout().overflows) << code;
    EXPECT_GE(words->Layout().fontSize, 14) << code;
}

INSTANTIATE_TEST_SUITE_P(TallAndShort, TrainingBubbleTest, TallAndShortInEachLanguage(),
                         ScreenAndLanguageName);

// A new player's bubble over the equipment tab stands between the bag and the tab, in every
// language on a tall and a short screen: bobbing, it covers none of the bag, where the first
// materials show, and its board stays above the tab with its mark, which only its arrow reaches.
using EquipTabBubbleTest = OnScreenInLanguage<EquipPageTest>;

TEST_P(EquipTabBubbleTest, CoversNeitherTheBagNorTheTab) {
    const std::string& code = Language();
    EnterEquipPage([](server::Call& call) {
        call.State<server::TBagRecords>().reptItem = {
            {.iItemId = kDust, .iItemCount = 40, .iItemType = 2}};
    });
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
        {.reptDataGroup = {{.eNotifyType = NotifyType_EquipmentAdd,
                            .reptDataItem = {{.iItemID = kBow, .sUinqID = "bow"}}}}});
    RunFrames(2);
    const Ref<SceneObject> tab = Find(WindowID_Main, "TabbarDown/ToggleEquip");
    const Ref<SceneObject> bubble = tab->Find("Guide/bg_tip");
    ASSERT_TRUE(bubble && bubble->ActiveInHierarchy());
    Shoot("new_gear_bubble_" + code);
    // The bag's frame holds every cell, label and button of it in sight.
    const float bagBottom = UiRect::Of(Page("Scroll View1"))->WorldCorners()[0].y;
    const float tabTop = UiRect::Of(tab)->WorldCorners()[1].y;
    float highest = -1e9f, lowest = 1e9f;
    for (int frame = 0; frame < 60; ++frame) {  // longer than a bob down and back
        const auto corners = UiRect::Of(bubble)->WorldCorners();
        highest = std::max(highest, corners[1].y);
        lowest = std::min(lowest, corners[0].y);
        RunFrames();
    }
    EXPECT_LE(highest, bagBottom) << code;
    EXPECT_GE(lowest, tabTop) << code;
    const Ref<Text> words = bubble->Require<Text>("txtDesc");
    EXPECT_FALSE(words->Layout().overflows) << code;
    EXPECT_GE(words->Layout().fontSize, 14) << code;
}

INSTANTIATE_TEST_SUITE_P(TallAndShort, EquipTabBubbleTest, TallAndShortInEachLanguage(),
                         ScreenAndLanguageName);

// A new player's card of a first piece: the bubble that points at its Appraise button stands in
// place of the card's hint, which it covered, and all of the card is laid out whole.
TEST_F(EquipPageTest, ANewPlayersGuideBubbleOnACardLeavesItsHelpTextClear) {
    EnterEquipPage(NewPlayerHolding({kBow}));
    OpenDetails(Listed(kBow));
    const Ref<SceneObject> guide = CardButton("BtnEvaluation")->Require("Guide");
    ASSERT_TRUE(guide->ActiveInHierarchy());
    Shoot("detail_guide");
    const Ref<SceneObject> card = Find(WindowID_EquipDetail, "panel")->Children().back();
    EXPECT_TRUE(LaidOut(card, {.shown = {"Bottom/Buttons/BtnEvaluation/Guide"}}));
    EXPECT_FALSE(card->Require("Bottom/EvaluationTips")->ActiveSelf());
}

// Past the guide's levels a card has no bubble, and its hint says what to do: the two sentences on
// appraising a piece, or where upgrades stay. In every language the hint wraps at its own size,
// where the appraisal's shrank to 12.5 points, and the lists above it end higher.
TEST_F(EquipPageTest, ACardsHintReadsWholeInEveryLanguagePastTheGuide) {
    EnterEquipPage(Holding({kBow}));  // at level 30
    struct Card {
        const char* hint;
        bool worn;  // the first bow's card, else the spare one's
        const char* picture;
    };
    constexpr Card kCards[] = {{"Bottom/EvaluationTips", false, "detail_appraise_hint"},
                               {"Bottom/UpGradeTips", true, "detail_upgrade_hint"}};
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        for (const Card& shown : kCards) {
            if (shown.worn)
                ASSERT_NO_FATAL_FAILURE(OpenWornWeapon());
            else
                ASSERT_NO_FATAL_FAILURE(OpenDetails(Listed(kBow)));
            const Ref<SceneObject> card = Find(WindowID_EquipDetail, "panel")->Children().back();
            const Ref<Text> words = card->Require<Text>(shown.hint);
            ASSERT_TRUE(words->Node()->ActiveInHierarchy()) << code << " " << shown.hint;
            EXPECT_EQ(words->Layout().fontSize, words->FontSize())
                << code << ": " << words->GetText();
            EXPECT_TRUE(LaidOut(card, {.shown = {shown.hint}})) << code;
            if (code == LanguageManager::EN) Shoot(shown.picture);
            App_Panel::CloseWindow(WindowID_EquipDetail);
            RunFrames(10);
        }
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// An unappraised piece's mark on its card, in every language, keeps clear of the slot's badge at
// the icon's corner and inside the icon's frame, where "Belum ditaksir" ran over the badge and up
// to the frame's rim on one line, and "Não avaliado" stood all but against the badge.
TEST_F(EquipPageTest, AnUnappraisedCardsMarkKeepsClearOfTheSlotsBadge) {
    EnterEquipPage(Holding({kBow}));
    ACardInEachLanguage(
        [this] { OpenDetails(Listed(kBow)); },
        [](const std::string& code, const Ref<SceneObject>& card) {
            const Ref<SceneObject> frame = card->Find("Top/equipparent/equipparent/fg/Equip");
            ASSERT_TRUE(frame) << code;
            const Ref<Text> mark = frame->Require<Text>("Text");
            EXPECT_EQ(mark->GetText(), CommonText(800042)) << code;
            const std::optional<Rect> letters = LettersOf(*mark);
            ASSERT_TRUE(letters) << code;
            const Rect badge = UiRect::Of(frame->Require("Type"))->WorldBounds();
            EXPECT_FALSE(letters->Overlaps(badge)) << code << ": " << mark->GetText();
            const Rect inside = UiRect::Of(frame)->WorldBounds();
            const float rim = 4 * frame->WorldScale().x;
            // A clear gap from the badge, which "Não avaliado" crowded three units away.
            EXPECT_GE(letters->x - badge.Max().x, 1.5f * rim) << code << ": " << mark->GetText();
            EXPECT_GE(inside.Max().x - letters->Max().x, rim) << code << ": " << mark->GetText();
            EXPECT_GE(letters->x, inside.x) << code;
        });
}

TEST_F(EquipPageTest, AppraisesWearsUpgradesAndTakesOffAPieceThroughItsCard) {
    EnterEquipPage(Holding({kStormBow, kBow}));
    const std::string uid = Listed(kStormBow);
    OpenDetails(uid);
    Shoot("detail_unappraised");

    TapAndSettle(CardButton("BtnEvaluation"));
    const auto piece = Equip_Module::GetEquip(uid);
    ASSERT_TRUE(piece->Data()->bEvaluation);
    EXPECT_EQ(piece->Data()->reptProperties.size(), 4u);
    EXPECT_EQ(BagItem_Module::GetItemCount(kLens), 5);
    ASSERT_TRUE(AwaitWindow(WindowID_EquipDetail));
    RunFrames(90);  // the bonus stats are revealed one after another
    Shoot("detail_appraised");

    const int before = CBattleGame::SelfFighting();
    TapAndSettle(CardButton("BtnWear"), 60);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EquipDetail));
    EXPECT_TRUE(Role_Module::IsWearEquip(uid, 0));
    EXPECT_GT(CBattleGame::SelfFighting(), before);
    EXPECT_TRUE(Listed(kStormBow).empty());
    Shoot("page_worn");

    // The worn piece's own cell opens its card, whose upgrade raises the weapon's slot.
    ASSERT_NO_FATAL_FAILURE(OpenWornWeapon());
    // The upgrade's material is named, then a bare colon and the count held over the count used.
    const Ref<SceneObject> card = Find(WindowID_EquipDetail, "panel")->Children().back();
    const std::string material = card->Require<Text>("Center/Upgrade/Material/Text")->GetText();
    EXPECT_EQ(material.rfind(CDTMgr::Instance().DT_Item.GetItemByID(kDust)->sName + ":<color=#", 0),
              0u)
        << material;
    const uint32_t gold = Player_Module::GetModule().Gold();
    TapAndSettle(CardButton("BtnUpgrade"));
    EXPECT_EQ(Equip_Module::GetEquipGridLevel(1), 1);
    EXPECT_EQ(Player_Module::GetModule().Gold(), gold - 1040);
    EXPECT_EQ(BagItem_Module::GetItemCount(kDust), 39);
    Shoot("detail_worn");

    TapAndSettle(CardButton("BtnUnwear"), 60);
    EXPECT_FALSE(Role_Module::IsWearEquip(uid, 0));
    EXPECT_EQ(Listed(kStormBow), uid);
}

TEST_F(EquipPageTest, AQualityChoiceTicksTheLesserPiecesAndTheFurnaceMeltsThem) {
    EnterEquipPage(Holding({kBow, kBow, kVest, kStormBow}));
    TapAndSettle(Page("Buttons/BtnMelt"));
    ASSERT_TRUE(AwaitWindow(WindowID_EquipMelt));
    RunFrames(20);
    const Ref<EquipMeltUICtrl> furnace =
        ViewOf(WindowID_EquipMelt)->Require<EquipMeltUICtrl>("offset");
    EXPECT_TRUE(furnace->Selected().empty());
    Shoot("melt");

    // The second quality's choice: the first is "any", then one for each quality from the lowest.
    TapAndSettle(Find(WindowID_EquipMelt, "Image_Center/SelectQuality"), 10);
    const Ref<SceneObject> options = Find(WindowID_EquipMelt, "Image_Center/SelectQuality/Options");
    TapAndSettle(options->Children()[2], 10);
    ASSERT_EQ(furnace->Selected().size(), 3u);
    EXPECT_EQ(furnace->MeltResults().at(1), 100 + 100 + 200);
    EXPECT_EQ(furnace->MeltResults().at(kDust), 2 + 2 + 4);
    Shoot("melt_ticked");

    const uint32_t gold = Player_Module::GetModule().Gold();
    TapAndSettle(Find(WindowID_EquipMelt, "Image_Bottom/Button_Melt"), 200);
    EXPECT_EQ(Equip_Module::GetEquipsCount(), 2);  // the Storm Bow, and the first bow worn
    EXPECT_EQ(Player_Module::GetModule().Gold(), gold + 400);
    EXPECT_EQ(BagItem_Module::GetItemCount(kDust), 40 + 8);
    EXPECT_EQ(Equip_Module::GetModule().GetModuleData().SmeltExp, 40);
    EXPECT_TRUE(furnace->Selected().empty());
}

TEST_F(EquipPageTest, TheFurnaceBarShowsWhatAMeltGaveWhetherTheWindowStaysOpenOrNot) {
    // The common bow gives 10 of the first level's 50, the fine vest 20.
    EnterEquipPage(Holding({kBow, kVest}));
    // In every language the progress has two decimals after a point and the sign set on it.
    LanguageManager::Instance().ChangeLanguage("ES_ES");
    const auto furnace = [](std::string_view part) {
        return Find(WindowID_EquipMelt, std::string("Image_Title/Board/SliderExp/").append(part));
    };
    const auto level = [] {
        return Find(WindowID_EquipMelt, "Image_Title/Board/TextLevel")->GetComponent<Text>();
    };
    for (const bool stay : {true, false}) {
        TapAndSettle(Page("Buttons/BtnMelt"));
        ASSERT_TRUE(AwaitWindow(WindowID_EquipMelt));
        RunFrames(20);
        // The quality choices run "any", then each quality from the lowest.
        TapAndSettle(Find(WindowID_EquipMelt, "Image_Center/SelectQuality"), 10);
        TapAndSettle(Find(WindowID_EquipMelt, "Image_Center/SelectQuality/Options")
                         ->Children()[stay ? 1 : 2],
                     10);
        TapAndSettle(Find(WindowID_EquipMelt, "Image_Bottom/Button_Melt"), 30);
        if (!stay) {
            TapAndSettle(Find(WindowID_EquipMelt, "Button_Close"), 20);
            TapAndSettle(Page("Buttons/BtnMelt"));
            ASSERT_TRUE(AwaitWindow(WindowID_EquipMelt));
        }
        RunSeconds(6);
        const int exp = Equip_Module::GetModule().GetModuleData().SmeltExp;
        EXPECT_EQ(exp, stay ? 10 : 30);
        EXPECT_EQ(furnace("TextExpValue")->GetComponent<Text>()->GetText(),
                  Format("{0:F2}%", exp * 2.0f))
            << stay;
        // The level runs into its label behind a bare colon.
        EXPECT_EQ(level()->GetText(), CommonText(800069) + ":1") << stay;
        TapAndSettle(Find(WindowID_EquipMelt, "Button_Close"), 20);
    }
}

TEST_F(EquipPageTest, AThirdRingAsksWhichWornRingItReplaces) {
    EnterEquipPage(HoldingAppraised({kRing, kRing, kRing}));
    std::vector<std::string> rings;
    for (const auto& piece : EquipUICtrl::ListedEquips()) rings.push_back(piece->Data()->sUniqueID);
    ASSERT_EQ(rings.size(), 3u);
    for (const std::string& uid : {rings[0], rings[1]}) {
        OpenDetails(uid);
        TapAndSettle(CardButton("BtnWear"), 60);
    }
    EXPECT_EQ(Role_Module::GetWear(1001, 16)->sUniqueID, rings[0]);
    EXPECT_EQ(Role_Module::GetWear(1001, 32)->sUniqueID, rings[1]);

    // The third one's card shows the weaker worn ring beside it; wearing it asks for a slot.
    OpenDetails(rings[2]);
    EXPECT_EQ(Find(WindowID_EquipDetail, "panel")->Children().size(), 2u);
    Shoot("detail_compare");
    TapAndSettle(CardButton("BtnWear"), 40);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EquipDetail));
    EXPECT_TRUE(Page("Character/Choose/Mask")->ActiveSelf());
    for (const char* slot : {"Wear_5", "Wear_6"})
        EXPECT_TRUE(Page(std::string("Character/Equips/") + slot + "/Shield")->ActiveSelf());
    EXPECT_FALSE(Page("Character/Equips/Wear_1")->Require("Shield")->ActiveSelf());
    Shoot("page_choose");

    TapAndSettle(Page("Character/Equips/Wear_6/Shield"), 60);
    EXPECT_EQ(Role_Module::GetWear(1001, 32)->sUniqueID, rings[2]);
    EXPECT_FALSE(Page("Character/Choose")->Require("Mask")->ActiveSelf());
    EXPECT_EQ(Listed(kRing), rings[1]);
}

TEST_F(EquipPageTest, TheFurnaceSelectsFromACardAndTakesAWornPieceOffFirst) {
    EnterEquipPage(HoldingAppraised({kBow, kVest}));
    const std::string bow = Listed(kBow);
    const std::string vest = Listed(kVest);
    OpenDetails(vest);
    TapAndSettle(CardButton("BtnWear"), 60);
    ASSERT_TRUE(Role_Module::IsWearEquip(vest, 0));

    TapAndSettle(Page("Buttons/BtnMelt"));
    ASSERT_TRUE(AwaitWindow(WindowID_EquipMelt));
    const Ref<EquipMeltUICtrl> furnace =
        ViewOf(WindowID_EquipMelt)->Require<EquipMeltUICtrl>("offset");
    const Ref<SceneObject> grids = Find(WindowID_EquipMelt, "ScrollView/Viewport/Content");
    const auto gridOf = [&](int index) { return grids->Children()[index]->Require("Mask"); };

    // The list runs from the lowest quality: the first bow, which the hero wears, the spare bow,
    // then the worn vest.
    TapAndSettle(gridOf(1), 30);
    ASSERT_TRUE(AwaitWindow(WindowID_EquipDetail));
    Shoot("detail_melt");
    TapAndSettle(CardButton("BtnSelect"), 30);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EquipDetail));
    EXPECT_EQ(furnace->Selected(), std::vector<std::string>{bow});

    TapAndSettle(gridOf(2), 30);
    ASSERT_TRUE(AwaitWindow(WindowID_EquipDetail));
    TapAndSettle(CardButton("BtnUnwearNSelect"), 40);
    EXPECT_FALSE(Role_Module::IsWearEquip(vest, 0));
    EXPECT_EQ(furnace->Selected().size(), 2u);
}

/// The whole road of a piece: won in a battle, appraised, worn, upgraded to its first break and
/// broken, a second won piece melted, the next battle's hits harder for it, the sound switched,
/// and all of it kept after the client and the server restart.
TEST_F(EquipPageTest, AWonPieceMakesTheHeroStrongerAndStaysSoAfterARestart) {
    DropBowsInChapterOne();
    EnterLobby([](server::Call& call) {
        Holding({})(call);
        call.State<server::TProfileRecord>().reptFinishedStep = {3};  // past the tutorial
    });
    ASSERT_EQ(Equip_Module::GetEquipsCount(), 1);  // the first bow
    const std::vector<int64_t> weakHits = FightAndGoHome();
    ASSERT_FALSE(weakHits.empty());
    TurnTo("ToggleEquip");
    std::vector<std::string> won;
    for (const auto& piece : EquipUICtrl::ListedEquips()) won.push_back(piece->Data()->sUniqueID);
    ASSERT_GE(won.size(), 2u);
    const std::string uid = won[0];
    const std::string spare = won[1];
    const int power = CBattleGame::SelfFighting();
    const float attack = *CBattleGame::SelfAttributeShow()->attribute->FindValue("AttackValue");

    OpenDetails(uid);
    TapAndSettle(CardButton("BtnEvaluation"));
    EXPECT_TRUE(Equip_Module::GetEquip(uid)->Data()->bEvaluation);
    TapAndSettle(CardButton("BtnWear"), 60);
    ASSERT_TRUE(Role_Module::IsWearEquip(uid, 0));
    const int worn = CBattleGame::SelfFighting();
    EXPECT_GT(worn, power);

    // Ten upgrades bring the weapon's slot to its first break, which the same button then makes.
    ASSERT_NO_FATAL_FAILURE(OpenWornWeapon());
    for (int level = 0; level < 10; ++level) TapAndSettle(CardButton("BtnUpgrade"), 20);
    EXPECT_EQ(Equip_Module::GetEquipGridLevel(1), 10);
    EXPECT_TRUE(Equip_Module::IsPosBreak(1));
    EXPECT_EQ(CardButton("BtnUpgrade")->Require<Text>("Text")->GetText(), CommonText(1700209));
    Shoot("detail_break");
    TapAndSettle(CardButton("BtnUpgrade"));
    EXPECT_EQ(Equip_Module::GetEquipGridBreakLevel(1), 10);
    EXPECT_EQ(BagItem_Module::GetItemCount(kWhetstone), 2);
    App_Panel::CloseWindow(WindowID_EquipDetail);
    RunFrames(10);
    const int strong = CBattleGame::SelfFighting();
    EXPECT_GT(strong, worn);
    EXPECT_TRUE(ShowsText(std::to_string(strong)));
    EXPECT_GT(*CBattleGame::SelfAttributeShow()->attribute->FindValue("AttackValue"), attack);

    // The spare piece goes from its card to the furnace, ticked, and is melted there.
    const int pieces = Equip_Module::GetEquipsCount();
    OpenDetails(spare);
    TapAndSettle(CardButton("BtnEvaluation"));
    TapAndSettle(CardButton("BtnResolve"), 30);
    ASSERT_TRUE(AwaitWindow(WindowID_EquipMelt));
    const Ref<EquipMeltUICtrl> furnace =
        ViewOf(WindowID_EquipMelt)->Require<EquipMeltUICtrl>("offset");
    EXPECT_EQ(furnace->Selected(), std::vector<std::string>{spare});
    TapAndSettle(Find(WindowID_EquipMelt, "Image_Bottom/Button_Melt"), 200);
    EXPECT_EQ(Equip_Module::GetEquipsCount(), pieces - 1);
    EXPECT_FALSE(Owns(spare));
    TapAndSettle(Find(WindowID_EquipMelt, "Button_Close"), 20);

    // The next battle's hits take more than the first battle's.
    TurnTo("ToggleBattle");
    const std::vector<int64_t> strongHits = FightAndGoHome();
    ASSERT_FALSE(strongHits.empty());
    EXPECT_GT(Median(strongHits), Median(weakHits));
    std::printf(
        "A hit's median: %lld with the first bow, %lld with the won one; combat power %d, then "
        "%d\n",
        static_cast<long long>(Median(weakHits)), static_cast<long long>(Median(strongHits)), power,
        strong);

    // The sound goes off from the battle page's settings.
    TurnTo("ToggleBattle");
    TapAndSettle(Find(WindowID_Main, "Button_Setting"), 20);
    ASSERT_TRUE(AwaitWindow(WindowID_Setting));
    ASSERT_TRUE(SoundManager::Instance().GetSound());
    TapAndSettle(Find(WindowID_Setting, "Button_Sound"), 10);
    EXPECT_FALSE(SoundManager::Instance().GetSound());
    const int kept = Equip_Module::GetEquipsCount();

    const uint16_t port = server->Port();
    server.reset();
    StartServer(port);
    RestartClient();
    EnterLobby([](server::Call&) {});
    TurnTo("ToggleEquip");
    EXPECT_FALSE(SoundManager::Instance().GetSound());
    ASSERT_TRUE(Role_Module::IsWearEquip(uid, 0));
    EXPECT_TRUE(Equip_Module::GetEquip(uid)->Data()->bEvaluation);
    EXPECT_FALSE(Owns(spare));
    EXPECT_EQ(Equip_Module::GetEquipsCount(), kept);
    EXPECT_EQ(Equip_Module::GetEquipGridLevel(1), 10);
    EXPECT_EQ(Equip_Module::GetEquipGridBreakLevel(1), 10);
    EXPECT_EQ(CBattleGame::SelfFighting(), strong);
    Shoot("page_after_restart");
}

TEST_F(EquipPageTest, TheMaterialsFillStepByStepAndFollowABagThatChangesMeanwhile) {
    EnterEquipPage(Holding({}));
    // Entering started the fill; the bag changes under it: the dust runs out, a key comes in.
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
        {.reptDataGroup = {{.eNotifyType = NotifyType_Item,
                            .reptDataItem = {{.iItemID = kDust, .iTotalCnt = 0},
                                             {.iItemID = 201, .iTotalCnt = 2}}}}});
    RunFrames(2);
    const Ref<SceneObject> items = Page("Scroll View1/Viewport/Content/itemsParent3");
    const auto shown = [&] {
        std::vector<std::string> counts;
        for (const Ptr<SceneObject>& child : items->Children()) {
            if (child->ActiveSelf() && child->Name() != "pool")
                counts.push_back(child->Require<Text>("Text")->GetText());
        }
        return counts;
    };
    EXPECT_LT(shown().size(), 3u);  // one entry a step
    RunSeconds(1);
    std::vector<std::string> counts = shown();
    std::ranges::sort(counts);
    EXPECT_EQ(counts, (std::vector<std::string>{"\u00d72", "\u00d73", "\u00d76"}));
    EXPECT_FALSE(ShowsText("\u00d740"));
}

/// The page, a card and the furnace on a tall and on a short screen, for a person to look at.
class EquipScreenTest : public EquipPageTest, public testing::WithParamInterface<int> {
protected:
    EquipScreenTest() { Screen::SetSize(720, GetParam()); }
};

TEST_P(EquipScreenTest, FitsTheScreen) {
    EnterEquipPage(Holding({kStormBow, kRing, kVest}));
    Shoot("page");
    // The hero list's link stands clear of the slots, whose taps it would otherwise take.
    const Rect link = UiRect::Of(Page("Character/BtnRole"))->WorldBounds();
    for (int slot = 1; slot <= 6; ++slot) {
        const std::string path = fmt::format("Character/Equips/Wear_{}", slot);
        EXPECT_FALSE(link.Overlaps(UiRect::Of(Page(path))->WorldBounds())) << path;
    }
    EXPECT_FALSE(link.Overlaps(UiRect::Of(Page("Buttons"))->WorldBounds()));
    // Its words and their underline end where the right-hand slots do, as far from the edge.
    const float slotsEnd = UiRect::Of(Page("Character/Equips/Wear_2"))->WorldBounds().Max().x;
    for (const char* part : {"Character/BtnRole/Text", "Character/BtnRole/TxtUnderLine"}) {
        const Ref<Text> words = Page(part)->GetComponent<Text>();
        ASSERT_TRUE(words) << part;
        const Ref<UiRect> box = UiRect::Of(Page(part));
        EXPECT_LE(words->PreferredWidth(), box->Width()) << part;
        EXPECT_NEAR(box->WorldBounds().Max().x, slotsEnd, 0.5) << part;
    }
    OpenDetails(Listed(kStormBow));
    Shoot("detail");
    // The attributes' headings and lines keep within their dark panel's margin.
    const Ref<SceneObject> panel = Find(WindowID_EquipDetail, "Center");
    const Rect inside = UiRect::Of(panel->Require("PropBase"))->WorldBounds();
    for (const Ref<Text>& line : panel->GetComponentsInChildren<Text>()) {
        const Rect box = UiRect::Of(line->Node())->WorldBounds();
        EXPECT_GE(box.x, inside.x) << line->GetText();
        EXPECT_LE(box.Max().x, inside.Max().x) << line->GetText();
    }
    App_Panel::CloseWindow(WindowID_EquipDetail);
    TapAndSettle(Page("Buttons/BtnMelt"));
    ASSERT_TRUE(AwaitWindow(WindowID_EquipMelt));
    Shoot("melt");
}

// A new player's worn piece that can be upgraded: the bubble over its Upgrade button keeps within
// the card, words and all, in every language.
TEST_P(EquipScreenTest, TheUpgradeBubbleOnAWornPiecesCardStaysInsideTheCard) {
    EnterEquipPage(NewPlayerHolding({}));
    ACardInEachLanguage(
        [this] { OpenWornWeapon(); },
        [this](const std::string& code, const Ref<SceneObject>& card) {
            const Ref<SceneObject> guide = CardButton("BtnUpgrade")->Require("Guide");
            ASSERT_TRUE(guide->ActiveInHierarchy()) << code;
            const Rect board = UiRect::Of(card)->WorldBounds();
            for (int moment = 0; moment < 4; ++moment) {  // through a bob
                const Rect bubble = UiRect::Of(guide)->WorldBounds();
                EXPECT_GE(bubble.x, board.x) << code;
                EXPECT_LE(bubble.Max().x, board.Max().x) << code;
                RunSeconds(0.2f);
            }
            EXPECT_TRUE(LaidOut(card, {.shown = {"Bottom/Buttons/BtnUpgrade/Guide"}})) << code;
            Shoot("detail_upgrade_guide_" + code);
        });
}

// On a card's lines of slot, level and class, in every language, the value stays on the line of
// its label's last word, where a narrow card left "1" alone below "Requiere nivel".
TEST_P(EquipScreenTest, ACardsLabelsKeepTheirValuesOnTheirLine) {
    EnterEquipPage(NewPlayerHolding({kVest}));
    ACardInEachLanguage(
        [this] { OpenDetails(Listed(kVest)); },
        [](const std::string& code, const Ref<SceneObject>& card) {
            for (const char* part : {"Location", "Level", "Profession"}) {
                const Ref<Text> line =
                    card->Require<Text>(fmt::format("Top/equipparent/Info/{}/Text", part));
                const std::vector<PlacedCharacter>& placed = line->Layout().characters;
                // The value is the last word; the label ends at the drawn letter before its blank.
                auto last =
                    std::ranges::find_if(placed.rbegin(), placed.rend(), &PlacedCharacter::IsDrawn);
                ASSERT_NE(last, placed.rend()) << code << " " << part;
                const auto blank =
                    std::ranges::find_if_not(last, placed.rend(), &PlacedCharacter::IsDrawn);
                const auto label =
                    std::ranges::find_if(blank, placed.rend(), &PlacedCharacter::IsDrawn);
                if (label == placed.rend()) continue;  // written without blanks
                EXPECT_EQ(label->line, last->line) << code << ": " << line->GetText();
            }
        });
}

// A new player's bubble over a card's Wear button, in every language: its words keep a margin
// inside the bubble's body, and its arrow is drawn in the body's colour.
TEST_P(EquipScreenTest, TheWearBubbleOnACardHoldsItsWordsAndPointsInItsOwnColour) {
    EnterEquipPage([](server::Call& call) {
        server::GiveEquipment(call, kGloves, 1);
        for (auto& piece : call.State<server::TEquipmentRecords>().reptPiece) {
            piece.bEvaluation = true;
            piece.bNew = false;
        }
    });
    ACardInEachLanguage(
        [this] { OpenDetails(Listed(kGloves)); },
        [this](const std::string& code, const Ref<SceneObject>&) {
            const Ref<SceneObject> guide = CardButton("BtnWear")->Require("Guide");
            ASSERT_TRUE(guide->ActiveInHierarchy()) << code;
            RunFrames(10);
            const Ref<Text> words = guide->Require<Text>("Text");
            const std::optional<Rect> letters = LettersOf(*words);
            ASSERT_TRUE(letters) << code;
            // The body stands 4 of the bubble's units inside its rectangle; the words keep 4 more.
            const float unit = guide->WorldScale().x;
            const Rect bubble = UiRect::Of(guide)->WorldBounds();
            EXPECT_GE(letters->y - bubble.y, 8 * unit) << code << ": " << words->GetText();
            EXPECT_GE(bubble.Max().y - letters->Max().y, 8 * unit)
                << code << ": " << words->GetText();
            const Picture picture = Picture::Take();
            const Rect arrow = UiRect::Of(guide->Require("Arrow"))->WorldBounds();
            const Vec2 body{bubble.x + bubble.width / 2, (bubble.y + 4 * unit + letters->y) / 2};
            EXPECT_THAT(picture.At({arrow.x + arrow.width / 2, arrow.Max().y - arrow.height / 5}),
                        IsColor(picture.At(body), 0.05f))
                << code;
            if (code == LanguageManager::EN)
                picture.Save("equip_wear_bubble_720x" + std::to_string(GetParam()));
        });
}

// A slot's upgrade raises the power on the page's own pill, with its gain floating above it, clear
// of the page's buttons and the slots, through its whole animation.
TEST_P(EquipScreenTest, AnUpgradesRiseOfPowerKeepsClearOfThePagesButtons) {
    EnterEquipPage(Holding({}));
    ASSERT_NO_FATAL_FAILURE(OpenWornWeapon());
    finger.Tap(CardButton("BtnUpgrade"));
    RunFrames(3);
    App_Panel::CloseWindow(WindowID_EquipDetail);
    bool rose = false;
    for (int frame = 0; frame < 60; frame += 4) {
        RunFrames(4);
        for (const char* part : {"ZhanLiUp/Power", "ZhanLiUp/Gain"}) {
            const Ref<SceneObject> shown = Find(WindowID_Main, "Pages/1_equip")->Find(part);
            if (!shown || !shown->ActiveInHierarchy()) continue;
            rose = true;
            const Rect rise = UiRect::Of(shown)->WorldBounds();
            for (const char* other : {"Buttons/BtnMelt", "Buttons/BtnUpgrade", "Equips/Wear_5",
                                      "Equips/Wear_6", "Character/BtnRole"}) {
                const Ref<SceneObject> button = Find(WindowID_Main, "Pages/1_equip")->Find(other);
                if (button && button->ActiveInHierarchy()) {
                    EXPECT_FALSE(rise.Overlaps(UiRect::Of(button)->WorldBounds()))
                        << part << " over " << other << " at frame " << frame;
                }
            }
        }
        if (frame == 8) Shoot("upgrade_rise");
    }
    EXPECT_TRUE(rose);
}

// Scrolled to its end, the bag's last row of materials stands whole inside the well, clear of
// its foot.
TEST_P(EquipScreenTest, TheBagScrolledToItsEndShowsItsLastRowWhole) {
    std::vector<int> pieces(12, kStormBow);
    EnterEquipPage(Holding(pieces));
    const Ref<SceneObject> list = Page("Scroll View1");
    for (int swipe = 0; swipe < 4; ++swipe) {
        finger.Swipe(list, {0, 600}, 4);
        RunSeconds(1);
    }
    Shoot("bag_end");
    float lowest = std::numeric_limits<float>::infinity();
    for (const Ptr<SceneObject>& cell :
         Page("Scroll View1/Viewport/Content/itemsParent3")->Children()) {
        if (cell->ActiveSelf() && cell->Name() != "pool")
            lowest = std::min(lowest, UiRect::Of(cell)->WorldBounds().y);
    }
    ASSERT_LT(lowest, std::numeric_limits<float>::infinity());
    const Rect seen = UiRect::Of(Page("Scroll View1/Viewport"))->WorldBounds();
    EXPECT_GE(lowest, seen.y + 8 * list->WorldScale().y) << "the last row's foot";
}

// The bag's rows of five stand in the middle of its well on every shape of screen, the pieces'
// and the materials' rows beginning at one edge, where a short screen's wider page left them at
// its left with a third of the well empty beside them.
TEST_P(EquipScreenTest, TheBagsRowsStandInTheMiddleOfItsWell) {
    EnterEquipPage(Holding(std::vector<int>(7, kStormBow)));
    const auto leftmost = [](std::string_view parent) {
        Rect span{std::numeric_limits<float>::infinity(), 0, 0, 0};
        float right = -std::numeric_limits<float>::infinity();
        for (const Ptr<SceneObject>& cell : Page(parent)->Children()) {
            if (!cell->ActiveSelf() || cell->Name() == "pool") continue;
            const Rect box = UiRect::Of(cell)->WorldBounds();
            span.x = std::min(span.x, box.x);
            right = std::max(right, box.Max().x);
        }
        span.width = right - span.x;
        return span;
    };
    const Rect pieces = leftmost("Scroll View1/Viewport/Content/itemsParent1");
    const Rect materials = leftmost("Scroll View1/Viewport/Content/itemsParent3");
    ASSERT_GT(pieces.width, 0);
    ASSERT_GT(materials.width, 0);
    const Rect well = UiRect::Of(Page("Scroll View1/Viewport"))->WorldBounds();
    const float unit = Page("Scroll View1")->WorldScale().x;
    EXPECT_NEAR(pieces.x - well.x, well.Max().x - pieces.Max().x, 8 * unit) << "the pieces' row";
    EXPECT_NEAR(materials.x, pieces.x, 8 * unit) << "the materials' row";
}

// A set piece's card, with its bonuses in full-width brackets and colon, stands whole in every
// language on a short screen, where the card is narrowest.
TEST_F(EquipPageTest, ASetPiecesCardStandsWholeInEveryLanguageOnAShortScreen) {
    Screen::SetSize(720, 960);
    EnterEquipPage(HoldingAppraised({kAshBow}));
    ACardInEachLanguage([this] { OpenDetails(Listed(kAshBow)); },
                        [this](const std::string& code, const Ref<SceneObject>& card) {
                            EXPECT_TRUE(LaidOut(card)) << code;
                            Shoot("detail_set_" + code);
                        });
}

// The equipment tab's bubble that asks a new player to put a piece on belongs to the lobby: while
// the piece's dialog is open it is not drawn beside the dialog's cards, and it comes back after.
TEST_P(EquipScreenTest, ThePutOnBubbleHidesWhileAPiecesDialogIsOpen) {
    if (GetParam() > 1280) GTEST_SKIP() << "the phone's shapes are enough";
    EnterEquipPage([](server::Call& call) {
        Holding({kGloves})(call);  // for a slot that the hero leaves empty: a card alone
        call.State<TBasic>().nLevel = 5;
    });
    const Ref<TabBarDown> down = Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>();
    down->UpdateGuideUI(4002);
    RunFrames(3);
    ASSERT_TRUE(down->Node()->Require("ToggleEquip/Guide")->ActiveInHierarchy());
    // So do the training guide's, on the tab and on the page.
    std::vector<Ref<SceneObject>> bubbles;
    for (const Ref<FuncGuideTip_Item>& bubble :
         ViewOf(WindowID_Main)->GetComponentsInChildren<FuncGuideTip_Item>())
        bubbles.push_back(bubble->Node());
    const auto drawn = [this](const Ref<SceneObject>& bubble) {
        const Rect area = UiRect::Of(bubble->Require("bg_tip"))->WorldBounds();
        return Picture::ChangeOfHiding(*bubble, area, [this] { RunFrames(1); }) > 0.1f;
    };
    for (const Ref<SceneObject>& bubble : bubbles) EXPECT_TRUE(drawn(bubble)) << bubble->Name();
    OpenDetails(Listed(kGloves));
    Shoot("put_on_under_details");
    for (const Ref<SceneObject>& bubble : bubbles)
        EXPECT_FALSE(bubble->ActiveInHierarchy() && drawn(bubble)) << bubble->Name();
    App_Panel::CloseWindow(WindowID_EquipDetail);
    RunFrames(2);
    for (const Ref<SceneObject>& bubble : bubbles)
        EXPECT_TRUE(!bubble->ActiveInHierarchy() || drawn(bubble)) << bubble->Name();
}

INSTANTIATE_TEST_SUITE_P(TallAndShort, EquipScreenTest, testing::Values(1560, 1280, 960));

/// A long bag makes only the cells that its view shows, and scrolls without slowing the frame.
/// The times are printed for a person to compare: the frame's own work, then a whole drawing.
TEST_F(EquipPageTest, ABagOfFiveHundredPiecesScrollsOnTheCellsItShows) {
    std::vector<int> pieces;
    for (int i = 0; i < 500; ++i)
        pieces.push_back(1000000 + (i % 5 + 1) * 10000 + (i % 6 + 1) * 100 + 1);
    EnterEquipPage(Holding(pieces));
    ASSERT_EQ(EquipUICtrl::ListedEquips().size(), 500u);
    const Ref<SceneObject> copies = Page("Scroll View1/Viewport/Content/itemsParent1");
    const size_t made = copies->Children().size();
    EXPECT_LE(made, 5u * 6);  // the rows in view and two more

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames, drawings;
    const Ref<SceneObject> list = Page("Scroll View1");
    for (int swipe = 0; swipe < 12; ++swipe) {
        finger.Swipe(list, {0, swipe < 8 ? 420.f : -420.f}, 4);
        for (int frame = 0; frame < 6; ++frame) {
            const auto start = Clock::now();
            RunFrames(1);
            const auto ran = Clock::now();
            Picture::Take();
            frames.push_back(std::chrono::duration<double, std::milli>(ran - start).count());
            drawings.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    EXPECT_EQ(copies->Children().size(), made);
    EXPECT_GT(PagePanel()->GetAllDressItemListUI().size(), 0u);
    std::ranges::sort(frames);
    std::ranges::sort(drawings);
    std::printf(
        "500 pieces, while scrolling: frame median %.2f ms, worst %.2f ms; with drawing median "
        "%.2f ms, worst %.2f ms\n",
        frames[frames.size() / 2], frames.back(), drawings[drawings.size() / 2], drawings.back());
}

}  // namespace
