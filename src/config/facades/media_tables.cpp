/*
 * Builds curves from table cells and picks the path of an effect. A curve is parsed at the first
 * request for its id and served from the map afterwards, while an effect's path is read from its
 * row at each call.
 */
#include "config/facades/media_tables.h"

#include "base/parse.h"
#include "base/text.h"
#include "core/env/build.h"

using namespace cfg;

namespace {

// Keys are parted by '|' and their four numbers by ';', so "0;0;1;1|1;1;0;0" gives two keys.
Curve ParseCurve(std::string_view cell) {
    std::vector<CurveKey> keys;
    for (const std::string& key : CDTMgr::SpliteStrToString(cell, '|')) {
        const std::vector<std::string> parts = text::Split(key, ';');
        const auto number = [&](int position) { return parse::Float(At(parts, position)); };
        keys.push_back({number(0), number(1), number(2), number(3)});
    }
    return Curve(std::move(keys));
}

}  // namespace

const Curve& CDT_Curve_Curve::GetCurve(int id) {
    if (const auto known = _curveDic.find(id); known != _curveDic.end()) return known->second;
    const auto row = GetItemByID(id);
    // The returned reference outlives later insertions, since an `unordered_map` does not move its
    // elements when it grows.
    return _curveDic.emplace(id, ParseCurve(row ? row->sValues : "")).first->second;
}

const Curve& CDT_Curve_Curve::GetSin() {
    constexpr int kSineCurve = 200002;
    return GetCurve(kSineCurve);
}

std::string CDT_Fx_Fx::GetFxPath(const Row<TFx_fx>& row) {
    if (!row) return "";
    return RoDurir::Build::IsChinaVer() && !row->sPath_cn.empty() ? row->sPath_cn : row->sPath;
}

// The handle must hold a row, as it is dereferenced untested.
void CDT_Fx_Fx::ResetFxPath(const Row<TFx_fx>& row, std::string path) {
    // Rows are constant only as seen through their handles.
    const_cast<TFx_fx&>(*row).sPath = std::move(path);
}
