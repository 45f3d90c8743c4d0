/*
 * Runs the table compiler script and protoc as shell commands inside a temporary folder and checks
 * what they leave there. A test writes .tsv sources, compiles them into "out", and then compares
 * that file with protoc's text form, with protoc's re-encoding and with the program's own wire
 * codec. When a compile fails, the complaints are read from "errors". The steps depend on files
 * left by earlier ones, so they must run in that order.
 */
#include <filesystem>
#include <fstream>
#include <map>

#include "base/build_paths.h"
#include "base/format.h"
#include "config/schema/all_game_cfg.h"
#include "core/storage/file_utils.h"
#include "support/temp_folder.h"

using namespace QELGameDataConfig;
using RoDurir::FileUtils::ReadAll;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class TableCompiler : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder.Path() + "/" + name; }

    // Creates the folders in between first, since an ofstream makes none. The stream is a
    // temporary, so the file is flushed and closed before the statement ends and the compiler can
    // read it at once. An existing file is overwritten.
    void Write(const std::string& name, std::string_view content) const {
        std::filesystem::create_directories(std::filesystem::path(PathOf(name)).parent_path());
        std::ofstream(PathOf(name)) << content;
    }

    /// Writes "out", and its complaints to "errors".
    bool Compile(const std::string& tables = ".") const {
        // The script's path is absolute, but the tables, "out" and "errors" are relative to the
        // temporary folder, which Run enters first. -B stops Python from writing bytecode caches
        // into the source tree.
        return Run(Format("/usr/bin/python3 -B '{0}/scripts/compile_tables.py' {1} out 2>errors",
                          build_paths::SourceDir(), tables));
    }

    // protoc reads standard input and writes standard output: "decode" turns bytes into text,
    // "encode" does the reverse. `from` may be absolute, as the shipped file is; `to` is unquoted,
    // so it must be a plain name without spaces.
    bool Protoc(std::string_view direction, std::string_view from, std::string_view to) const {
        return Run(
            Format("protoc -I'{0}/src' --{1}={2} config/schema/all_game_cfg.proto <'{3}' >{4}",
                   build_paths::SourceDir(), direction, TAllGameCfg::kTypeName, from, to));
    }

private:
    // True only if both the cd and the command exit with 0, so a compiler that reports failure by
    // its exit status makes Compile false.
    bool Run(const std::string& command) const {
        return std::system(Format("cd '{0}' && {1}", folder.Path(), command).c_str()) == 0;
    }

    TempFolder folder;
};

TEST_F(TableCompiler, AgreesWithProtocBothWays) {
    struct Case {
        std::map<std::string, std::string> sources;  // none: the shipped file
        std::string decoded;                         // as protoc writes it
    };
    // The first case has its columns out of field order, a line break written as ↵, and a second
    // row whose empty and absent cells are left out of the message. The second has no iID column,
    // so its row is numbered 1, uses the lowest 32-bit integer, and has its English text copied to
    // sCN_Notes.
    const Case cases[] = {
        {.sources = {{"Item.tsv", "# a comment\nsIcon\tiID\tiHeapSize\n\né↵x\t2\t-1\n\t1\n"}},
         .decoded = "reptItem {\n  iID: 2\n  sIcon: \"\\303\\251\\nx\"\n  iHeapSize: -1\n}\n"
                    "reptItem {\n  iID: 1\n}\n"},
        {.sources = {{"PktItem.tsv", "iPktId\tiItemNum\n7\t-2147483648\n"},
                     {"CommonText/a.tsv", "iID\tsEN_Notes\n5\tGold, {0}\n"}},
         .decoded = "reptPktItem {\n  iID: 1\n  iPktId: 7\n  iItemNum: -2147483648\n}\n"
                    "reptCommonText {\n  iID: 5\n  sCN_Notes: \"Gold, {0}\"\n"
                    "  sEN_Notes: \"Gold, {0}\"\n}\n"},
        {},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.decoded);
        std::string compiled = build_paths::BuiltDir() + "/builtin/DataTable/China/data.bytes";
        if (!each.sources.empty()) {
            // Without this, Item.tsv of the first case would be compiled into the second one's
            // output too.
            std::filesystem::remove_all(PathOf("tables"));
            for (const auto& [name, content] : each.sources) Write("tables/" + name, content);
            ASSERT_TRUE(Compile("tables"));
            compiled = PathOf("out");
        }
        ASSERT_TRUE(Protoc("decode", compiled, "decoded"));
        if (!each.sources.empty()) {
            EXPECT_EQ(ReadAll(PathOf("decoded")), each.decoded);
        }
        ASSERT_TRUE(Protoc("encode", PathOf("decoded"), "encoded"));
        // The bytes must match exactly, so the compiler has to write fields in the same order and
        // leave out the same defaults as protoc.
        EXPECT_TRUE(ReadAll(PathOf("encoded")) == ReadAll(compiled));
        EXPECT_TRUE(wire::Encode(wire::Decode<TAllGameCfg>(ReadAll(compiled))) ==
                    ReadAll(compiled));
    }
}

TEST_F(TableCompiler, JoinsFoldersTranslationsIdsAndLanguages) {
    Write("x/Skill_skill/b.tsv", "iSkillID\tsEN_Name\tsID_Name\n7\tArrow\tPanah\n");
    Write("x/Skill_skill/b.es_es.tsv", "iSkillID\tsES_ES_Name\n7\tFlecha\n");
    Write("x/Skill_skill/a.tsv", "iID\tiSkillID\n1\t8\n");
    Write("PktItem.tsv", "iPktId\n5\n5\n");
    ASSERT_TRUE(Compile());

    const auto tables = wire::Decode<TAllGameCfg>(ReadAll(PathOf("out")));
    // The files of a folder are joined in name order, a.tsv before b.tsv. The row of b.tsv has no
    // iID and takes its iSkillID, 7, whereas the two PktItem rows, which share iPktId 5, are
    // numbered 1 and 2.
    EXPECT_THAT(tables.reptSkill_skill, ElementsAre(TSkill_skill{1, 8}, TSkill_skill{7, 7}));
    EXPECT_THAT(tables.reptPktItem, ElementsAre(TPktItem{1, 5}, TPktItem{2, 5}));
    EXPECT_THAT(tables.reptCommonText_Skill,
                ElementsAre(TCommonText_Skill{.iSkillID = 7,
                                              .sCN_Name = "Arrow",
                                              .sEN_Name = "Arrow",
                                              .sID_Name = "Panah",
                                              .sES_ES_Name = "Flecha"}));
}

TEST_F(TableCompiler, NamesThePlaceOfEveryMistake) {
    Write("Equip.tsv", "iID\tsColour\n1\tred\n");
    // Line numbers count the header as 1. 2147483648 is one more than a 32-bit integer holds, and
    // the last row leaves its iID cell empty, which is a mistake once the column exists.
    Write("Item/a.tsv", "iID\tsIcon\n1\n1.5\n2147483648\n2\ta\tb\n\tnameless\n");
    Write("Item/b.tsv", "iID\n1\n");
    Write("Buff_alone.tsv", "iID\tiBuffID\n1\t5\n2\t5\n");
    Write("Items.tsv", "");
    Write("Relique_Tab.tsv", "iID\tiOpenStar\tsEN_Name\n1\t3\tMeadow\n2\t3\tMarsh\n");
    Write("Relique_Tab.pt_br.tsv", "iID\tsPT_BR_Name\n1\tPrado\n1\tPrado\n3\tBrejo\n");
    Write("Relique_Tab.id.tsv", "iOpenStar\tsID_Name\n3\tPadang\n");
    Write("Relique_Tab.es_es.tsv", "iID\tsPT_BR_Name\n");
    Write("Nowhere.id.tsv", "iID\tsID_Name\n");
    Write("Item/a.id.tsv", "iID\tsID_Nickname\n");
    ASSERT_FALSE(Compile());

    // One run must report all of these, so the compiler has to carry on after a mistake.
    for (const char* complaint : {
             "Equip.tsv:1: Equip has no column 'sColour'",
             "Item/a.tsv:3: iID needs a 32-bit integer, not '1.5'",
             "Item/a.tsv:4: iID needs a 32-bit integer",
             "Item/a.tsv:5: the row has 3 cells",
             "Item/a.tsv:6: the row has no iID",
             "Item/b.tsv:2: iID 1 is already used at Item/a.tsv:2",
             "Buff_alone.tsv:3: iBuffID 5 is already used",
             "Items.tsv:1: neither the file nor its folder",
             "Relique_Tab.pt_br.tsv:3: iID 1 is already at Relique_Tab.pt_br.tsv:2",
             "Relique_Tab.pt_br.tsv:4: no row of the English file has iID 3",
             "Relique_Tab.tsv:3: iOpenStar 3 is shared, so Relique_Tab.id.tsv names two rows",
             "Relique_Tab.es_es.tsv:1: 'sPT_BR_Name' is no ES_ES text column",
             "Nowhere.id.tsv:1: there is no Nowhere.tsv beside it",
             "Item/a.tsv:1: Item/a.id.tsv translates sID_Nickname, which this file has no text",
         }) {
        EXPECT_THAT(ReadAll(PathOf("errors")), HasSubstr(complaint));
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("out")));
}

}  // namespace
