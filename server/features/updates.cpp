/*
 * Reads the index of the updates folder, checksums the files that it names into one offer, and
 * answers the client's questions about a newer package, config tables and resource configuration
 * from it. Read does the slow work and may run on another thread; the handlers take the finished
 * offer from the call and open no files. Stamps taken of the index and the named files tell later
 * whether the offer is stale. The resource configuration has the updates' address put in, so its
 * size and CRC are those of the resulting text, which the HTTP route builds in the same way.
 */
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

constexpr size_t kChunkBytes = 1024 * 1024;

std::string CrcText(uint32_t crc) {
    return fmt::format("{:08X}", crc);
}

// Takes the CRC of the pieces before as `crc`, so that a file can be summed in parts; 0 starts a
// new sum. An empty piece leaves the sum as it was.
uint32_t Crc(std::string_view bytes, uint32_t crc = 0) {
    return static_cast<uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A missing file, or one that is no regular file, gets no size and the default time, so two stamps
// of a file that stays missing are equal and do not make the offer stale.
UpdateOffer::Stamp StampOf(const fs::path& path) {
    std::error_code error;
    UpdateOffer::Stamp stamp{.path = path};
    if (!fs::is_regular_file(path, error)) return stamp;
    const uintmax_t size = fs::file_size(path, error);
    if (!error) stamp.size = size;
    stamp.written = fs::last_write_time(path, error);
    return stamp;
}

std::map<std::string, std::string> ReadIndex(const fs::path& path) {
    std::map<std::string, std::string> index;
    std::error_code error;
    // A failed file_size returns the largest value of its type, so an index whose size cannot be
    // read is passed over like one that is too big.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kMaxIndexBytes) {
        return index;
    }
    for (const std::string& line : text::Split(ReadFile(path), '\n')) {
        const std::string trimmed = text::Trim(line);
        const size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed.starts_with('#') || equals == std::string::npos) continue;
        // Splits at the first "=", so a value may hold more of them: "packageNotes = a=b" gives
        // "a=b". A name given twice keeps its last value.
        index[text::Trim(trimmed.substr(0, equals))] = text::Trim(trimmed.substr(equals + 1));
    }
    return index;
}

std::string Value(const std::map<std::string, std::string>& index, const std::string& name) {
    const auto found = index.find(name);
    return found == index.end() ? "" : found->second;
}

/// The a.b.c of a version as one number, as the client counts it.
int64_t VersionNumber(std::string_view version) {
    const auto parts = text::Split(version, '.');
    int64_t number = 0;
    for (size_t i = 0; i < 3; ++i) {
        // A missing or unreadable part counts as 0 and a fourth is ignored, so "1.2" equals
        // "1.2.0". "1.0.2" becomes 10000000002, which needs the 64 bits; the order holds while
        // each part is below 100000.
        const int part = i < parts.size() ? parse::TryInt(parts[i]).value_or(0) : 0;
        number = number * 100000 + part;
    }
    return number;
}

/// A file of the folder, by the name that the index gives it; none that lies outside.
std::optional<fs::path> UpdatePath(const Options& options, const std::string& name) {
    if (name.empty()) return std::nullopt;
    const fs::path root = fs::weakly_canonical(options.updatesDir);
    // Links and ".." are resolved before the comparison, so it judges where the file really lies.
    // An absolute name replaces the root in `root / name`, and is refused too when it leads
    // outside.
    const fs::path path = fs::weakly_canonical(root / name);
    const fs::path relative = path.lexically_relative(root);
    std::error_code error;
    if (relative.empty() || *relative.begin() == ".." || !fs::is_regular_file(path, error)) {
        logging::Warning("The update file {} is not in {}", name, root.string());
        return std::nullopt;
    }
    return path;
}

/// Its size and CRC, read a piece at a time, so that a large package costs no more memory than
/// a small one.
std::optional<OfferedFile> Checksum(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string chunk(kChunkBytes, '\0');
    uint64_t size = 0;
    uint32_t crc = 0;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto read = static_cast<size_t>(in.gcount());
        crc = Crc(std::string_view(chunk).substr(0, read), crc);
        size += read;
    }
    // The loop ends on the first short read. At the end of the file that sets eof; without it the
    // read failed, and a sum of half a file must not be offered. A file of exactly one chunk takes
    // a second read of 0 bytes, which changes nothing.
    if (!in.eof()) return std::nullopt;
    return OfferedFile{.size = size, .crc = CrcText(crc)};
}

/// The resource configuration at `path`, with the updates' address in it.
std::string ConfigText(const Options& options, const fs::path& path) {
    std::string host = options.updatesUrl;
    // The slash is dropped for texts that write "{url}/name". The replies append file names
    // straight to updatesUrl, so there it has to end in one.
    if (host.ends_with('/')) host.pop_back();
    return text::Replace(ReadFile(path), kHostToken, host);
}

TPkgVerConfigRsp PackageVersion(Call& call, const TPkgVerConfigReq& request) {
    const UpdateOffer& offer = call.Updates();
    const std::string newest = offer.Value("packageVersion");
    const std::string file = offer.Value("packageFile");
    // Versions are compared as numbers, not text: a client at 1.0.10 is not offered 1.0.2. A
    // package that is named but could not be read is not offered either.
    if (newest.empty() || !offer.package ||
        VersionNumber(newest) <= VersionNumber(request.sCltVersion)) {
        return {.iUpdateFlag = E_CLIENT_VERSION_UPDATE_TYPE_NO, .sNewestCltVersion = newest};
    }
    const bool force = parse::TryBool(offer.Value("packageForce")).value_or(false);
    return {.iUpdateFlag =
                force ? E_CLIENT_VERSION_UPDATE_TYPE_FORCE : E_CLIENT_VERSION_UPDATE_TYPE_OPTION,
            .iClientPkgSize = static_cast<int>(offer.package->size),
            .sUpdateURL = call.ServerOptions().updatesUrl + file,
            .sClientPkgCRC = offer.package->crc,
            .sPkgUpdateInfo = offer.Value("packageNotes"),
            .sNewestCltVersion = newest};
}

TBFileUpdateRsp Tables(Call& call, const TBFileUpdateReq&) {
    const UpdateOffer& offer = call.Updates();
    if (!offer.tables) return {};
    return {
        .reptResFileData = {{.sCRC = offer.Value("tablesCrc"),
                             .iFileSize = static_cast<int>(offer.tables->size),
                             .bZip = true,
                             .sUrl = call.ServerOptions().updatesUrl + offer.Value("tablesFile"),
                             .iResType = E_RES_TYPE_DATA,
                             .sZipCRC = offer.tables->crc}}};
}

TBFileUpdateRsp Resources(Call& call, const TBFileUpdateReq& request) {
    const UpdateOffer& offer = call.Updates();
    if (offer.config.empty()) return {.iResult = E_RES_DOWNLOAD_RET_HASH_SAME};
    for (const TBFileData& held : request.reptFileData) {
        // The held CRC is compared in lower case without leading zeros, unlike the padded upper
        // case of the reply below: 0x00AB12CD matches "ab12cd".
        if (held.sFileName == kConfigFile && held.sCRC == fmt::format("{:x}", offer.configCrc)) {
            return {.iResult = E_RES_DOWNLOAD_RET_HASH_SAME};
        }
    }
    return {.reptResFileData = {{.sFileName = kConfigFile,
                                 .sCRC = CrcText(offer.configCrc),
                                 .iFileSize = static_cast<int>(offer.config.size()),
                                 .sUrl = call.ServerOptions().updatesUrl + kConfigFile,
                                 .iResType = E_DES_TYPE_DESC}}};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_PKG_VER_UPDATE, PackageVersion, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_RES_DOWNLOAD2, Tables, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_RES_DOWNLOAD, Resources, Access::Anyone),
};

}  // namespace

std::shared_ptr<const UpdateOffer> UpdateOffer::Read(const Options& options) {
    auto offer = std::make_shared<UpdateOffer>();
    // Without a folder there are no stamps, so this empty offer never goes stale.
    if (options.updatesDir.empty()) return offer;
    const fs::path indexPath = options.updatesDir / kIndexFile;
    offer->stamps.push_back(StampOf(indexPath));
    offer->index = ReadIndex(indexPath);
    // Stamped before it is read, so that a file written meanwhile is read again; and stamped when
    // missing too, so that it is read once it comes.
    const auto watched = [&](const char* key) {
        const std::string name = offer->Value(key);
        // The index must be read by now, since Value looks in it. The stamp is taken even of a
        // name that UpdatePath refuses or a file that Checksum fails on; such a file is tried
        // again once a stamp changes.
        if (!name.empty()) offer->stamps.push_back(StampOf(options.updatesDir / name));
        return UpdatePath(options, name);
    };
    if (const auto path = watched("packageFile")) offer->package = Checksum(*path);
    if (const auto path = watched("tablesFile")) offer->tables = Checksum(*path);
    if (const auto path = watched("resourceConfig")) {
        offer->config = ConfigText(options, *path);
        offer->configCrc = Crc(offer->config);
    }
    return offer;
}

bool UpdateOffer::IsStale() const {
    return std::ranges::any_of(stamps,
                               [](const Stamp& stamp) { return StampOf(stamp.path) != stamp; });
}

std::string UpdateOffer::Value(const std::string& name) const {
    return server::Value(index, name);
}

std::string UpdatesPath(const Options& options) {
    const fs::path root = fs::weakly_canonical(fs::absolute(options.httpRoot));
    const fs::path updates = fs::weakly_canonical(fs::absolute(options.updatesDir));
    const fs::path relative = updates.lexically_relative(root);
    // With "www" as the HTTP root, "www/updates" gives "updates/", and "www" itself gives the
    // empty path.
    if (relative.empty() || *relative.begin() == "..") {
        throw std::invalid_argument("The updates folder " + updates.string() +
                                    " is not in the HTTP host's folder " + root.string());
    }
    return relative == "." ? "" : relative.generic_string() + "/";
}

void ServeUpdateFiles(HttpHost& host, const Options& options) {
    // The route has the fixed name that Resources sends, whatever file the index names. It keeps
    // its own copy of the options and reads the index anew for each request; without a usable file
    // the body is empty.
    host.Get("/" + UpdatesPath(options) + kConfigFile, [options](const HttpHost::Request&) {
        const auto path = UpdatePath(
            options, Value(ReadIndex(options.updatesDir / kIndexFile), "resourceConfig"));
        return HttpHost::Reply{.contentType = "application/octet-stream",
                               .body = path ? ConfigText(options, *path) : ""};
    });
}

}  // namespace server
