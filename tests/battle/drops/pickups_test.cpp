#include <algorithm>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/drops/battle_drop_object.h"
#include "battle/session/drops/food_base.h"
#include "battle/session/drops/monster_drop_manager.h"
#include "battle/session/drops/rich_pickups.h"
#include "battle/session/game_battle_data.h"
#include "battle/ui/skill/skill_select.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kHazelBow = 1010101;  // an equipment row of quality 1
constexpr int kLens = 30103;        // an item with an apostrophe in its name
constexpr int kExp = 23;            // two large gems and three small
constexpr int kGold = 4;            // four coins of 1
constexpr int kBossGold = 6;

/// A battle whose dummy leaves experience and gold, and never a heart.
class Pickups : public BattleTest {
protected:
    Pickups() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptSoldier_soldier.push_back(
                {.iCharID = kDummy, .iExp = kExp, .iDropRadius = 1, .iGold = kGold});
            tables.reptSoldier_soldier.push_back(
                {.iCharID = kDummyBoss, .iDropRadius = 1, .iGold = kBossGold});
        });
        StartBattle();
    }

    ~Pickups() override { EndBattle(); }

    /// The pickups on the floor or on their way to the hero.
    static std::vector<Ref<CGameObjFoodBase>> Live() {
        std::vector<Ref<CGameObjFoodBase>> live;
        for (const Ptr<SceneObject>& root : Scene::Instance().Roots())
            for (const Ref<CGameObjFoodBase>& food :
                 root->GetComponentsInChildren<CGameObjFoodBase>())
                live.push_back(food);
        return live;
    }

    /// Drops one pickup from `from` to `to`, as a scatter does, and lets it land.
    Ref<CGameObjFoodBase> Drop(const std::string& name, AnyValue payload, Vec3 from, Vec3 to) {
        const Ref<SceneObject> object =
            CGameMgr::EffectGet("Assets/DynamicAssets/Resource/Award/" + name + ".prefab");
        EXPECT_TRUE(object) << name;
        if (!object) return nullptr;
        const Ref<CGameObjFoodBase> food = object->GetComponent<CGameObjFoodBase>();
        food->Initialize(std::move(payload));
        food->SetEndPosition(from, to);
        EXPECT_TRUE(RunUntil([&] { return !food->GoodsDrop()->Dropping(); }, 2));
        RunFrames(2);
        return food;
    }

    static std::vector<Ref<CGameObjFood2001>> LiveCoins() {
        std::vector<Ref<CGameObjFood2001>> coins;
        for (const Ref<CGameObjFoodBase>& food : Live())
            if (const auto coin = food->Node()->GetComponent<CGameObjFood2001>())
                coins.push_back(coin);
        return coins;
    }

    /// Below the first level's 32.
    /// Walks on to the chapter's last room and stands the hero clear of its one monster, the boss.
    Ref<CEntityMonster> EnterTheLastRoom() {
        for (int room = 2; room <= 3; ++room) {
            Battle().EnterDoor(true);
            RunFrames(3);
            EXPECT_EQ(Battle().GetCurrentRoomID(), room);
        }
        Hero()->SetPosition({4, 0, -6});
        std::vector<Ref<CEntityMonster>> bosses;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities())
            if (const Ref<CEntityMonster> monster = entity.As<CEntityMonster>())
                bosses.push_back(monster);
        EXPECT_EQ(bosses.size(), 1u);
        return bosses.empty() ? Ref<CEntityMonster>{} : bosses[0];
    }

    static float HeroExperience() {
        EXPECT_EQ(Hero()->DataEntity->Level, 1);
        return Hero()->DataEntity->GetCurrentExp();  // Exp counts hundredths
    }
};

TEST_F(Pickups, AKillScattersGoldAndGemsThatFlyToTheHeroAndCountOnce) {
    const float gold = Battle().BattleData().GetGold();
    const float experience = HeroExperience();
    // The arena is empty, so that everything lands about the dummy. A second one keeps the room
    // from being cleared, which would draw the pickups to the hero at once.
    Hero()->SetPosition({4, 0, -6});
    Spawn(kDummy, -4, 6);
    const Ref<CEntityMonster> dummy = Spawn(kDummy, 0, 2);
    Kill(dummy);
    RunSeconds(1);
    const auto scattered = Live();
    EXPECT_EQ(scattered.size(), 2u + 3u + 4u);
    for (const Ref<CGameObjFoodBase>& food : scattered)
        EXPECT_EQ(food->Node()->Position().y, 0) << food->Node()->Name();

    Hero()->SetAbsorb(true);  // as a cleared room does
    EXPECT_TRUE(RunUntil([] { return Live().empty(); }, 5));
    RunSeconds(1);
    EXPECT_EQ(Battle().BattleData().GetGold(), gold + kGold);
    EXPECT_FLOAT_EQ(HeroExperience(), experience + kExp);
    Hero()->SetAbsorb(false);
}

// The room's pickups go with it through the door; the coins already on their way are counted.
TEST_F(Pickups, CoinsFlyingToTheHeroAsHeGoesThroughTheDoorAreCounted) {
    const float gold = Battle().BattleData().GetGold();
    Hero()->SetPosition({4, 0, -6});
    Kill(Spawn(kDummy, 0, 2));
    RunSeconds(1);
    ASSERT_EQ(LiveCoins().size(), 4u);
    Hero()->SetAbsorb(true);
    ASSERT_TRUE(RunUntil(
        [] { return std::ranges::all_of(LiveCoins(), &CGameObjFood2001::GetAbsorbing); }, 1));
    ASSERT_EQ(Battle().BattleData().GetGold(), gold) << "every coin still on its way";
    Battle().EnterDoor(true);
    RunFrames(3);
    ASSERT_EQ(Battle().GetCurrentRoomID(), 2);
    EXPECT_EQ(Battle().BattleData().GetGold(), gold + kGold);
    EXPECT_TRUE(LiveCoins().empty());
    Hero()->SetAbsorb(false);
}

// A kill made while the room does not run, as a new room's curtain lifts, is paid by the server:
// its coins fall, though its gems do not.
TEST_F(Pickups, AKillMadeWhileTheRoomIsNotRunningDropsItsCoins) {
    Hero()->SetPosition({4, 0, -6});
    Spawn(kDummy, -4, 6);  // keeps the room from being cleared
    Battle().SetRoomState(ECreateRoomState::Throughing);
    Kill(Spawn(kDummy, 0, 2));
    RunSeconds(1);
    Battle().SetRunning();
    EXPECT_EQ(LiveCoins().size(), 4u);
    EXPECT_EQ(Live().size(), 4u);
}

// The chapter ends in its last room with no door to sweep it: the coins of its kills, and those
// that its closing scene lets fall for the last boss, are counted where they lie.
TEST_F(Pickups, TheLastRoomsCoinsAreCountedAsTheChapterIsWon) {
    const Ref<CEntityMonster> boss = EnterTheLastRoom();
    ASSERT_TRUE(boss);
    const float gold = Battle().BattleData().GetGold();
    Kill(boss);
    ASSERT_TRUE(RunUntil([] { return Battle().BattleData().IsWinTheGame; }, 20));
    EXPECT_EQ(Battle().BattleData().GetGold(), gold + 2 * kBossGold);
    EXPECT_TRUE(LiveCoins().empty());
}

// The server pays the coins of every kill it is told of, and its closing scene's coins as those of
// the last to fall: a helper that the boss summoned and that outlives it drops its coins, and the
// scene lets the helper's coins fall again, where it dropped none and the boss's coins twice.
TEST_F(Pickups, ASummonedHelperPaysItsCoinsAndTheLastToFallPaysTheScenes) {
    const Ref<CEntityMonster> boss = EnterTheLastRoom();
    ASSERT_TRUE(boss);
    const float gold = Battle().BattleData().GetGold();
    const Ref<CEntityMonster> helper = Spawn(kDummy, -2, 2);
    helper->bCall = true;
    Kill(boss);
    RunSeconds(1);
    Kill(helper);
    ASSERT_TRUE(RunUntil([] { return Battle().BattleData().IsWinTheGame; }, 20));
    EXPECT_EQ(Battle().BattleData().GetGold(), gold + kBossGold + 2 * kGold);
}

TEST_F(Pickups, AHeartIsLeftByTheRoomsPullAndHealsTheHeroThatWalksOverIt) {
    CEntityData& hero = *Hero()->DataEntity;
    hero.CurrentHP = hero.MaxHP / 2;
    const Ref<CGameObjFoodBase> heart =
        Drop("1001", 0, Vec3{0, 5, 0}, Vec3{3, 2, 3});  // the heights do not count
    ASSERT_TRUE(heart);
    EXPECT_TRUE(heart->GetAbsorbImme());
    EXPECT_EQ(heart->Node()->Position(), (Vec3{3, 0, 3}));

    Hero()->SetAbsorb(true);
    RunSeconds(1);
    EXPECT_FALSE(heart->GetAbsorbing());
    Hero()->SetAbsorb(false);

    Hero()->SetPosition({3, 0, 3});
    EXPECT_TRUE(RunUntil([&] { return !heart->Node()->ActiveSelf(); }, 3));
    EXPECT_GT(hero.CurrentHP, hero.MaxHP / 2);
}

TEST_F(Pickups, EquipmentShowsItsNameAndGlowAndIsKeptForTheSettlement) {
    const auto piece = GenerateBattleEquip(kHazelBow);
    ASSERT_TRUE(piece);
    const size_t kept = Battle().BattleData().GetEquips().size();
    const Ref<CGameObjFoodBase> food = Drop("dropEquipObj", *piece, {}, Vec3{2, 0, 4});
    ASSERT_TRUE(food);
    const auto equip = food.As<CGameObjEquipBase>();
    ASSERT_TRUE(equip);
    EXPECT_TRUE(equip->NameShown());
    EXPECT_TRUE(equip->Effect());
    const Ref<Text> label =
        CGameMgr::ObjNode().m_HP()->GetComponentInChildren<EquipNameCtrl>()->NameText();
    EXPECT_EQ(label->GetText(), piece->name);

    Hero()->SetPosition({2, 0, 4});
    EXPECT_TRUE(RunUntil([&] { return !food->Node()->ActiveSelf(); }, 3));
    ASSERT_EQ(Battle().BattleData().GetEquips().size(), kept + 1);
    EXPECT_EQ(Battle().BattleData().GetEquips().back().id, kHazelBow);
    EXPECT_FALSE(equip->NameShown());
}

TEST_F(Pickups, AnAbsorbLiftsAndHoversBeforeItFlies) {
    Hero()->SetPosition({0, 0, -5});
    const Ref<CGameObjFoodBase> gem = Drop("3001", 0, {}, Vec3{0, 0, 3});
    ASSERT_TRUE(gem);
    const Vec3 landed = gem->Node()->Position();
    gem->BeAbsorb(Hero());
    RunSeconds(0.2f);  // lifted, hovering
    EXPECT_GT(gem->Node()->Position().y, 1);
    EXPECT_EQ(gem->Node()->Position().XZ(), landed.XZ());
    RunSeconds(0.25f);  // the flight began at 0.4 s
    EXPECT_LT(gem->Node()->Position().z, landed.z - 0.1f);
    EXPECT_TRUE(RunUntil([&] { return !gem->Node()->ActiveSelf(); }, 2));
}

TEST_F(Pickups, ASkillIsTakenOnlyByAHeroThatMovesUpToIt) {
    const Ref<CGameObjFoodBase> skill = Drop("dropSkillObj", 1000001, {}, Vec3{2, 0, 3});
    ASSERT_TRUE(skill);
    TakeLoggedErrors();  // the skill rows have no icon frame kind here
    Hero()->SetPosition({2, 0, 2});
    RunSeconds(1);
    EXPECT_FALSE(skill->GetAbsorbing());  // standing, however close

    const int learnt = Hero()->GetLearnSkillCount();
    Hero()->SetPositionBy({0, 0, 0.1f});
    EXPECT_TRUE(skill->GetAbsorbing());
    EXPECT_TRUE(RunUntil([&] { return !skill->Node()->ActiveSelf(); }, 3));
    EXPECT_EQ(Hero()->GetLearnSkillCount(), learnt + 1);
}

// An item's label names it with its count, and stays whole on the screen and off the hero,
// however near him or the edge the item lies.
TEST_F(Pickups, AnItemsLabelStaysOnTheScreenAndOffTheHero) {
    const Ref<CGameObjFoodBase> food =
        Drop("SupplyItem", BattleItem{.id = kLens, .count = 1, .name = "Appraiser's Lens"}, {},
             Vec3{0, 0, 4});
    ASSERT_TRUE(food);
    const Ref<CGameObjItemName> name =
        CGameMgr::ObjNode().m_HP()->GetComponentInChildren<CGameObjItemName>();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->NameText()->GetText(), "Appraiser's Lens \u00d71");
    const auto pill = [&] {
        const auto corners =
            name->NameText()->Node()->Parent()->GetComponent<UiRect>()->WorldCorners();
        return Rect::FromCorners(corners[0].XY(), corners[2].XY());
    };
    const Vec2 screen(static_cast<float>(CGameMgr::ScreenWidth()),
                      static_cast<float>(CGameMgr::ScreenHeight()));
    // Behind the item, the hero stands where its label would rise.
    for (const float behind : {0.8f, 1.4f, 2.0f}) {
        Hero()->SetPosition({0, 0, 4 + behind});
        RunFrames(2);
        ASSERT_TRUE(food->Node()->ActiveSelf()) << "taken from " << behind;
        const Vec3 feet = Hero()->Position();
        for (const float height : {0.2f, 0.8f, 1.4f}) {
            const Vec2 body = Utils::World2Screen(feet + Vec3(0, height, 0)).XY();
            EXPECT_FALSE(pill().Contains(body)) << behind << " " << height;
        }
    }
    Hero()->SetPosition({0, 0, 0});
    for (const Vec3 far : {Vec3{30, 0, 4}, Vec3{-30, 0, 4}, Vec3{0, 0, 40}}) {
        food->Node()->SetPosition(far);
        RunFrames(2);
        const Rect shown = pill();
        EXPECT_GE(shown.x, 0) << far.x;
        EXPECT_GE(shown.y, 0) << far.z;
        EXPECT_LE(shown.Max().x, screen.x) << far.x;
        EXPECT_LE(shown.Max().y, screen.y) << far.z;
    }
}

// A dialog over the battle covers the labels as all else under it: a label hidden or shown
// changes nothing that the dialog covers.
TEST_F(Pickups, ALabelLiesUnderEveryDialog) {
    const Ref<CGameObjFoodBase> food =
        Drop("SupplyItem", BattleItem{.id = kLens, .count = 1, .name = "Appraiser's Lens"}, {},
             Vec3{1, 0, 3});
    ASSERT_TRUE(food);
    const Ref<Text> label =
        CGameMgr::ObjNode().m_HP()->GetComponentInChildren<CGameObjItemName>()->NameText();
    App_Panel::SetSceneState(EGameSceneState::eBattle);  // as the battle window sets it
    SkillSelect_Module::GetModule().ResetModuleData(SkillSelect_Module::ChooseSkillType::eAward);
    App_Panel::ShowWindow(WindowID_ChooseSkill);
    ASSERT_TRUE(AwaitWindow(WindowID_ChooseSkill));
    RunFrames(60);
    const auto corners = label->Node()->GetComponent<UiRect>()->WorldCorners();
    const Vec2 centre = (corners[0].XY() + corners[2].XY()) / 2.0f;
    const ::Picture shown = ::Picture::Take();
    shown.Save("pickup_label_under_dialog");
    label->Node()->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(::Picture::Take().At(centre), shown.At(centre));
    label->Node()->SetActive(true);
}

TEST_F(Pickups, QualitiesShareTheirLabelColoursInGroups) {
    for (const auto& [a, b] : {std::pair{0, 1}, {4, 5}, {7, 8}, {8, 9}})
        EXPECT_EQ(EquipNameCtrl::QualityColor(a), EquipNameCtrl::QualityColor(b)) << a;
    EXPECT_EQ(EquipNameCtrl::QualityColor(2), Color::Bytes(105, 217, 99));
    EXPECT_EQ(EquipNameCtrl::QualityColor(6), Color::Bytes(254, 228, 17));
}

TEST_F(Pickups, NothingMovesWhilePaused) {
    const Ref<CGameObjFoodBase> coin = Drop("2001", 1, {}, Vec3{0, 0, 4});
    ASSERT_TRUE(coin);
    coin->BeAbsorb(Hero());
    RunFrames(3);
    CGameMgr::SetPause(true);
    const Vec3 at = coin->Node()->Position();
    RunSeconds(1);
    EXPECT_EQ(coin->Node()->Position(), at);
    CGameMgr::SetPause(false);
    EXPECT_TRUE(RunUntil([&] { return !coin->Node()->ActiveSelf(); }, 3));
}

}  // namespace
