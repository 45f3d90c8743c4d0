#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/boot.h"

enum class BuildMode { None, Dev, Test, Preview, Release };

/// What differs between builds and installations. main() fills it before the boot, from the
/// settings file and then from the options; after that any thread may read it.
struct Settings : Singleton<Settings> {
    /// Far more than all the settings together need, and the most that their file is read to.
    static constexpr size_t kLargestFile = 4 << 20;
    /// The longest text that a setting takes, in bytes: an address, a folder, a version or a key
    /// needs far less, and the game shows some of them on every frame.
    static constexpr size_t kLongestText = 512;

    /// Sets the member of that name from its text. Throws std::invalid_argument for an unknown
    /// name or an unfit value.
    void Set(std::string_view name, std::string_view value);
    /// Sets each "name = value" line of the file, if there is one. "#" begins a comment line.
    /// Throws std::invalid_argument as `Set` does, for a cipherKey and cipherIv that do not fit,
    /// and for a file of more than `kLargestFile` bytes, which is not read past that.
    void Load(const std::string& path);
    static std::vector<std::string_view> Names();
    /// The first line of `package_key.pub` in the build folder, where the build keeps the public
    /// half of the key that signs its packages; empty without one.
    static std::string BuiltPackageKey();

    BuildMode mode = BuildMode::Release;  // spelt none, dev, test, preview or release
    bool chinaVersion = false;
    bool govVersion = false;  // the edition for the authorities' review
    bool analytics = true;
    /// Through whom the build is published: 0 on its own, 1 the global store, 2 the mainland's.
    int channel = 0;
    bool verBT = false;       // the discounted edition
    bool verMorvith = false;  // the edition without adverts after the login
    std::string versionName = "1.0.1";

    /// The game server of every environment but the review's.
    std::string serverHost = "127.0.0.1";
    int serverPort = 6666;
    std::string verifyHost = "127.0.0.1";
    int verifyPort = 9000;
    /// Empty skips the update chain before login. Otherwise the folder of updates that the local
    /// server publishes over HTTP; with another server, that server's own updates.
    std::string updateServer;
    std::string uploadLogUrl = "http://127.0.0.1/html/upload_file.php?type=2";
    /// The hosts of the download mirrors, between commas, each of which takes a file's host and
    /// path after its own; a download that keeps failing tries them in turn. Empty, no mirror.
    std::string downloadMirrors;
    /// The public key, 64 hexadecimal digits, whose signature every downloaded resource or table
    /// package must carry. By default the key that this build made for the packages that it signs
    /// (`BuiltPackageKey`); a package of another key is refused, and so is every package while the
    /// setting is no key.
    std::string packageKey = BuiltPackageKey();
    /// Where the settings send a player for help: the support site of the mainland's edition,
    /// whose pages lie below it, and the game's page on a social network for the others.
    std::string supportSiteUrl = "http://127.0.0.1/support/";
    std::string socialPageUrl = "http://127.0.0.1/community";
    /// The publisher's host of the user agreement, whose page lies below it, and the short link
    /// to the agreement that the editions without the agreement panel open; without a short link
    /// the login window shows the game's own terms.
    std::string agreementSiteUrl = "http://127.0.0.1";
    std::string agreementShortLink;
    /// The password of every device account: six digits.
    std::string devicePassword = "123456";

    /// For the stored preferences: 32 letters and digits, and 24 characters of Base64. With
    /// neither, the installation makes its own.
    std::string cipherKey;
    std::string cipherIv;
};
