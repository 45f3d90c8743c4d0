/*
 * Loads the config tables from one file, the downloaded one or else the built-in one, and hands
 * out views of them. `Init` reads the bytes, `Decode` turns them into tables and reports a failure
 * as false, and `Use` stores them and has the current language's texts copied in. The tables sit
 * behind one shared pointer; while it is null, the lookups find nothing. `Init` does not reset the
 * facades, so its caller has to.
 */
#include "config/data_table_mgr.h"

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/env/build.h"
#include "core/env/update_config.h"
#include "core/framework/frame_application.h"
#include "core/storage/file_utils.h"
#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"

using namespace cfg;

namespace {

constexpr std::string_view Path_DataTable_Local = "DataTable/China/data";
constexpr std::string_view kMissingFile = "DataTableMgr error Init path: {0},outPath:{1}";
constexpr std::string_view kDecodingFile = "DataTableMgr Init path: {0},outPath:{1}";

/// Left out of the edition that is submitted to the authorities.
constexpr int kUnapprovedHero = 1004;

// All of the hero's rows go, once, as the tables are taken. Taking only the first one at each read
// of the hero or skin table would shrink those tables read after read, and show the hero's other
// skins until enough reads had gone by.

void RemoveUnapprovedHero(TAllGameCfg& tables) {
    std::erase_if(tables.reptCharacter_Char,
                  [](const auto& row) { return row.iID == kUnapprovedHero; });
    std::erase_if(tables.reptCharacter_Skin,
                  [](const auto& row) { return row.iHeroId == kUnapprovedHero; });
}

}  // namespace

DataTableMgr& DataTableMgr::Instance() {
    auto& store = PerBoot<DataTableMgr>();
    if (!store.loadBegun) store.Init(!UpdateConfig::skipDataTableUpdate());
    return store;
}

std::string DataTableMgr::DownloadedPath() {
    return RoDurir::FrameApplication::StoragePath() + "ClientDataTable/China/data.bytes";
}

void DataTableMgr::Init(bool outPath) {
    // Set before anything can throw or call `Instance` again, which would otherwise start a second
    // load inside this one.
    loadBegun = true;
    // The old tables go first, so a file that cannot be read or decoded leaves none instead of
    // outdated ones.
    _allGameCfg = nullptr;

    const std::string path = outPath ? DownloadedPath() : std::string(Path_DataTable_Local);
    if (outPath) {
        if (const auto downloaded = RoDurir::FileUtils::getDataFromFile(path)) {
            logging::Info(kDecodingFile, path, "True");
            // Goes one level deep at most, since `Init(false)` skips this branch.
            if (!Decode(*downloaded)) Init(false);
            return;
        }
        logging::Info(kMissingFile, Path_DataTable_Local, "True");
    }

    // Reached when the built-in file was asked for, or when the downloaded one gave no data.
    const auto builtIn = assets::LoadBuiltIn<TextAsset>(Path_DataTable_Local);
    if (!builtIn) {
        logging::Error(kMissingFile, path, "False");
        throw std::runtime_error("the built-in tables are missing");
    }
    logging::Info(kDecodingFile, path, "False");
    // Only logged, while a missing file throws: the caller goes on without an exception.
    if (!Decode(builtIn->text)) logging::Error("DataTableMgr Init path error : inner path");
}

bool DataTableMgr::Decode(std::string_view bytes) {
    try {
        Use(wire::Decode<TAllGameCfg>(bytes));
        return true;
    } catch (const std::exception& error) {
        // Bytes that are no table file, or tables that repeat a text's id. A downloaded file is
        // then refused, and the built-in tables replace what it had begun to set up.
        logging::Error("DataTableMgr Init path error:{}", error.what());
        return false;
    }
}

void DataTableMgr::Use(TAllGameCfg&& tables) {
    // Done before the tables are stored and passed on, so that the facades are not handed the
    // removed rows.
    if (RoDurir::Build::govVersion()) RemoveUnapprovedHero(tables);
    // Matters for a caller that brings its own tables: without it, the next `Instance` could load
    // a file over them.
    loadBegun = true;
    // Has to be stored before the next call, which passes this pointer on.
    _allGameCfg = std::make_shared<TAllGameCfg>(std::move(tables));
    OnLanguageChange();
}

void DataTableMgr::OnLanguageChange() {
    CDTMgr::Instance().OnLangueChange(_allGameCfg.get());
}

template <class T>
Table<T> DataTableMgr::TableOf(std::vector<T> TAllGameCfg::*member) const {
    // Pairs the owner of all tables with the address of one vector inside it. Without tables the
    // result is an empty `Table`, so the getters need no check of their own.
    return _allGameCfg ? Table<T>({_allGameCfg, &(*_allGameCfg.*member)}) : Table<T>();
}

// Defines one getter for each entry of the list from which the header declares them, so the two
// cannot drift apart.
#define TABLE(getter, Type, member)            \
    Table<Type> DataTableMgr::getter() const { \
        return TableOf(&TAllGameCfg::member);  \
    }
#include "config/table_getters.inc"
#undef TABLE

std::string DataTableMgr::GetCommonTextById(ECommonText nId) {
    // The cast selects the overload for `int`; without it this function would call itself without
    // end.
    return text::Unescape(GetCommonTextById(static_cast<int>(nId)));
}

std::string DataTableMgr::GetCommonTextById(int nId) {
    const auto row =
        commonTexts.Find(TableOf(&TAllGameCfg::reptCommonText), &TCommonText::iID, nId);
    if (!row) return "";
    // The texts carry no language tag, so their order matters; the attribute names below use the
    // same one.
    return language::NarrowCommas(language::Pick(
        {row->sCN_Notes, row->sEN_Notes, row->sID_Notes, row->sPT_BR_Notes, row->sES_ES_Notes}));
}

std::string DataTableMgr::getCommonAttrTextBySTID(const std::string& sTID) {
    const auto row = attributeNames.Find(TableOf(&TAllGameCfg::reptCommonAttrText),
                                         &TCommonAttrText::sTID, sTID);
    return row ? language::Localise({row->sCN_Name, row->sEN_Name, row->sID_Name, row->sPT_BR_Name,
                                     row->sES_ES_Name})
               : "";
}

RowList<TTaskInfo> DataTableMgr::GetAllTaskInfosByTaskType(int type) const {
    return GetAllTaskInfos().Where(&TTaskInfo::iTaskType, type);
}

Row<THero_Strengthen> DataTableMgr::GetHeroStrengCfgByLevel(int level) const {
    return TableOf(&TAllGameCfg::reptHero_Strengthen).Find(&THero_Strengthen::iLvl, level);
}

Row<THero_Info> DataTableMgr::GetHeroInfoCfgByHeroID(int heroID) const {
    return GetAllHeorInfo().Find(&THero_Info::iID, heroID);
}

Row<THero_Break> DataTableMgr::GetHeroBreakCfgByLevel(int heroID, int level) const {
    return GetAllHeroBreaks().Find(
        [&](const THero_Break& row) { return row.iHeroId == heroID && row.iBreakLvl == level; });
}

std::vector<int> DataTableMgr::ConvertStringToIntArray(std::string_view arg, char split) {
    std::vector<int> numbers;
    // Skipped pieces leave no gap: "3;x;5" split at ';' gives {3, 5}, so positions in the result
    // need not match those in the cell.
    for (const std::string& piece : text::Split(arg, split)) {
        if (const auto number = parse::TryInt(piece)) numbers.push_back(*number);
    }
    return numbers;
}
