#include "server/features/updates.h"

#include <fmt/format.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "net/protocol/update.h"
#include "server/handlers.h"
#include "server/http/http_host.h"
#include "server/options.h"

namespace server {
namespace {

using namespace GameClient;
namespace fs = std::filesystem;

constexpr char kIndexFile[] = "update.ini";
constexpr char kConfigFile[] = "ResUpdate.cfg";
constexpr char kHostToken[] = "{url}";
constexpr int kMaxIndexBytes = 64 * 1024;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::map<std::string, std::string> ReadIndex(const Options& options) {
    std::map<std::string, std::string> index;
    if (options.updatesDir.empty()) return index;
    const fs::path path = options.updatesDir / kIndexFile;
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kMaxIndexBytes) {
        return index;
    }
    for (const std::string& line : text::Split(ReadFile(path), '\n')) {
        const std::string trimmed = text::Trim(line);
        const size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed.starts_with('#') || equals == std::string::npos) continue;
        index[text::Trim(trimmed.substr(0, equals))] = text::Trim(trimmed.substr(equals + 1));
    }
    return index;
}

std::string Value(const std::map<std::string, std::string>& index, const std::string& name) {
    const auto found = index.find(name);
    return found == index.end() ? "" : found->second;
}

std::string CrcText(std::string_view bytes) {
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return fmt::format("{:08X}", crc);
}

/// The a.b.c of a version as one number, as the client counts it.
int64_t VersionNumber(std::string_view version) {
    const auto parts = text::Split(version, '.');
    int64_t number = 0;
    for (size_t i = 0; i < 3; ++i) {
        const int part = i < parts.size() ? parse::TryInt(parts[i]).value_or(0) : 0;
        number = number * 100000 + part;
    }
    return number;
}

/// A file of the folder, by the name that the index gives it; none that lies outside.
std::optional<std::string> UpdateFile(const Options& options, const std::string& name) {
    if (name.empty()) return std::nullopt;
    const fs::path root = fs::weakly_canonical(options.updatesDir);
    const fs::path path = fs::weakly_canonical(root / name);
    const fs::path relative = path.lexically_relative(root);
    std::error_code error;
    if (relative.empty() || *relative.begin() == ".." || !fs::is_regular_file(path, error)) {
        logging::Warning("The update file {} is not in {}", name, root.string());
        return std::nullopt;
    }
    return ReadFile(path);
}

std::string ConfigText(const Options& options) {
    const auto text = UpdateFile(options, Value(ReadIndex(options), "resourceConfig"));
    if (!text) return "";
    std::string host = options.updatesUrl;
    if (host.ends_with('/')) host.pop_back();
    return text::Replace(*text, kHostToken, host);
}

TPkgVerConfigRsp PackageVersion(Call& call, const TPkgVerConfigReq& request) {
    const auto index = ReadIndex(call.ServerOptions());
    const std::string newest = Value(index, "packageVersion");
    const std::string file = Value(index, "packageFile");
    const auto package = UpdateFile(call.ServerOptions(), file);
    if (newest.empty() || !package || VersionNumber(newest) <= VersionNumber(request.sCltVersion)) {
        return {.iUpdateFlag = E_CLIENT_VERSION_UPDATE_TYPE_NO, .sNewestCltVersion = newest};
    }
    const bool force = parse::TryBool(Value(index, "packageForce")).value_or(false);
    return {.iUpdateFlag =
                force ? E_CLIENT_VERSION_UPDATE_TYPE_FORCE : E_CLIENT_VERSION_UPDATE_TYPE_OPTION,
            .iClientPkgSize = static_cast<int>(package->size()),
            .sUpdateURL = call.ServerOptions().updatesUrl + file,
            .sClientPkgCRC = CrcText(*package),
            .sPkgUpdateInfo = Value(index, "packageNotes"),
            .sNewestCltVersion = newest};
}

TBFileUpdateRsp Tables(Call& call, const TBFileUpdateReq&) {
    const auto index = ReadIndex(call.ServerOptions());
    const std::string file = Value(index, "tablesFile");
    const auto archive = UpdateFile(call.ServerOptions(), file);
    if (!archive) return {};
    return {.reptResFileData = {{.sCRC = Value(index, "tablesCrc"),
                                 .iFileSize = static_cast<int>(archive->size()),
                                 .bZip = true,
                                 .sUrl = call.ServerOptions().updatesUrl + file,
                                 .iResType = E_RES_TYPE_DATA,
                                 .sZipCRC = CrcText(*archive)}}};
}

TBFileUpdateRsp Resources(Call& call, const TBFileUpdateReq& request) {
    const std::string text = ConfigText(call.ServerOptions());
    if (text.empty()) return {.iResult = E_RES_DOWNLOAD_RET_HASH_SAME};
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    for (const TBFileData& held : request.reptFileData) {
        if (held.sFileName == kConfigFile && held.sCRC == fmt::format("{:x}", crc)) {
            return {.iResult = E_RES_DOWNLOAD_RET_HASH_SAME};
        }
    }
    return {.reptResFileData = {{.sFileName = kConfigFile,
                                 .sCRC = CrcText(text),
                                 .iFileSize = static_cast<int>(text.size()),
                                 .sUrl = call.ServerOptions().updatesUrl + kConfigFile,
                                 .iResType = E_DES_TYPE_DESC}}};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_PKG_VER_UPDATE, PackageVersion, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_RES_DOWNLOAD2, Tables, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_RES_DOWNLOAD, Resources, Access::Anyone),
};

}  // namespace

std::string UpdatesPath(const Options& options) {
    const fs::path root = fs::weakly_canonical(fs::absolute(options.httpRoot));
    const fs::path updates = fs::weakly_canonical(fs::absolute(options.updatesDir));
    const fs::path relative = updates.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
        throw std::invalid_argument("The updates folder " + updates.string() +
                                    " is not in the HTTP host's folder " + root.string());
    }
    return relative == "." ? "" : relative.generic_string() + "/";
}

void ServeUpdateFiles(HttpHost& host, const Options& options) {
    host.Get("/" + UpdatesPath(options) + kConfigFile, [options](const HttpHost::Request&) {
        return HttpHost::Reply{.contentType = "application/octet-stream",
                               .body = ConfigText(options)};
    });
}

}  // namespace server
