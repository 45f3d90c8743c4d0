/*
 * Turns modifier texts of three space-separated parts into records, and records back into display
 * or text forms. Parsing folds the sign and the percent scale into one signed integer. Both output
 * paths split it again, through the two helpers here, into a symbol and an unsigned amount, and
 * only the display path divides a percent amount by 100 again.
 */
#include "config/facades/goods_tables.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"

using namespace cfg;

namespace {

constexpr float kPercentScale = 100;

std::string DisplaySymbol(const GoodData& data) {
    return data.value < 1 ? "-" : "+";
}

uint64_t Magnitude(const GoodData& data) {
    // Negated as unsigned, because the lowest `int64_t` has no positive counterpart of its own
    // type.
    const auto bits = static_cast<uint64_t>(data.value);
    return data.value < 0 ? -bits : bits;
}

}  // namespace

std::string GoodData::ToString() const {
    return Format("GoodData:{0} {1}", goodType, value);
}

std::string CDT_Goods_Goods::GoodShowData::ToString() const {
    return Format("{0} {1} {2}", goodType, symbol, value);
}

GoodData CDT_Goods_Goods::GetGoodData(std::string_view text) {
    const std::vector<std::string> parts = text::Split(text, ' ');
    if (parts.size() != 3) logging::Error("error get goods: [{}] is error", text);
    if (parts.size() < 3) return {};

    const bool percent = text::Contains(parts[0], "%");
    const float amount = parse::Float(parts[2]) * (percent ? kPercentScale : 1);
    // The rounding comes before the sign, so "Attack - 10.2" gives -11 and not -10. "Attack% -
    // 0.5" gives 0.5 * 100 = 50, then -50. A middle part other than "+" or "-" makes the value 0.
    return {parts[0], num::WrapMul(num::ToLong(std::ceil(amount)), GetSymbol(parts[1])), percent};
}

int CDT_Goods_Goods::GetSymbol(std::string_view text) {
    if (text == "+") return 1;
    return text == "-" ? -1 : 0;
}

CDT_Goods_Goods::GoodShowData CDT_Goods_Goods::GetGoodShowData(const GoodData& data) {
    const std::string iconname = Format("Attr_{0}", data.goodType);
    // The amount without its sign, which `symbol` carries: the windows show the two side by side,
    // and a signed amount there would read "- -5".
    const uint64_t amount = Magnitude(data);
    return {
        .goodType = DataTableMgr::Instance().getCommonAttrTextBySTID(iconname),
        .iconname = iconname,
        .symbol = DisplaySymbol(data),
        .value = data.percent ? ToText(static_cast<float>(amount) / kPercentScale) + "%"
                              : ToText(amount),
    };
}

CDT_Goods_Goods::GoodShowData CDT_Goods_Goods::GetGoodShowData(std::string_view text) {
    return GetGoodShowData(GetGoodData(text));
}

std::string CDT_Goods_Goods::GoodData2String(const GoodData& data) {
    return Format("{0} {1} {2}", data.goodType, DisplaySymbol(data),
                  static_cast<float>(Magnitude(data)));
}
