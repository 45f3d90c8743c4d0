/*
 * Changes the game's language and checks which texts, dates and shares the player is then shown.
 * Most tests put small tables in place with EditTables, pick a language through Choose, and read
 * the result from the store, the facades or the formatting functions. The choice lives in the
 * shared LanguageManager and in the saved data, so it holds from one Choose to the next within a
 * test, and Restart shows what was really kept.
 */
#include "config/config_test.h"
#include "config/facades/hero_tables.h"
#include "config/facades/relique_tables.h"
#include "config/facades/skill_tables.h"
#include "config/facades/task_tables.h"
#include "config/language/language_manager.h"
#include "core/env/settings.h"
#include "core/storage/save_local_data.h"
#include "core/timing/date_time.h"
#include "engine/device/device.h"

using namespace cfg;

namespace {

using Language = ConfigTest;

void Choose(std::string_view code) {
    LanguageManager::Instance().ChangeLanguage(code);
}

TEST_F(Language, StartsAsTheStoredChoiceOrTheDevices) {
    struct Case {
        int stored, device;
        bool chinaChannel, chinaEdition;
        const char* code;
    };
    // A stored -1 means that nothing was chosen yet, so the device decides: 28 gives PT_BR. The
    // China channel turns that into EN and the China edition into CN_s. A stored 20 wins over both
    // the device and the channel. A stored 6 starts as EN outside the China edition, although it
    // is the number that choosing CN_s saves, and the unknown 42 does too.
    for (const Case& each : {
             Case{-1, 28, false, false, "PT_BR"},
             Case{-1, 6, false, false, "EN"},
             Case{-1, 28, true, false, "EN"},
             Case{-1, 28, false, true, "CN_s"},
             Case{20, 28, true, false, "ID"},
             Case{6, 28, false, false, "EN"},
             Case{42, 28, false, false, "EN"},
         }) {
        SaveLocalData::SetInt(LanguageManager::SAVE_KEY, each.stored);
        Device::Instance().language = each.device;
        game->chinaChannel = each.chinaChannel;
        Settings::Instance().chinaVersion = each.chinaEdition;
        // A new manager is made for each case, after the saved number and the device are set, so
        // that it starts from them and not from an earlier case.
        EXPECT_EQ(LanguageManager().GetLanguageString(), each.code) << each.stored;
    }
}

TEST_F(Language, AChoiceIsAnnouncedAndKeptButAnUnknownCodeIsIgnored) {
    Choose("RU");
    Choose("Klingon");
    // One announcement for two calls: the unknown code neither announces itself nor replaces RU,
    // whose number 3 is still there after the restart.
    EXPECT_EQ(game->announcements, 1);
    Restart();
    EXPECT_EQ(LanguageManager::Instance().CurrentLanguage(), 3);
}

TEST_F(Language, ACodeIsKeptAsTheFirstLanguageNumberThatReadsIt) {
    for (const auto& [code, number] : {std::pair{"CN_s", 6},
                                       {"CN_t", 41},
                                       {"EN", 10},
                                       {"RU", 3},
                                       {"FR", 14},
                                       {"DE", 15},
                                       {"ID", 20},
                                       {"JP", 22},
                                       {"KR", 23},
                                       {"PT_BR", 28},
                                       {"ES_ES", 34}}) {
        Choose(code);
        EXPECT_EQ(LanguageManager::Instance().CurrentLanguage(), number) << code;
        // The default of -1 is no number in the list, so a choice that was never saved fails here
        // even when the manager itself holds the right one.
        EXPECT_EQ(SaveLocalData::GetInt(LanguageManager::SAVE_KEY, -1), number) << code;
        EXPECT_EQ(LanguageManager::Instance().GetLanguageString(), code);
    }
}

TEST_F(Language, EachLanguageReadsItsColumnAndOnlyChineseRowsKeepWideCommas) {
    // Spanish is missing, so English stands in for it and is noted as untranslated.
    EditTables([](TAllGameCfg& tables) {
        tables.reptCommonText = {{5, "cn，", "en，", "id，", "pt，"}};
        tables.reptCommonAttrText = {{1, "Attr_X", "cn，", "en，", "id，", "pt，"}};
        tables.reptRelique_Suit = {{.iSuitID = 5}, {.iSuitID = 6, .sSuitName = "kept"}};
        tables.reptCommonText_ReliqueSuit = {{5, "cn，", "en，", "id，", "pt，"}};
    });
    // The handle is taken once, before any language is chosen, and must show the new text after
    // every later choice.
    const auto suit = Facades().DT_Relique_Suit.GetItemByID(5);
    // Common texts lose the wide comma even in Chinese, while attribute and suit texts keep it
    // there. CN_t has no column of its own here and reads the English one.
    for (const auto& [code, common, other] : {
             std::array{"CN_s", "cn,", "cn，"},
             std::array{"ID", "id,", "id,"},
             std::array{"PT_BR", "pt,", "pt,"},
             std::array{"CN_t", "en,", "en,"},
         }) {
        Choose(code);
        EXPECT_EQ(Store().GetCommonTextById(5), common) << code;
        EXPECT_EQ(Store().getCommonAttrTextBySTID("Attr_X"), other) << code;
        EXPECT_EQ(suit->sSuitName, other) << code;
    }
    // CN_t has just shown the English text, yet that does not count as untranslated; only the
    // Spanish choice below adds it. The set holds the text as the table writes it, before its
    // comma is replaced.
    EXPECT_FALSE(language::Untranslated().contains("en，"));
    Choose("ES_ES");
    EXPECT_EQ(Store().GetCommonTextById(5), "en,");
    EXPECT_EQ(suit->sSuitName, "en,");
    EXPECT_TRUE(language::Untranslated().contains("en，"));
    // Suit 6 has no row of texts, so its own name stays. A common text that is missing altogether
    // reads as empty instead of throwing.
    EXPECT_EQ(Facades().DT_Relique_Suit.GetItemByID(6)->sSuitName, "kept");
    EXPECT_EQ(Store().GetCommonTextById(6), "");
}

TEST_F(Language, TheIrregularTablesFindTheirTexts) {
    EditTables([](TAllGameCfg& tables) {
        // Skill 9 sits in the row with iID 5, and its text is found by that 5, although the text
        // table calls its column iSkillID. Looking up 9 there would give "wrong".
        tables.reptSkill_skill = {{.iID = 5, .iSkillID = 9}};
        tables.reptCommonText_Skill = {{.iSkillID = 9, .sID_Name = "wrong"},
                                       {.iSkillID = 5, .sID_Name = "right"}};
        tables.reptTaskInfo = {{.iID = 1}};
        tables.reptCommonText_TaskInfo = {
            {.iID = 1, .sEN_TaskName = "a，b", .sID_TaskDesc = "c，d", .sID_TaskName = "e，f"}};
        tables.reptTask_Achievement_Level = {
            {.iLevel = 1, .sTitle = "cn", .sEN_Title = "en"},
            {.iLevel = 2, .sTitle = "cn", .sEN_Title = "en", .sID_Title = "id"}};
        // The first break comes from a table file older than its language columns.
        tables.reptHero_Break = {
            {.iID = 1, .sAwardDesc = "old"},
            {.iID = 2, .sAwardDesc = "en", .sEN_AwardDesc = "en"},
            {.iID = 3, .sAwardDesc = "en", .sEN_AwardDesc = "en", .sID_AwardDesc = "id"}};
    });
    Choose("ID");
    EXPECT_EQ(LanguageManager::GetSkillName(9), "right");
    // Of the two task texts only the description has its wide comma replaced; the name keeps it.
    EXPECT_EQ(Facades().DT_TaskInfo.GetItemByID(1)->sTaskName, "e，f");
    EXPECT_EQ(Facades().DT_TaskInfo.GetItemByID(1)->sTaskDesc, "c,d");
    EXPECT_EQ(Facades().DT_Achievement_Level.GetItemByID(1)->sTitle, "en");
    EXPECT_EQ(Facades().DT_Achievement_Level.GetItemByID(2)->sTitle, "id");
    EXPECT_EQ(Facades().DT_Hero_Break.GetItemByID(1)->sAwardDesc, "old");
    EXPECT_EQ(Facades().DT_Hero_Break.GetItemByID(2)->sAwardDesc, "en");
    EXPECT_EQ(Facades().DT_Hero_Break.GetItemByID(3)->sAwardDesc, "id");

    const auto repeatText = [](TAllGameCfg& tables) {
        tables.reptCommonText_Skill.push_back({.iSkillID = 5});
    };
    // Skill texts already has a row keyed 5, and a second one makes the edit throw, as a key of a
    // text table must be unique.
    EXPECT_THROW(EditTables(repeatText), std::invalid_argument);
}

// The training window names the levels from this table, so each language writes its own.
TEST_F(Language, TrainingLevelsAreNamedInTheChosenLanguage) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptHero_Strengthen = {{.iID = 1, .iLvl = 1, .sDesc = "Lv. 1"}};
        // The cells after the id are Chinese, English, Indonesian and Portuguese, in that order.
        tables.reptCommonText_Hero_Strengthen = {{1, "cn", "Lv. 1", "id", "Nv. 1"}};
    });
    for (const auto& [code, shown] : {std::pair{"PT_BR", "Nv. 1"}, {"ID", "id"}, {"EN", "Lv. 1"}}) {
        Choose(code);
        EXPECT_EQ(Store().GetHeroStrengCfgByLevel(1)->sDesc, shown) << code;
    }
}

TEST_F(Language, FillsPlaceholdersAndResolvesEscapesOnlyForNamedIds) {
    EXPECT_EQ(LanguageManager::GetSecond(90), "90s");
    EXPECT_EQ(LanguageManager::GetStageLayer(312), "Chapter 3, room 12");

    EditTables([](TAllGameCfg& tables) {
        tables.reptCommonText = {{.iID = 200001, .sEN_Notes = "a\\nb"}};
    });
    // Both calls read the only row in the table. Asked for by its enumerator, the backslash and
    // the n become a line break; asked for by plain number, they stay two characters.
    EXPECT_EQ(Store().GetCommonTextById(ECommonText::eText_ok), "a\nb");
    EXPECT_EQ(Store().GetCommonTextById(200001), "a\\nb");
}

}  // namespace

TEST_F(Language, ChineseSetsTextsOffWithItsOwnMarksAndTheOthersWithLatinOnesAndASpace) {
    struct Case {
        const char* code;
        const char* labelled;
        const char* dated;
    };
    for (const Case& each : {
             Case{"CN_s", "波数：1/3", "2025年12月28日"},
             Case{"EN", "Wave: 1/3", "28 Dec 2025"},
             Case{"ID", "Wave: 1/3", "28 Des 2025"},
             Case{"PT_BR", "Wave: 1/3", "28 dez 2025"},
             Case{"ES_ES", "Wave: 1/3", "28 dic 2025"},
         }) {
        Choose(each.code);
        // Compared as a string_view because == on two char pointers would compare addresses, not
        // letters.
        const bool chinese = std::string_view(each.code) == "CN_s";
        EXPECT_EQ(language::Labelled(chinese ? "波数" : "Wave", "1/3"), each.labelled);
        // The hour and minute are given but must not show up in any language's date.
        EXPECT_EQ(language::Dated(DateTime(2025, 12, 28, 7, 8, 0)), each.dated);
    }
}

// Each language writes a share with its own decimal mark, and Spanish sets the sign apart.
TEST_F(Language, EachLanguageWritesASharesDecimalAndSignItsOwnWay) {
    for (const auto& [code, odds, whole] : {
             std::tuple{"CN_s", "35.5%", "5%"},
             std::tuple{"EN", "35.5%", "5%"},
             std::tuple{"ID", "35,5%", "5%"},
             std::tuple{"PT_BR", "35,5%", "5%"},
             std::tuple{"ES_ES", "35,5 %", "5 %"},
         }) {
        Choose(code);
        // The decimal appears only when there is one: 35.5 keeps it, while 5 is written without a
        // trailing zero.
        EXPECT_EQ(language::Percent(35.5), odds) << code;
        EXPECT_EQ(language::Percent(5), whole) << code;
    }
    // Still in Spanish, the last language of the loop. "F2" asks for two decimals, so 12.345 is
    // rounded to 12,35.
    EXPECT_EQ(language::Percent(12.345, "F2"), "12,35 %");
}
