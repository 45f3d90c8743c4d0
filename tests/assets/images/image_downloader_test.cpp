/*
 * Runs the image cache end to end against a local HTTP host that serves a temporary folder. The
 * fixture writes the pictures and starts the download service; a test then asks the downloader of
 * one kind of picture for an address and runs frames until the callback answers. Two measures
 * recur: the width of the answered picture tells which file it came from, and the number of
 * requests the host has seen tells whether the answer needed the network.
 */
#include "assets/images/image_downloader.h"

#include <filesystem>

#include "assets/images/download_service.h"
#include "core/framework/download_cache_info.h"
#include "core/framework/frame_application.h"
#include "core/storage/file_utils.h"
#include "engine/device/preferences.h"
#include "engine/render/image_files.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "server/http/http_host.h"
#include "support/client/core_test.h"
#include "support/gif_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace RoDurir;

/// A picture of `width` by 1, red.
std::string Png(int width) {
    std::vector<uint8_t> pixels;
    for (int x = 0; x < width; ++x) pixels.insert(pixels.end(), {255, 0, 0, 255});
    return image_files::EncodePng(Texture(width, 1, PixelFormat::Rgba, pixels));
}

/// A GIF of 3 by 2 in one blue frame.
std::string Gif() {
    return GifBytes(3, 2, {0, 0, 255}, {0, 0, 255}, {{.width = 3, .height = 2, .colour = 0}});
}

class ImageCache : public CoreTest {
protected:
    // The widths 4, 6 and 3 differ, so a width alone tells which of these files an answer came
    // from.
    ImageCache() {
        FileUtils::WriteAll(site.Path() + "/head.png", Png(4));
        FileUtils::WriteAll(site.Path() + "/wide.png", Png(6));
        FileUtils::WriteAll(site.Path() + "/anim.gif", Gif());
        StartService();
    }

    // Also called after Restart(), when the service has to be made again. The frames run here come
    // before a test first asks for the service.
    void StartService() {
        SceneObject::Create("services")->AddComponent<DownloadService>();
        RunFrames();
    }

    Ref<ImageDownloader> Heads() {
        return Services::GetService<DownloadService>()->GetDownloader(
            &DownloadCacheInfo::STRANGER_HEAD());
    }

    /// Loads and waits for the first answer; the picture's width, or 0 for none.
    int LoadWidth(const std::string& url, bool isAgainLoad = false) {
        // Stays empty until the callback runs. That keeps an answer without a picture (0) apart
        // from no answer in time (-1), so a refused or failed load can be checked with 0.
        std::optional<int> width;
        Heads()->LoadFromCacheOrDownload(
            url, true, ImageDownloader::Callback::Unowned([&](const auto&, const auto& picture) {
                width = picture ? picture->Width() : 0;
            }),
            isAgainLoad);
        EXPECT_TRUE(RunPacedUntil([&] { return width.has_value(); })) << url;
        return width.value_or(-1);
    }

    // The host belongs to the fixture, so this count runs on through Restart() and can be compared
    // before and after it.
    size_t Gets() const { return host.Requests().size(); }

    // Has to stay above the host: members are built in the order they are declared, and the host
    // takes this folder's path.
    TempFolder site;
    server::HttpHost host{site.Path()};
};

TEST_F(ImageCache, APictureComesFromTheHostThenFromMemoryThenFromDiskAfterARestart) {
    const std::string url = host.Url("/head.png");
    EXPECT_EQ(LoadWidth(url), 4);
    EXPECT_EQ(Gets(), 1U);
    const std::string file = Heads()->GetLocalPath(url);
    EXPECT_EQ(FileUtils::ReadAll(file), Png(4));
    // The file's name is 32 upper-case hexadecimal digits with no extension, so nothing of the
    // address shows in it.
    EXPECT_EQ(fs::path(file).filename().string().find_first_not_of("0123456789ABCDEF"),
              std::string::npos);
    EXPECT_EQ(fs::path(file).filename().string().size(), 32U);

    EXPECT_EQ(LoadWidth(url), 4);  // from memory
    EXPECT_EQ(Gets(), 1U);

    // The restart drops the pictures in memory. As the host still counts one request afterwards,
    // the third answer can have come only from the file on disk.
    Restart();
    StartService();
    EXPECT_EQ(Heads()->GetLocalPath(url), file);  // the moved folder's name was kept
    EXPECT_EQ(LoadWidth(url), 4);
    EXPECT_EQ(Gets(), 1U);
}

TEST_F(ImageCache, AFreshKindsFolderMovesToADatedNameThatIsKept) {
    const std::string folder = Heads()->CachePath();
    // CachePath() ends with a separator, so parent_path() takes off just that and filename() then
    // gives the folder itself.
    const std::string name = fs::path(folder).parent_path().filename().string();
    ASSERT_EQ(name.size(), std::string("head").size() + 8) << name;
    EXPECT_TRUE(name.starts_with("head"));
    // The name is written back to the kind for this run and to the preferences for the next one,
    // and the two have to agree or a restart would look in another folder.
    EXPECT_EQ(DownloadCacheInfo::STRANGER_HEAD().cachePath, name);
    EXPECT_EQ(Preferences::Instance().GetString("StrangerHead"), name);
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(ImageCache, TwoCallersOfOneAddressShareOneDownloadAndOnePicture) {
    const std::string url = host.Url("/head.png");
    std::vector<Ptr<Texture>> answers;
    const auto note = ImageDownloader::Callback::Unowned(
        [&](const auto&, const Ptr<Texture>& picture) { answers.push_back(picture); });
    // No frame runs between the two calls, so the second arrives while the first is still pending
    // and joins it.
    Heads()->LoadFromCacheOrDownload(url, true, note, false);
    Heads()->LoadFromCacheOrDownload(url, true, note, false);
    ASSERT_TRUE(RunPacedUntil([&] { return answers.size() == 2; }));
    // Compares the pointers, not the pixels: the picture was made once and both callers hold the
    // same one.
    EXPECT_EQ(answers[0].Get(), answers[1].Get());
    EXPECT_EQ(Gets(), 1U);
}

TEST_F(ImageCache, LoadingAgainAnswersFromMemoryAndFetchesAnew) {
    const std::string url = host.Url("/head.png");
    EXPECT_EQ(LoadWidth(url), 4);
    // Changes the picture behind the same address. From here on a width of 4 means the copy in
    // memory and 6 a new download.
    fs::copy_file(site.Path() + "/wide.png", site.Path() + "/head.png",
                  fs::copy_options::overwrite_existing);
    std::vector<int> widths;
    Heads()->LoadFromCacheOrDownload(
        url, true, ImageDownloader::Callback::Unowned([&](const auto&, const auto& picture) {
            widths.push_back(picture->Width());
        }),
        true);
    ASSERT_TRUE(RunPacedUntil([&] { return widths.size() == 2; }));
    // One call with the last argument true is answered twice: at once from memory, then with what
    // the host serves now. The file on disk is replaced too.
    EXPECT_EQ(widths, (std::vector{4, 6}));
    EXPECT_EQ(FileUtils::ReadAll(Heads()->GetLocalPath(url)), Png(6));
    EXPECT_EQ(Gets(), 2U);
}

TEST_F(ImageCache, AGifIsAnsweredWithItsFirstFrameAndKeptAsAPng) {
    const std::string url = host.Url("/anim.gif");
    EXPECT_EQ(LoadWidth(url), 3);
    const auto kept =
        image_files::Decode(FileUtils::ReadAll(Heads()->GetLocalPath(url)), "the cached file");
    ASSERT_TRUE(kept);
    // The kept file begins with the PNG signature although the address ends in .gif.
    EXPECT_TRUE(FileUtils::ReadAll(Heads()->GetLocalPath(url)).starts_with("\x89PNG"));
    // (2, 1) is the last pixel of the 3 by 2 frame, so the whole frame has to be there. Its blue
    // of 255 reads as 1 in a Color.
    EXPECT_EQ(kept->Pixel(2, 1), (Color{0, 0, 1, 1}));
}

TEST_F(ImageCache, OfAGifOnlyTheFirstFrameIsDecodedWhateverTheFramesThatFollowWouldTake) {
    // 600 frames of a canvas of 4 MiB would take 2.4 GB together, past what a count in an int
    // holds.
    std::vector<GifImage> frames(600, {.width = 1, .height = 1, .colour = 1, .hundredths = 1});
    // Each frame covers 1 by 1 of the canvas, so the file stays small however large it would be
    // decoded. The answered width is that of the canvas, 1024, not that of the frame.
    FileUtils::WriteAll(site.Path() + "/many.gif",
                        GifBytes(1024, 1024, {255, 0, 0}, {0, 0, 255}, frames));
    EXPECT_EQ(LoadWidth(host.Url("/many.gif")), 1024);
}

TEST_F(ImageCache, AFailedDownloadAnswersWithNoPictureAndKeepsNothing) {
    const std::string url = host.Url("/missing.png");
    // 0 and not -1: a failure still calls the callback, with no picture.
    EXPECT_EQ(LoadWidth(url), 0);
    EXPECT_FALSE(Heads()->CheckInCache(url));
    EXPECT_FALSE(Heads()->IsPending(url));
}

TEST_F(ImageCache, AWithdrawnCallerIsNotCalledButThePictureIsStillKept) {
    const std::string url = host.Url("/head.png");
    bool called = false;
    // Held in a variable because UnLoad() is given the same callback that was registered.
    const auto callback =
        ImageDownloader::Callback::Unowned([&](const auto&, const auto&) { called = true; });
    Heads()->LoadFromCacheOrDownload(url, false, callback, false);
    Heads()->UnLoad(url, callback);
    // The withdrawn callback cannot signal the end, so the wait watches the pending state instead.
    ASSERT_TRUE(RunPacedUntil([&] { return !Heads()->IsPending(url); }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(Heads()->CheckInCache(url));
}

TEST_F(ImageCache, AnAddressOrAFolderNameThatWouldReachOutsideTheCacheIsRefused) {
    for (const std::string url : {"file:///etc/hostname", "ftp://host/head.png"}) {
        // A refused address is answered like a failed one, so a caller does not wait for ever.
        EXPECT_EQ(LoadWidth(url), 0);
        ExpectLoggedError("ImageLoader refused url=" + url);
    }
    // A step upwards, a separator inside the name and the bare parent folder: each gives no
    // downloader at all.
    for (const char* folder : {"../outside", "a/b", ".."}) {
        DownloadCacheInfo kind(5, folder, "someKey", "some");
        EXPECT_FALSE(Services::GetService<DownloadService>()->GetDownloader(&kind));
        ExpectLoggedError(std::string("refused the cache folder \"") + folder + "\"");
    }
    EXPECT_FALSE(fs::exists(FrameApplication::StoragePath() + "../outside"));
}

TEST_F(ImageCache, TrimmingKeepsTheNewestFiles) {
    // The limit is 3 files. Of the five below, aged 0 to 4 hours, those aged 0, 1 and 2 stay and
    // the other two go.
    DownloadCacheInfo kind(3, "trimmed", "trimmedKey", "trimmed");
    const Ref<ImageDownloader> downloader =
        Services::GetService<DownloadService>()->GetDownloader(&kind);
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 5; ++i) {
        const std::string file = downloader->CachePath() + std::to_string(i);
        FileUtils::WriteAll(file, "x");
        // The times run against the order of writing: file 0 is written first but is the newest.
        // Trimming by name or by order of creation would keep the wrong ones.
        fs::last_write_time(file, now - std::chrono::hours(i));
    }
    Services::GetService<DownloadService>()->CheckCachedImages();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fs::exists(downloader->CachePath() + std::to_string(i)), i < 3) << i;
}

}  // namespace
