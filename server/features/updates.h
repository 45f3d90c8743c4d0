#pragma once

/// The updates that the local server offers, from its updates folder (`Options::updatesDir`),
/// whose "update.ini" names them in lines of `name = value` ("#" begins a comment line), each
/// path relative to the folder:
///
///     packageVersion = 1.0.2                  the newest application package, and its file,
///     packageFile = package/brightmoor.zip    a zip archive of the game's files
///     packageForce = false                    whether an older client must take it
///     packageNotes = Faster rooms             the notes that the client shows
///     tablesFile = tables/all_table_data.zip  the config tables, "data.bytes" in a zip archive,
///     tablesCrc = 1A2B3C4D                    and the CRC-32 of that "data.bytes"
///     resourceConfig = ResUpdate.cfg          the resource packages, where "{url}" stands for
///                                             the updates folder's address
///
/// A name left out offers nothing of its kind. The replies name the files at the HTTP host.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

class HttpHost;
struct Options;

/// A file that an update names, as it was when the offer was read.
struct OfferedFile {
    uint64_t size = 0;
    std::string crc;  // CRC-32, eight upper-case hexadecimal digits
};

/// What the updates folder offers. Reading it reads and checksums whole packages, so it is done
/// once for each change of the index or of a file that it names, and away from the serving thread.
struct UpdateOffer {
    /// What the files were like when it was read: any change of one makes it stale.
    struct Stamp {
        std::filesystem::path path;
        std::optional<uint64_t> size;  // none for a missing file
        std::filesystem::file_time_type written;

        bool operator==(const Stamp&) const = default;
    };

    /// Works it out from the files; slow, and on any thread.
    static std::shared_ptr<const UpdateOffer> Read(const Options& options);
    /// Whether the files have changed since; quick, since it only looks at their dates and sizes.
    bool IsStale() const;
    /// A line of the index, or empty.
    std::string Value(const std::string& name) const;

    std::map<std::string, std::string> index;
    std::optional<OfferedFile> package;  // "packageFile"
    std::optional<OfferedFile> tables;   // "tablesFile"
    /// The resource configuration with the updates' address in it, and its CRC-32; empty without.
    std::string config;
    uint32_t configCrc = 0;
    std::vector<Stamp> stamps;
};

/// Thrown by a handler that needs an update offer that is still to be read: the request is served
/// again once it has been. It is no `std::exception`, so that no handler catches it.
struct OfferNeeded {};

/// Where the updates folder lies in the HTTP host's folder, with its slash; empty when it is that
/// folder. Throws std::invalid_argument for one outside it.
std::string UpdatesPath(const Options& options);
/// Serves the resource configuration with the updates' address in it.
void ServeUpdateFiles(HttpHost& host, const Options& options);

}  // namespace server
