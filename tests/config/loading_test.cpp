/*
 * Checks where the game's tables are loaded from, what happens when a file is damaged, empty or
 * absent, and how rows and cells are read afterwards. The Loading tests write a file to the
 * download path or over the built-in one, have the store load it, and look at the name of gold to
 * tell which tables won: "Coin" is the download, "Gold" the built-in file. The last two tests need
 * no store and work on raw bytes and cell strings.
 */
#include <filesystem>
#include <fstream>

#include "base/text.h"
#include "config/config_test.h"
#include "config/facades/item_tables.h"
#include "core/env/settings.h"
#include "engine/assets/assets.h"
#include "support/hex.h"

using namespace cfg;
using testing::ElementsAre;

namespace {

constexpr int kGold = 1;

class Loading : public ConfigTest {
protected:
    static void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
        // The folders may not exist yet, and an ofstream does not create them. The stream is a
        // temporary, so the bytes are flushed and the file closed before the caller loads it;
        // binary mode keeps a 0x0a byte from being rewritten on Windows.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    /// The built-in tables, but with another name for gold.
    static std::string Update() {
        // A copy is changed, so the loaded tables go on saying "Gold" until the written file is
        // loaded. The built-in texts must hold a row for gold, as the found row is written to
        // directly.
        TAllGameCfg tables = *Store().AllGameCfg();
        std::ranges::find(tables.reptCommonText_Item, kGold, &TCommonText_Item::iID)->sEN_Name =
            "Coin";
        return wire::Encode(tables);
    }

    static Row<TItem> Gold() { return Facades().DT_Item.GetItemByID(kGold); }
};

TEST_F(Loading, PrefersTheDownloadedFileAndKeepsOldHandlesReadable) {
    const Row<TItem> before = Gold();
    const Table<TItem> tableBefore = Store().GetAllItem();
    WriteFile(DataTableMgr::DownloadedPath(), Update());

    Store().Init(true);
    EXPECT_EQ(Gold()->sName, "Coin");
    Store().Init(false);
    EXPECT_EQ(Gold()->sName, "Gold");
    // A restart takes the download by itself, without being told to as Init is above.
    Restart();
    EXPECT_EQ(Gold()->sName, "Coin");

    // The handles were taken before three reloads and must still read the tables they came from,
    // not the current ones.
    EXPECT_EQ(before->sName, "Gold");
    EXPECT_EQ(tableBefore.Find(&TItem::iID, kGold), before);
}

TEST_F(Loading, FallsBackFromADamagedDownload) {
    const std::string update = Update();
    TAllGameCfg repeated = *Store().AllGameCfg();  // two texts for one item
    repeated.reptCommonText_Item.push_back(repeated.reptCommonText_Item.front());
    // A file cut short by one byte, a row that announces more bytes than follow it, and a file
    // that decodes well but names one item twice. All three must be refused whole, leaving the
    // built-in tables.
    for (const std::string& damaged :
         {update.substr(0, update.size() - 1), std::string("\x0a\x7f"), wire::Encode(repeated)}) {
        WriteFile(DataTableMgr::DownloadedPath(), damaged);
        Store().Init(true);
        ExpectLoggedError("DataTableMgr Init path error:");
        EXPECT_EQ(Gold()->sName, "Gold");
    }
}

TEST_F(Loading, NamesTheFileThatItTakesInTheLog) {
    // The first load happens here, before the listener exists, so its lines are not counted below.
    Store();
    std::vector<std::string> lines;
    const logging::Listener listener([&](logging::Level, std::string_view line) {
        if (text::Contains(line, "DataTableMgr")) lines.emplace_back(line);
    });
    const auto expectLines = [&](const std::vector<std::string>& expected) {
        // A failed assertion leaves only this lambda, not the test. The count is checked first
        // because the loop indexes lines by the expected positions.
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_THAT(lines[i], testing::HasSubstr(expected[i])) << i;
        }
        lines.clear();
    };
    const std::string downloaded = DataTableMgr::DownloadedPath();

    Store().Init(true);
    expectLines({"DataTableMgr error Init path: DataTable/China/data,outPath:True",
                 "DataTableMgr Init path: " + downloaded + ",outPath:False"});

    WriteFile(downloaded, "\x0a\x7f");
    Store().Init(true);
    ExpectLoggedError("DataTableMgr Init path error:");
    expectLines({"DataTableMgr Init path: " + downloaded + ",outPath:True",
                 "DataTableMgr Init path error:",
                 "DataTableMgr Init path: DataTable/China/data,outPath:False"});
    EXPECT_EQ(Gold()->sName, "Gold");
}

// Zero bytes decode without error, so there is no fall back to the built-in file: the tables
// exist, but each one is empty and lookups log their misses.
TEST_F(Loading, TakesAnEmptyDownloadAsTablesThatAreAllAbsent) {
    WriteFile(DataTableMgr::DownloadedPath(), "");
    EXPECT_TRUE(Store().AllGameCfg());
    ExpectLoggedError("OnLangueChange allGameCfg Error CDT_Item reptCommonText_Item");
    // Drops what else the load complained of, so that the checks below meet only the errors of
    // their own calls.
    TakeLoggedErrors();

    EXPECT_FALSE(Store().GetAllItem());
    EXPECT_FALSE(Gold());
    ExpectLoggedError("CDT_Item GetItemByID Error 1");
    Facades().Reset();
    ExpectLoggedError("CDT_Stage_Level_StageChapter GetItemByID Error 101");
}

TEST_F(Loading, HoldsNothingWhenTheBuiltInFileIsDamaged) {
    const TempFolder overlay;
    WriteFile(overlay.Path() + "/builtin/DataTable/China/data.bytes", "\x0a\x7f");
    // The overlay's file stands in for the built-in one and has to be in place before the first
    // call of Store, which loads the tables.
    assets::AddRoot(overlay.Path());

    // With no further file to fall back on, a text still reads as empty instead of throwing.
    EXPECT_EQ(Store().GetCommonTextById(ECommonText::eText_ok), "");
    EXPECT_FALSE(Store().AllGameCfg());
    ExpectLoggedError("DataTableMgr Init path error:");
    ExpectLoggedError("DataTableMgr Init path error : inner path");
}

TEST_F(Loading, TheGovernmentEditionLacksOneHero) {
    Settings::Instance().govVersion = true;
    EditTables([](TAllGameCfg& tables) {
        tables.reptCharacter_Char = {{.iID = 1004}, {.iID = 1001}};
        tables.reptCharacter_Skin = {
            {.iID = 1, .iHeroId = 1004}, {.iID = 2, .iHeroId = 1004}, {.iID = 3, .iHeroId = 1001}};
    });
    // Hero 1004 is left out, and skins 1 and 2 go with it because their iHeroId names it.
    EXPECT_THAT(Ids(Store().GetAllCharacter_Char()), ElementsAre(1001));
    EXPECT_THAT(Ids(Store().GetAllCharacter_Skin()), ElementsAre(3));
}

TEST_F(Loading, ALookupGivesTheFirstMatchOrAHandleThatThrows) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptItem = {{.iID = 7, .sIcon = "first"}, {.iID = 7, .sIcon = "second"}};
    });
    // Items may share an id, unlike the rows of the text tables, and the earlier row wins.
    EXPECT_EQ(Facades().DT_Item.GetItemByID(7)->sIcon, "first");

    const Row<TItem> missing = Facades().DT_Item.GetItemByID(8);
    EXPECT_FALSE(missing);
    EXPECT_THROW(static_cast<void>(missing->iID), std::out_of_range);
    // Two rows have the indexes 0 and 1, so 2 and -1 lie just outside and give empty handles.
    EXPECT_FALSE(Store().GetAllItem()[2]);
    EXPECT_FALSE(Store().GetAllItem()[-1]);
}

TEST(TableFile, RowsMayComeInAnyOrderAndCarryWhatTheyDoNotKnow) {
    // Items 5 and -1 around a pack row; the second item writes its id twice, after an unknown
    // field; the third is an empty row.
    const std::string items = "0a0508051a0161";
    const std::string pack = "12020807";
    // The second item gives its id as 3 and then as -1, and the later value counts.
    const std::string more =
        "0a10"
        "0803"
        "08ffffffffffffffffff01"
        "980601"
        "0a00";
    // Rows of one table are gathered in file order even when another table's row lies between
    // them, so both arrangements give the same items.
    for (const std::string& file : {items + pack + more, pack + items + more}) {
        const auto tables = wire::Decode<TAllGameCfg>(FromHex(file));
        EXPECT_THAT(tables.reptItem,
                    ElementsAre(TItem{.iID = 5, .sName = "a"}, TItem{.iID = -1}, TItem{}));
        EXPECT_THAT(tables.reptPktItem, ElementsAre(TPktItem{.iID = 7}));
        EXPECT_TRUE(tables.reptSaleItem.empty());
    }
    // Two bytes open the row, one names the field, and -1 takes ten as a variable-length integer:
    // 13 in all, so fields left at their defaults are not written.
    EXPECT_EQ(wire::Encode(TAllGameCfg{.reptItem = {{.iID = -1}}}).size(), 13u);
}

TEST(Cells, AreSplitStrictlyOrLeniently) {
    // An empty string has no cells at all, yet a separator at the end of a longer one adds an
    // empty cell.
    EXPECT_THAT(CDTMgr::SpliteStrToString("", '|'), ElementsAre());
    EXPECT_THAT(CDTMgr::SpliteStrToString("a||b|", '|'), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(CDTMgr::SpliteStrToInt("1| -2", '|'), ElementsAre(1, -2));
    EXPECT_THROW(CDTMgr::SpliteStrToInt("1||3", '|'), std::invalid_argument);
    // An empty cell counts as 0 among floats but is an error among integers; letters are an error
    // in both.
    EXPECT_THAT(CDTMgr::SpliteStrToFloat("0.5;;2", ';'), ElementsAre(0.5f, 0, 2));
    EXPECT_THROW(CDTMgr::SpliteStrToFloat("x", ';'), std::invalid_argument);
    // The lenient reader drops cells that are not numbers, so the 3 moves from the fourth place to
    // the second.
    EXPECT_THAT(DataTableMgr::ConvertStringToIntArray("1;x;;3", ';'), ElementsAre(1, 3));
}

}  // namespace
