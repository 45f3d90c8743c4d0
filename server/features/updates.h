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

namespace server {

class HttpHost;
struct Options;

/// Where the updates folder lies in the HTTP host's folder, with its slash; empty when it is that
/// folder. Throws std::invalid_argument for one outside it.
std::string UpdatesPath(const Options& options);
/// Serves the resource configuration with the updates' address in it.
void ServeUpdateFiles(HttpHost& host, const Options& options);

}  // namespace server
