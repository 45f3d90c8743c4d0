#pragma once

#include "config/language/common_text.h"
#include "config/row.h"

namespace QELGameDataConfig {
struct TAllGameCfg;
struct TCommonText;
struct TCommonAttrText;
struct THero_Strengthen;
#define TABLE(getter, Type, member) struct Type;
#include "config/table_getters.inc"
#undef TABLE
}  // namespace QELGameDataConfig

/// The store of all config tables, and of the common texts. Most code finds its rows through the
/// facades of `CDTMgr`. To read a row, include its topic from config/schema/.
class DataTableMgr {
public:
    /// Loads the tables at its first call. A load that fails is not tried again.
    static DataTableMgr& Instance();

    /// Where an update puts the table file that replaces the built-in one.
    static std::string DownloadedPath();

    /// Loads everything again: the downloaded file if `outPath` and it is there and sound, else the
    /// built-in one. Throws if a file cannot be read. The facades need a `Reset` afterwards.
    void Init(bool outPath);
    /// Takes tables that are already decoded, as `Init` does with those it has read.
    void Use(cfg::TAllGameCfg&& tables);
    /// Copies the current language's texts into the rows.
    void OnLanguageChange();

    /// Empty while nothing is loaded.
    Row<cfg::TAllGameCfg> AllGameCfg() const { return Row<cfg::TAllGameCfg>(_allGameCfg); }

    /// The text in the current language, or "". Only the named form resolves backslash escapes.
    std::string GetCommonTextById(ECommonText nId);
    std::string GetCommonTextById(int nId);
    /// An attribute's name in the current language, or "".
    std::string getCommonAttrTextBySTID(const std::string& sTID);

#define TABLE(getter, Type, member) Table<cfg::Type> getter() const;
#include "config/table_getters.inc"
#undef TABLE

    RowList<cfg::TTaskInfo> GetAllTaskInfosByTaskType(int type) const;
    Row<cfg::THero_Strengthen> GetHeroStrengCfgByLevel(int level) const;
    Row<cfg::THero_Info> GetHeroInfoCfgByHeroID(int heroID) const;
    Row<cfg::THero_Break> GetHeroBreakCfgByLevel(int heroID, int level) const;

    /// The pieces of a cell that are integers; the others are skipped.
    static std::vector<int> ConvertStringToIntArray(std::string_view arg, char split);

private:
    template <class T>
    Table<T> TableOf(std::vector<T> cfg::TAllGameCfg::*member) const;
    bool Decode(std::string_view bytes);

    std::shared_ptr<cfg::TAllGameCfg> _allGameCfg;
    bool loadBegun = false;
    RowIndex<cfg::TCommonText> commonTexts;
    RowIndex<cfg::TCommonAttrText, std::string> attributeNames;
};

/// Short for `DataTableMgr::Instance().GetCommonTextById`.
inline std::string CommonText(int id) {
    return DataTableMgr::Instance().GetCommonTextById(id);
}
inline std::string CommonText(ECommonText id) {
    return DataTableMgr::Instance().GetCommonTextById(id);
}
