#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/boot.h"

namespace QELGameDataConfig {
struct TAllGameCfg;
}
class CDataTableBase;
#define FACADE(Class, member) class Class;
#include "config/facade_list.inc"
#undef FACADE

/// Owns the table facades: `CDTMgr::Instance().DT_Equip.GetItemByID(id)`. They are only declared
/// here; include the topic that you use from config/facades/.
class CDTMgr : public Singleton<CDTMgr> {
    // First, because the facade members are made into it.
    std::vector<std::unique_ptr<CDataTableBase>> _dataTableBaseList;

public:
    CDTMgr();
    ~CDTMgr();

    /// Has every facade rebuild what it derives from the tables. Call it after each load.
    void Reset();
    void OnLangueChange(QELGameDataConfig::TAllGameCfg* allGameCfg);

    /// An empty cell has no pieces; otherwise empty pieces are kept.
    static std::vector<std::string> SpliteStrToString(std::string_view str, char splitChar);
    /// Throws `std::invalid_argument` for a piece that is no integer, an empty one included.
    static std::vector<int> SpliteStrToInt(std::string_view str, char splitChar);
    /// An empty piece is 0; any other that is no number throws `std::invalid_argument`.
    static std::vector<float> SpliteStrToFloat(std::string_view str, char splitChar);

#define FACADE(Class, member) Class& member = Register<Class>();
#include "config/facade_list.inc"
#undef FACADE

private:
    template <class Facade>
    Facade& Register();
};
