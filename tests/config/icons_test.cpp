// The icon table against the tables that name icons and against the installed icon set, and the
// heroes' pictures against their skins.

#include <filesystem>
#include <set>

#include "base/build_paths.h"
#include "base/text.h"
#include "config/config_test.h"
#include "core/game/game_sprite_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/storage/file_utils.h"
#include "engine/assets/sprites/icons.h"
#include "engine/render/model_pictures.h"
#include "engine/render/sprite.h"
#include "support/logged_errors.h"

using namespace cfg;

namespace {

// Drawn in the kit rather than taken from the set: the game's own gold coin.
constexpr std::string_view kDrawnIcons[] = {"item/icon_coin", "uicommon/icon_coin"};

class Icons : public ConfigTest {
protected:
    /// The sprite's key, with its atlas, as the icon table gives it.
    static std::string SpriteKey(std::string_view atlas, const auto& name) {
        return fmt::format("{}/{}", atlas, name);
    }

    /// The keys of the objects in the set's file, one to a line as the package writes it, which
    /// name its icons and their aliases. Parsing the file whole would take seconds here.
    static std::set<std::string> NamesOfTheInstalledSet() {
        constexpr std::string_view kOpens = "\": {";
        std::set<std::string> names;
        for (const std::string& line : text::Split(
                 RoDurir::FileUtils::ReadAll(build_paths::SourceDir() +
                                             "/node_modules/@iconify-json/game-icons/icons.json"),
                 '\n')) {
            const std::string_view key = text::TrimView(line);
            if (key.starts_with('"') && key.ends_with(kOpens))
                names.emplace(key.substr(1, key.size() - 1 - kOpens.size()));
        }
        return names;
    }

    static void ExpectIcon(const std::string& key, std::string_view usedBy) {
        if (std::ranges::find(kDrawnIcons, key) != std::end(kDrawnIcons)) return;
        EXPECT_TRUE(icons::NameOf(key)) << key << ", the icon of " << usedBy;
    }
};

TEST_F(Icons, EveryIconThatTheTablesNameIsInTheIconTable) {
    const auto& cfg = *Store().AllGameCfg();
    constexpr std::string_view kAtlases[] = {"uicommon", "item",      "shopui",
                                             "equips",   "skillicon", "relique"};
    for (const TItem& row : cfg.reptItem) {
        ASSERT_GE(row.iAtlasType, 1) << "item " << row.iID;
        ASSERT_LE(row.iAtlasType, std::ssize(kAtlases)) << "item " << row.iID;
        ExpectIcon(SpriteKey(kAtlases[row.iAtlasType - 1], row.sIcon),
                   fmt::format("item {}", row.iID));
    }
    for (const TEquip& row : cfg.reptEquip) {
        ExpectIcon(SpriteKey("equips", row.iEquipIcon), fmt::format("equipment {}", row.iID));
    }
    for (const TSkill_skill& row : cfg.reptSkill_skill) {
        if (row.iSkillIcon == 0) continue;  // a monster's, never shown
        ExpectIcon(SpriteKey("skillicon", row.iSkillIcon), fmt::format("skill {}", row.iSkillID));
    }
    for (const TBuff_alone& row : cfg.reptBuff_alone) {
        if (!row.sBuffIcon.empty())
            ExpectIcon(SpriteKey("skillicon", row.sBuffIcon), fmt::format("buff {}", row.iBuffID));
    }
    const auto events = [&](const auto& rows, std::string_view kind) {
        for (const auto& row : rows) {
            ExpectIcon(SpriteKey("EventUI", row.sImg), fmt::format("{} event {}", kind, row.iID));
        }
    };
    events(cfg.reptEvent_Custom_Angel, "angel");
    events(cfg.reptEvent_Custom_Demon, "demon");
    events(cfg.reptEvent_Custom_Task, "task");
    events(cfg.reptEvent_Body, "fallen body");
}

TEST_F(Icons, EveryCurrencyHasAnIcon) {
    using enum WalletEnum;
    for (const WalletEnum kind :
         {Gold, Diamond, Key, Free_Ad, DiamondBoxNormal, DiamondBoxLarge, Equip_Random_Quality_3,
          Equip_Random_Quality_4, Equip_Random_Quality_5, Equip_Random_Quality_6,
          Equip_Random_Quality_7, EquipExp_Random}) {
        const Ptr<Sprite> sprite = CGameSpriteMgr::GetUICommonCurrency(kind);
        ASSERT_TRUE(sprite) << static_cast<int>(kind);
        const std::string name = text::Split(sprite->Name(), '/').back();
        ExpectIcon(SpriteKey("uicommon", name), fmt::format("currency {}", static_cast<int>(kind)));
    }
}

using HeroPictures = ConfigTest;

// The pictures of a skin are drawn from "skin/<its key>", so each must be keyed by its own id.
TEST_F(HeroPictures, EveryPictureOfASkinIsKeyedByThatSkin) {
    for (const TCharacter_Skin& row : Store().AllGameCfg()->reptCharacter_Skin) {
        EXPECT_EQ(row.sIcon, ToText(row.iID)) << "skin " << row.iID;
        EXPECT_EQ(row.sLihui, ToText(row.iID)) << "skin " << row.iID;
    }
}

TEST_F(HeroPictures, AreDrawnFromTheModelThatTheBattleGivesTheSkinOrCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"skin/100100", "Game/Heroes/Wren"},       // a first skin wears its hero's model
        {"skin/100101", "Game/Heroes/WrenFrost"},  // another its own
        {"character/1002", "Game/Heroes/Alder"},
        {"Game/Heroes/Cinder", "Game/Heroes/Cinder"},  // a key stands for itself
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(model_pictures::KeyOf(name), key) << name;
    for (const char* wrong : {"skin/999999", "skin/wren", "character/1"}) {
        EXPECT_THROW(model_pictures::KeyOf(wrong), std::runtime_error) << wrong;
        TakeLoggedErrors();  // the table's own complaint of a missing row
    }
}

TEST_F(Icons, EveryIconOfTheTableIsInTheInstalledSetAndRasterised) {
    const std::set<std::string> set = NamesOfTheInstalledSet();
    std::vector<std::string> header;
    int rows = 0;
    for (const std::string& line :
         text::Split(RoDurir::FileUtils::ReadAll(icons::TablePath()), '\n', text::Empties::Drop)) {
        if (line.starts_with('#')) continue;
        const std::vector<std::string> cells = text::Split(line, '\t');
        if (header.empty()) {
            header = cells;
            EXPECT_EQ(header, (std::vector<std::string>{"sprite", "icon"}));
            continue;
        }
        ++rows;
        ASSERT_EQ(cells.size(), 2u) << line;
        const std::string& icon = cells[1];
        EXPECT_TRUE(set.contains(icon)) << icon << ", the icon of " << cells[0];
        EXPECT_EQ(icons::NameOf(cells[0]), icon) << "another row has the key " << cells[0];
        EXPECT_TRUE(
            std::filesystem::exists(fmt::format("{}/icons/{}.png", build_paths::BuiltDir(), icon)))
            << icon << " is not rasterised";
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
