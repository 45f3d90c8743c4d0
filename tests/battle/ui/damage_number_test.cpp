#include "assets/resource_manager.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/ui/hp/change_hp_panel.h"
#include "config/data_table_mgr.h"
#include "engine/ui/text/text.h"
#include "support/client/battle_test.h"

namespace {

using DamageNumbers = BattleTest;

TEST_F(DamageNumbers, ShowTheMagnitudeOfEachKind) {
    struct Case {
        int64_t value;
        EAttackType type;
        std::string text;
    };
    const Case cases[] = {
        {-120, EAttackType::Normal, "120"},
        {-120, EAttackType::Crit, "120!"},
        {45, EAttackType::Add, "+45"},
        {-7, EAttackType::Block, "7"},
        {-120, EAttackType::HPMaxChange, CommonText(1700057) + "-120"},
        {80, EAttackType::HPMaxChange, CommonText(1700057) + "+80"},
        {0, EAttackType::Miss, CommonText(1700149)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeHp_Panel::TextOf({.attack_Real = c.value, .type = c.type}), c.text)
            << c.value;
    }
    const CAttackData fiery{
        .attack_Real = -50, .type = EAttackType::Crit, .elementType = GameBattleElementEnum::eFire};
    EXPECT_EQ(ChangeHp_Panel::TextOf(fiery), "50!");
}

TEST_F(DamageNumbers, AReusedNumberTakesTheSizeAndColourOfItsNextHit) {
    const Ptr<SceneObject> source =
        ResourceManager::LoadAsset<SceneObject>("Resource/OperationUI/hp_alter_panel.prefab");
    const Ref<ChangeHp_Panel> number = source->Instantiate()->GetComponent<ChangeHp_Panel>();
    ASSERT_TRUE(number);
    const float base = static_cast<float>(number->BaseFontSize());
    number->Init(Hero(), {.attack_Real = -200,
                          .type = EAttackType::Crit,
                          .elementType = GameBattleElementEnum::eIce});
    EXPECT_EQ(number->Label()->FontSize(), static_cast<float>(static_cast<int>(base * 1.5f)));
    EXPECT_EQ(number->Label()->GetColor(), (Color{1, 0, 0, 1}));
    number->Init(Hero(), {.attack_Real = 30, .type = EAttackType::Add});
    EXPECT_EQ(number->Label()->FontSize(), base);
    EXPECT_EQ(number->Label()->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(number->Label()->GetText(), "+30");
}

}  // namespace
