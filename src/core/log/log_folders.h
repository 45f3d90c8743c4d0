#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

/// Searches over the day folders under a log root. "Newest" goes by creation time, not by name.
namespace RoDurir::log_folders {

/// Deletes a day folder with all it holds, and says what went wrong, if anything.
using RemoveDay = std::function<std::error_code(const std::string& day)>;
std::error_code RemoveDayFolder(const std::string& day);

/// Deletes all but the three newest day folders. Silent, even about failures: a day that an
/// input or output error keeps is passed over, and any other failure ends the clearing.
void SearchAndDeleteOutDateLogFile(const std::string& root,
                                   const RemoveDay& remove = RemoveDayFolder);

/// Up to 100 day folders, newest first. Throws when the root is missing.
std::vector<std::string> GetNewestLogFolders(const std::string& root);
/// The `dayCount` newest day folders; none when the root cannot be read.
std::vector<std::string> SearchNewestDateLogFile(const std::string& root, int dayCount);
/// The session files of the `dayCount` newest days, newest first: at most `fileLimit` + 2.
std::vector<std::string> SearchNewestLogFilePath(const std::string& root, int dayCount,
                                                 int fileLimit = 300);

/// Zips the `count` newest session files of the `day` newest days, under their bare names.
void LogFilesToZipStream(const std::string& root, int day, int count, std::ostream& stream);

}  // namespace RoDurir::log_folders
