// Rules that the shipped tables must keep.

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "base/build_paths.h"
#include "base/text.h"
#include "config/config_test.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/reward_tables.h"
#include "config/facades/stage_tables.h"
#include "config/language/language_manager.h"
#include "core/storage/file_utils.h"
#include "engine/text/typeface.h"

using namespace cfg;

namespace {

// The facades are reset after the ConfigTest constructor has installed the FakeGame, since base
// classes are constructed first.
class TableContent : public ConfigTest {
protected:
    TableContent() { Facades().Reset(); }

    // Flattens one text column of a whole table into its '|' separated entries, in row order: rows
    // "1;1;10|2;1;4" and "3;5;1" give three entries. The row an entry came from is lost, so
    // failures can print only the entry.
    template <class T>
    static std::vector<std::string> Entries(const Table<T>& table, std::string T::*column) {
        std::vector<std::string> entries;
        for (const auto& row : table) {
            std::ranges::move(CDTMgr::SpliteStrToString((*row).*column, '|'),
                              std::back_inserter(entries));
        }
        return entries;
    }
};

TEST_F(TableContent, EveryTableHasRows) {
    // Has to change whenever a table is added to or removed from the schema.
    constexpr size_t kTables = 123;
    const std::string bytes = wire::Encode(*Store().AllGameCfg());
    std::set<uint32_t> tags;
    // A repeated field without elements writes nothing, so a table without rows leaves no tag
    // behind. A table with many rows repeats its tag, which the set counts once.
    for (wire::Reader rows(bytes); rows.Next();) tags.insert(rows.Tag());
    EXPECT_EQ(tags.size(), kTables);
}

TEST_F(TableContent, EveryCommonTextIsWrittenAndCanBeUnescaped) {
    for (const TCommonText& row : Store().AllGameCfg()->reptCommonText) {
        EXPECT_NE(row.sEN_Notes, "") << row.iID;
        // Unescape throws on text it cannot read, so the check fails here with the row's id.
        EXPECT_NO_THROW(text::Unescape(row.sEN_Notes)) << row.iID;
    }
}

TEST_F(TableContent, EveryCharacterOfEveryTextInEveryLanguageIsDrawn) {
    const std::filesystem::path tables = build_paths::SourceDir() + "/content/tables";
    // Collects each missing character once, so a single failure lists them all instead of stopping
    // at the first.
    std::set<char32_t> undrawn;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tables)) {
        // extension() gives only the last part, so translations such as "a.es_es.tsv" are read as
        // well.
        if (entry.path().extension() != ".tsv") continue;
        // The raw source is scanned, not the compiled tables, so characters in headers and #
        // comments must be drawable too.
        const std::string source = RoDurir::FileUtils::ReadAll(entry.path().string());
        for (size_t at = 0; at < source.size();) {
            // NextCharacter moves `at` past the character it returns, which is why the loop has no
            // step of its own.
            const char32_t character = text::NextCharacter(source, at);
            constexpr char32_t kLineBreak = U'↵';  // a cell's way of writing one
            if (character >= 0x80 && character != kLineBreak &&
                !Typeface::Instance().Draws(character))
                undrawn.insert(character);
        }
    }
    EXPECT_THAT(undrawn, testing::IsEmpty());
}

TEST_F(TableContent, EveryNamedCommonTextHasARow) {
    // The names are read from the header's text, because an enum's members cannot be listed at run
    // time.
    const std::string names = RoDurir::FileUtils::ReadAll(build_paths::SourceDir() +
                                                          "/src/config/language/common_text.h");
    // Group 1 is the name and group 2 its number. Exactly one space is expected on either side of
    // the equals sign. The iterators below refer to both `names` and `member`, so these must stay
    // alive through the loop.
    const std::regex member(R"((eText_\w+) = (\d+))");
    size_t checked = 0;
    for (auto found = std::sregex_iterator(names.begin(), names.end(), member);
         found != std::sregex_iterator(); ++found, ++checked) {
        EXPECT_NE(Store().GetCommonTextById(std::stoi((*found)[2])), "") << (*found)[1];
    }
    // Guards against a pattern that silently stops matching, which would leave the loop with
    // nothing to check. The number must follow when names are added or removed.
    EXPECT_EQ(checked, 886u);
}

TEST_F(TableContent, EveryChapterHasANameAndABoxOnItsLastLayer) {
    const auto& chapters = Facades().DT_Stage_Level_StageChapter;
    const auto boxes = Facades().DT_Box_ChapterBox.GetCurrentList();
    // GetCurrentList stops at the first missing id, counting from 1, so it is as long as the whole
    // table only when no id is skipped.
    EXPECT_EQ(boxes.size(), Store().GetAllBox_ChapterBox().size()) << "the box ids have a gap";
    EXPECT_GE(chapters.GetMaxChapter(), 10);

    for (int chapter = 1; chapter <= chapters.GetMaxChapter(); ++chapter) {
        SCOPED_TRACE(chapter);
        const auto row = chapters.GetBeanByChapter(chapter);
        const int layers = chapters.GetStageMaxLevel(chapter);
        EXPECT_NE(chapters.GetChapterFullName(chapter), "");
        EXPECT_EQ(CDTMgr::SpliteStrToInt(row->sEntrancelimit, '|').size(), 2u);
        // No chapter may have more layers than chapter 1.
        EXPECT_LE(layers, chapters.GetStageMaxLevel(1));
        // The box refers to the chapter by the iID of its row, not by the chapter's number.
        EXPECT_TRUE(std::ranges::any_of(boxes, [&](const auto& box) {
            return box->iChapter == row->iID && box->iLayer == layers;
        }));
    }
}

// The gear in a chapter's boxes can be worn at the level that winning it gives, which is the level
// the next chapter asks for, and is none of the pieces of the last chapter's.
TEST_F(TableContent, ChapterBoxGearFitsTheLevelOfTheWinAndIsNew) {
    const auto& chapters = Facades().DT_Stage_Level_StageChapter;
    // Holds the gear of the chapter just before only, so a piece may come back two chapters later.
    std::set<int> lastPieces;
    size_t checked = 0;
    // Stops before the last chapter, which has no next one to give the level of its win.
    for (int chapter = 1; chapter < chapters.GetMaxChapter(); ++chapter) {
        SCOPED_TRACE(chapter);
        const int id = chapters.GetBeanByChapter(chapter)->iID;
        const std::vector<int> next =
            CDTMgr::SpliteStrToInt(chapters.GetBeanByChapter(chapter + 1)->sEntrancelimit, '|');
        // The level is the second cell: a limit of "3|12" gives 12. A limit without exactly two
        // cells gives 0, which the check below treats as unknown.
        const int wonLevel = next.size() == 2 ? next[1] : 0;
        std::set<int> pieces;
        for (const auto& box : Store().GetAllBox_ChapterBox()) {
            if (box->iChapter != id) continue;
            for (const auto& reward :
                 CDT_Drop_Drop::GetDropDatas(CDTMgr::SpliteStrToString(box->sReward, '|'))) {
                if (reward.type != PropType::eEquip) continue;
                const auto piece = Facades().DT_Equip.GetItemByID(reward.id);
                ASSERT_TRUE(piece) << reward.id;
                // Recorded before the level is looked at, so the next chapter is compared with
                // this one even when this one's own win level is unknown.
                pieces.insert(reward.id);
                // A chapter whose next one asks for no level yet has no known win level.
                if (wonLevel <= 1) continue;
                EXPECT_LE(piece->iLevelLimit, wonLevel) << reward.id;
                EXPECT_EQ(lastPieces.count(reward.id), 0u) << reward.id;
                ++checked;
            }
        }
        lastPieces = std::move(pieces);
    }
    // Keeps the test from passing because nothing was compared. It counts rewards, so a piece
    // offered by two boxes counts twice.
    EXPECT_GE(checked, 14u);
}

// Everyone but the heroes goes up in a death effect that the effect table has.
TEST_F(TableContent, EveryMonsterHasADeathEffect) {
    constexpr int kHeroType = 1;
    const auto effects = Store().GetAllFx_fx();
    for (const auto& row : Store().GetAllCharacter_Char()) {
        if (row->iTypeID == kHeroType) continue;
        EXPECT_TRUE(effects.Find(&TFx_fx::iFxID, row->iDeadEffectID)) << row->iID;
    }
}

TEST_F(TableContent, EveryRewardExists) {
    // The temporary lists live until the loop ends, because the braced list that holds them does.
    for (const auto& entries : {
             Entries(Store().GetAllBox_ChapterBox(), &TBox_ChapterBox::sReward),
             Entries(Store().GetAllCharacter_Level(), &TCharacter_Level::sRewards),
             Entries(Store().GetAllSignAct(), &TSignAct::sAward),
             Entries(Store().GetAll_GrowFund(), &TActivity_GrowFund::sAward),
             Entries(Store().GetAllDailyFund(), &TActivity_DailyFund::sAward),
             Entries(Store().GetAllTask_Medal_Level(), &TTask_Medal_Level::sFreeRewards),
             Entries(Store().GetAllTask_Medal_Level(), &TTask_Medal_Level::sMedalRewards),
         }) {
        for (const auto& reward : CDT_Drop_Drop::GetDropDatas(entries)) {
            if (reward.type == PropType::eEquip) {
                EXPECT_TRUE(Facades().DT_Equip.GetItemByID(reward.id)) << reward.id;
            } else if (reward.type <= PropType::eItem) {
                // Currencies come before eItem in the enum and are looked up in the item table as
                // well. Types beyond gear are not checked.
                EXPECT_TRUE(Facades().DT_Item.GetItemByID(reward.id)) << reward.id;
            }
        }
    }
}

// The store's sheet names a real-money sale by the item row that carries its id.
TEST_F(TableContent, EverySaleForMoneyHasItsItemRow) {
    constexpr int kStoreTiers = 1;
    constexpr int kDollarCents = 4;
    const auto items = Facades().DT_Item.GetAllItems();
    for (const auto& sale : Store().GetAllSaleItem()) {
        // Only these two price types count as real money; sales of other types need no item row.
        if (sale->iPriceType != kStoreTiers && sale->iPriceType != kDollarCents) continue;
        // The link must hold both ways: the item names the sale through iSaleId, and the sale
        // names the same item through iItemId.
        const auto item = items.Find(&TItem::iSaleId, sale->iID);
        ASSERT_TRUE(item) << sale->iID;
        EXPECT_EQ(item->iID, sale->iItemId) << sale->iID;
    }
}

TEST_F(TableContent, PassLevelsAreTheirSeasonTimesTenThousandPlusTheLevelWithoutGaps) {
    // The rows keep the order of the table, so the checks below also require each season to be
    // sorted by level. The pointers refer to the store's own rows and hold only while the tables
    // are left unchanged.
    std::map<int, std::vector<const TTask_Medal_Level*>> seasons;
    for (const auto& row : Store().GetAllTask_Medal_Level()) seasons[row->iSeason].push_back(&*row);
    ASSERT_FALSE(seasons.empty());
    for (const auto& [season, rows] : seasons) {
        EXPECT_GT(season, 0);
        EXPECT_LT(rows.size(), 100u) << "season " << season;
        for (size_t k = 0; k < rows.size(); ++k) {
            const int level = static_cast<int>(k) + 1;
            EXPECT_EQ(rows[k]->iLevel, level) << "season " << season;
            // Level 7 of season 2 has the id 20007.
            EXPECT_EQ(rows[k]->iID, season * 10000 + level);
            // Each level begins at more experience than the one before, and has a price.
            if (k > 0) {
                EXPECT_GT(rows[k]->iExp, rows[k - 1]->iExp) << rows[k]->iID;
            }
            // The pass facade takes its upgrade icon from the second of these cells.
            EXPECT_EQ(CDTMgr::SpliteStrToInt(rows[k]->sUpgradeCosts, ';').size(), 3u)
                << rows[k]->iID;
        }
    }
}

TEST_F(TableContent, EveryModifierThatThePlayerSeesHasAName) {
    for (const auto& entries : {
             Entries(Store().GetAllEquip(), &TEquip::sAttributes),
             Entries(Store().GetAllEquipAtlasAttribute(), &TEquipAtlasAttribute::sAttributes),
             Entries(Store().GetAllSmeltEquip(), &TSmeltEquipment::sAttributes),
             Entries(Store().GetAllHeroBreaks(), &THero_Break::sAward),
             Entries(Store().GetAllSkinLvl(), &TSkin_Lvl::sWearAttribute),
         }) {
        for (const std::string& modifier : entries) {
            // goodType is the name shown to the player, as "Max HP" is for HPMax.
            EXPECT_NE(CDT_Goods_Goods::GetGoodShowData(modifier).goodType, "") << modifier;
        }
    }
}

// The gear that chapter 1's monsters drop wants a material to be appraised before it can be worn.
// A new player meets only chapter 1 at first, so the kills of its first rooms, before its first
// boss, drop that material too, and no piece is found that cannot be made wearable.
TEST_F(TableContent, ChapterOnesFirstRoomsDropWhatAppraisesTheGearTheyDrop) {
    constexpr int kFirstBossRoom = 5;
    constexpr int kEquipType = 3;
    const auto drops = Store().GetAllDrop_Drop();
    std::set<int> gear;
    std::set<int> items;
    int room = 0;
    for (const auto& layer : Store().GetAllStage_Level_chapter1()) {
        // The count goes up before the test, so rooms 1 to 4 are read and the loop leaves at room
        // 5.
        if (++room >= kFirstBossRoom) break;
        for (const std::string& part : CDTMgr::SpliteStrToString(layer->sOutPut, '|')) {
            // Each part is a chance and a drop row: "5000;12" points to the row whose iDropID is
            // 12. The chance itself is not looked at.
            const std::vector<int> chanceAndRow = CDTMgr::SpliteStrToInt(part, ';');
            ASSERT_EQ(chanceAndRow.size(), 2u) << part;
            const auto row = drops.Find(&TDrop_Drop::iDropID, chanceAndRow[1]);
            ASSERT_TRUE(row) << part;
            // Only the first random group is read; material in another group would not count. An
            // entry starts with its type and id, so "3;10;2;2;1" is gear 10.
            for (const std::string& entry : CDTMgr::SpliteStrToString(row->sRand1, '|')) {
                const std::vector<int> cells = CDTMgr::SpliteStrToInt(entry, ';');
                ASSERT_GE(cells.size(), 2u) << entry;
                (cells[0] == kEquipType ? gear : items).insert(cells[1]);
            }
        }
    }
    // Without any gear the loop below would have nothing to check and would pass.
    EXPECT_FALSE(gear.empty());
    for (const int id : gear) {
        const auto piece = Facades().DT_Equip.GetItemByID(id);
        ASSERT_TRUE(piece) << id;
        const std::vector<int> material = CDTMgr::SpliteStrToInt(piece->sEvaluationMaterial, ';');
        // Gear whose material is not written as exactly two cells is taken to need none.
        if (material.size() != 2) continue;
        EXPECT_TRUE(items.contains(material[0])) << "gear " << id << " wants item " << material[0];
    }
}

// A line of dialog names a hero once and then speaks of him, in every language: "That beetle
// dragged Alder under the water" after "Alder!" reads as two heroes of one name.
TEST_F(TableContent, ADialogsLineNamesEachHeroAtMostOnceInEveryLanguage) {
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        // Must come before the tables are fetched, so that the hero names and the dialog are in
        // the same language.
        LanguageManager::Instance().ChangeLanguage(code);
        const auto heroes = Store().GetAllCharacter_Char();
        for (const auto& line : Store().GetAllBossDialog()) {
            for (const auto& hero : heroes) {
                // An empty name would be found at every position and the search would never move
                // on, so the loop below would not end.
                if (hero->sName.empty()) continue;
                size_t named = 0;
                // Searches on from behind the last match, so matches do not overlap. It looks for
                // plain substrings, so a name inside a longer word counts too.
                for (size_t at = line->sContent.find(hero->sName); at != std::string::npos;
                     at = line->sContent.find(hero->sName, at + hero->sName.size()))
                    ++named;
                EXPECT_LE(named, 1u) << line->iID << " in " << code << ": " << line->sContent;
            }
        }
    }
}

}  // namespace
