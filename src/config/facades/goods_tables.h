#pragma once

/// What stands and lies on a map, and the attribute modifiers that all tables are written in.

#include "config/schema/goods.h"
#include "config/table_facade.h"

class CEntityBase;

class CDT_Goods_Goods final : public TableFacade<cfg::TGoods_Goods> {
public:
    /// An attribute modifier, written as "Attack + 10" or "Attack% - 0.5".
    struct GoodData {
        std::string goodType{};
        int64_t value = 0;  // for a percent key, 100 times the written number
        bool percent = false;

        /// "+" for zero, unlike the display forms.
        std::string GetSymbolString() const { return value < 0 ? "-" : "+"; }
        std::string ToString() const;
        bool operator==(const GoodData&) const = default;
    };

    /// A modifier as the player reads it.
    struct GoodShowData {
        std::string goodType;  // the attribute's name in the current language
        std::string iconname;
        std::string symbol;
        std::string value;  // without a sign

        std::string ToString() const;
    };

    CDT_Goods_Goods()
        : TableFacade("CDT_Goods_Goods", &DataTableMgr::GetAllGoods_Goods,
                      &cfg::TGoods_Goods::iGoodID) {}

    /// Rounds the amount up, in single precision: "Attack% + 0.15" is 16. A text that has not three
    /// parts is logged, and gives the empty record if it has fewer. Throws if the amount is no
    /// number.
    static GoodData GetGoodData(std::string_view text);
    /// 1 for "+", -1 for "-", else 0.
    static int GetSymbol(std::string_view text);
    static GoodShowData GetGoodShowData(const GoodData& data);
    static GoodShowData GetGoodShowData(std::string_view text);
    /// Writes `value` as it is stored, so a percent modifier does not parse back to the same.
    static std::string GoodData2String(const GoodData& data);

    /// Applies a modifier to an entity.
    static void GetAttribute(CEntityBase& entity, const GoodData& data);
    static void GetAttribute(CEntityBase& entity, std::string_view text);
};

using GoodData = CDT_Goods_Goods::GoodData;

class CDT_Goods_Food final : public TableFacade<cfg::TGoods_Food> {
public:
    CDT_Goods_Food()
        : TableFacade("CDT_Goods_Food", &DataTableMgr::GetAllGoods_Food,
                      &cfg::TGoods_Food::iGoodID) {}

    /// Applies all of a pickup's modifiers.
    static void GetGoods(CEntityBase& entity, const Row<cfg::TGoods_Food>& food);
};

class CDT_Goods_Water final : public TableFacade<cfg::TGoods_Water, std::string> {
public:
    CDT_Goods_Water()
        : TableFacade("CDT_Goods_Water", &DataTableMgr::GetAllGoods_Water,
                      &cfg::TGoods_Water::sCheckID) {}
};

class CDT_Exp_Exp final : public TableFacade<cfg::TExp_exp> {
public:
    CDT_Exp_Exp() : TableFacade("CDT_Exp_Exp", &DataTableMgr::GetAllExp_exp, &cfg::TExp_exp::iID) {}
};
