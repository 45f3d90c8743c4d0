/*
 * Fills the settings from text. Load turns the file into pairs of key and value and passes them to
 * Set, which finds the name in kMembers and lets the Read overload for the member's type convert
 * the value. Faults travel as exceptions, and Set adds the setting's name to those about a value.
 * Nothing is rolled back, so settings applied before a fault stay changed.
 */
#include "core/env/settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <variant>

#include "base/build_paths.h"
#include "base/parse.h"
#include "base/text.h"
#include "core/env/key_values.h"
#include "core/storage/cipher_secret.h"
#include "core/storage/file_utils.h"

namespace {

// Ties a setting's name to a pointer to its member. The variant lists the types that a setting can
// have, and each of them needs a Read overload below.
struct Member {
    std::string_view name;
    std::variant<BuildMode Settings::*, bool Settings::*, int Settings::*, std::string Settings::*>
        field;
};

// A member of Settings can be set by name only through a row here, and Names lists the rows in
// this order.
constexpr Member kMembers[] = {
    {"mode", &Settings::mode},
    {"chinaVersion", &Settings::chinaVersion},
    {"govVersion", &Settings::govVersion},
    {"analytics", &Settings::analytics},
    {"channel", &Settings::channel},
    {"verBT", &Settings::verBT},
    {"verMorvith", &Settings::verMorvith},
    {"versionName", &Settings::versionName},
    {"serverHost", &Settings::serverHost},
    {"serverPort", &Settings::serverPort},
    {"verifyHost", &Settings::verifyHost},
    {"verifyPort", &Settings::verifyPort},
    {"updateServer", &Settings::updateServer},
    {"uploadLogUrl", &Settings::uploadLogUrl},
    {"downloadMirrors", &Settings::downloadMirrors},
    {"packageKey", &Settings::packageKey},
    {"supportSiteUrl", &Settings::supportSiteUrl},
    {"socialPageUrl", &Settings::socialPageUrl},
    {"agreementSiteUrl", &Settings::agreementSiteUrl},
    {"agreementShortLink", &Settings::agreementShortLink},
    {"devicePassword", &Settings::devicePassword},
    {"cipherKey", &Settings::cipherKey},
    {"cipherIv", &Settings::cipherIv},
};

// In the order of BuildMode, since Read turns the position into the enumerator: "preview" is at 3,
// which is BuildMode::Preview.
constexpr std::string_view kModeNames[] = {"none", "dev", "test", "preview", "release"};
constexpr int kShownName = 40;  // characters of a name that no setting has, in its error

/// A name from the file as its error shows it: a line may hold anything, so the name is quoted
/// with its control characters escaped, and a long one shows its start only.
std::string Quoted(std::string_view name) {
    const std::string start = text::Left(name, kShownName);
    // Fewer bytes than the whole name means that it was cut, which the ellipsis shows.
    return fmt::format("{:?}{}", start, start.size() < name.size() ? "…" : "");
}

void Read(BuildMode& mode, std::string_view value) {
    const auto* found = std::ranges::find(kModeNames, text::ToLower(value));
    if (found == std::end(kModeNames)) {
        throw std::invalid_argument("expected one of " + text::Join(kModeNames, ", "));
    }
    mode = static_cast<BuildMode>(found - kModeNames);
}

void Read(bool& flag, std::string_view value) {
    flag = parse::Bool(value);
}

void Read(int& number, std::string_view value) {
    number = parse::Int(value);
}

void Read(std::string& string, std::string_view value) {
    // Checked before assigning, so a refused text leaves the old value in place.
    if (value.size() > Settings::kLongestText) {
        throw std::invalid_argument(Format("longer than {0} bytes", Settings::kLongestText));
    }
    string = value;
}

/// The file's text, without a byte-order mark; refused once it passes `kLargestFile`, before the
/// rest is read.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(Format("The settings file {0} cannot be read", path));
    std::string text;
    std::array<char, 64 << 10> block;
    // When the last block is short, read fails, yet gcount still tells how many bytes arrived, and
    // they must be appended too.
    while (file.read(block.data(), block.size()) || file.gcount() > 0) {
        text.append(block.data(), file.gcount());
        // Tested after each block, so the text passes the limit by at most one block of 64 KiB.
        if (text.size() > Settings::kLargestFile) {
            throw std::invalid_argument(Format("The settings file {0} holds more than {1} bytes",
                                               path, Settings::kLargestFile));
        }
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in, the mark would become part of the first line's key, and Set would not know that
    // name.
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

}  // namespace

void Settings::Set(std::string_view name, std::string_view value) {
    const auto* member = std::ranges::find(kMembers, name, &Member::name);
    if (member == std::end(kMembers)) {
        throw std::invalid_argument("There is no setting " + Quoted(name));
    }
    try {
        std::visit([&](auto field) { Read(this->*field, value); }, member->field);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(Format("The setting \"{0}\": {1}", name, error.what()));
    }
}

void Settings::Load(const std::string& path) {
    if (!RoDurir::FileUtils::Exists(path)) return;
    // The pairs come from a map, so they are applied in key order, not file order. A line without
    // a value never gets here, so "packageKey =" keeps the default.
    for (const auto& [name, value] : ParseKeyValues(ReadText(path))) {
        if (!name.starts_with('#')) Set(name, value);
    }
    // The two make one secret, so only both together can be checked; the preferences are read
    // long after the start, where a fault would leave the game waiting.
    if (!CipherSecret::FitTheSettings(cipherKey, cipherIv)) {
        throw std::invalid_argument(Format("The settings \"cipherKey\" and \"cipherIv\": {0}",
                                           CipherSecret::kSettingsForm));
    }
}

std::vector<std::string_view> Settings::Names() {
    std::vector<std::string_view> names;
    for (const Member& member : kMembers) names.push_back(member.name);
    return names;
}

std::string Settings::BuiltPackageKey() {
    // A file that is not there leaves the line empty and raises no error.
    std::ifstream file(build_paths::BinaryDir() + "/package_key.pub");
    std::string line;
    std::getline(file, line);
    return text::Trim(line);
}
