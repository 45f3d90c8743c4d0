/*
 * Packs a three-part version into one int and unpacks it again by remainders and divisions.
 * "2.3.4" packs to 200300004, from which ParseVersionPart gets 2, 3 and 4 back.
 */
#include "core/env/build.h"

#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/parse.h"
#include "base/text.h"

namespace RoDurir::Build {

int versionNumber() {
    return ResloveVersionNumber(versionName());
}

int ResloveVersionNumber(std::string_view versionName) {
    std::vector<std::string> parts = text::Split(versionName, '.');
    // Pads a short version with empty parts and drops those past the third, so the three lookups
    // below stay in range.
    parts.resize(3);
    const auto part = [&](int index) { return parse::TryInt(parts[index]).value_or(0); };
    return SpellVersion(part(0), part(1), part(2));
}

int SpellVersion(int mainVersion, int subVersion, int buildNo) {
    // The round trip holds only for a subVersion below 1000 and a buildNo below 100000: 1.1000.0
    // packs to 200000000, which reads back as 2.0.0.
    return static_cast<int>(int64_t{mainVersion} * SegGfx + int64_t{subVersion} * SegMinor +
                            buildNo);
}

int ParseVersionPart(int versionNumber, int max, int min) {
    const int remainder = max == 0 ? versionNumber : num::Remainder(versionNumber, max);
    return min == 0 ? remainder : num::Divide(remainder, min);
}

std::string ParseVersionName_IOS(int versionNumber) {
    const int mainVersion = ParseVersionPart(versionNumber, 0, SegGfx);
    const int subVersion = ParseVersionPart(versionNumber, SegGfx, SegMinor);
    const int buildNo = ParseVersionPart(versionNumber, SegMinor, 0);
    logging::Info("ParseVersionName_IOS MainVersion ={},SubVersion={},buildNo={} ", mainVersion,
                  subVersion, buildNo);
    return Format("{0}.{1}.{2}", mainVersion, subVersion, buildNo);
}

std::string ParseVersionNameIOS(std::string_view versionNumber) {
    return ParseVersionName_IOS(parse::Int(versionNumber));
}

}  // namespace RoDurir::Build
