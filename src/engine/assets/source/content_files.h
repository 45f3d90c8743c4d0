#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The files of the content roots, laid over each other. They go by their paths below the root, in
/// lower case, so nothing outside the roots can ever be named.
class ContentFiles {
public:
    struct File {
        std::string path;
        std::filesystem::path onDisk;
        std::string shownAs;  // in messages
    };

    /// Hides the files of earlier roots that have the same path. A missing root adds nothing; one
    /// added again is read anew, and goes above the others.
    void AddRoot(const std::filesystem::path& root);
    /// Its files go, and those that it hid show again.
    void RemoveRoot(const std::filesystem::path& root);

    const File* Find(std::string_view path) const;
    /// In `folder` itself.
    std::vector<const File*> In(std::string_view folder) const;
    /// Whether any file lies in `folder` or its sub-folders.
    bool HasFolder(std::string_view folder) const;
    /// In `folder` and its sub-folders.
    std::vector<const File*> Under(std::string_view folder) const;

private:
    void Read(const std::filesystem::path& root);

    std::vector<std::filesystem::path> roots;  // the last hides the others
    std::map<std::string, File, std::less<>> files;
};
