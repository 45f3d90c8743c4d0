#include <filesystem>
#include <fstream>
#include <set>
#include <stop_token>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"
#include "engine/video/video_reader.h"
#include "support/clip_bytes.h"
#include "support/engine_test.h"

namespace {

using testing::HasSubstr;

std::vector<std::vector<uint8_t>> ReadAll(VideoReader& reader,
                                          std::vector<double>* times = nullptr) {
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint8_t> rgba;
    for (double at = 0; reader.Next(rgba, at);) {
        pictures.push_back(rgba);
        if (times) times->push_back(at);
    }
    return pictures;
}

/// The reason that reading the whole clip is refused with.
std::string Refusal(std::string bytes) {
    try {
        VideoReader reader(std::move(bytes), "clip");
        ReadAll(reader);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "read to its end";
}

TEST(VideoReader, GivesEachPictureAtItsTimeAndStartsAgainWhenRewound) {
    VideoReader reader(ClipBytes(32, 24, 10), "clip");
    EXPECT_EQ(reader.Width(), 32);
    EXPECT_EQ(reader.Height(), 24);
    EXPECT_NEAR(reader.Seconds(), 1.0, 1e-6);
    std::vector<double> times;
    const auto pictures = ReadAll(reader, &times);
    ASSERT_EQ(pictures.size(), 10u);
    for (size_t index = 0; index < times.size(); ++index) {
        EXPECT_NEAR(times[index], index * 0.1, 1e-6);
        EXPECT_EQ(pictures[index].size(), 32u * 24 * 4);
        if (index > 0) {
            EXPECT_NE(pictures[index], pictures[index - 1]) << index;
        }
    }
    reader.Rewind();
    EXPECT_EQ(ReadAll(reader), pictures);
}

TEST(VideoReader, RefusesBrokenClipsWithTheirReason) {
    const std::string clip = ClipBytes(32, 24, 10);
    std::string corrupt = clip;
    for (size_t at = clip.size() / 3; at < clip.size() * 2 / 3; ++at) corrupt[at] = '\xA5';
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } kCases[] = {
        {"empty", "", "the clip is empty"},
        {"not a clip", "\x89PNG\r\n\x1a\n and more", "not a WebM file"},
        {"cut at three quarters", clip.substr(0, clip.size() * 3 / 4), "s that it declares"},
        {"short of its last bytes", clip.substr(0, clip.size() - 100), "s that it declares"},
        {"cut in its header", clip.substr(0, 40), "not a WebM file"},
        {"overwritten", corrupt, "clip: "},
        {"absurd", ClipWithHeader(60000, 60000, PictureBytes(32, 24)),
         "pictures of 60000 × 60000 are refused"},
        {"too wide", ClipWithHeader(4097, 2, PictureBytes(32, 24)), "4097 × 2"},
        {"no pictures", ClipWithHeader(32, 24, ""), "clip: "},
        {"a picture larger than its header", ClipWithHeader(32, 24, PictureBytes(2048, 1200)),
         "a picture does not decode"},
    };
    for (const auto& [name, bytes, reason] : kCases)
        EXPECT_THAT(Refusal(bytes), HasSubstr(reason)) << name;
}

std::string Repeated(std::string_view unit, size_t times) {
    std::string bytes;
    bytes.reserve(unit.size() * times);
    for (; times > 0; --times) bytes.append(unit);
    return bytes;
}

/// A clip of one picture of 32 × 24, whose tracks hold `tracks` after its own and whose segment
/// holds `elements` after them.
std::string ClipOfOne(std::string_view tracks, std::string_view elements = {}) {
    static const std::string picture = PictureBytes(32, 24);
    return ClipWithHeader(32, 24, picture, tracks, elements);
}

std::string ClipOfEmptyTracks(size_t emptyTracks) {
    return ClipOfOne(Repeated({"\xAE\x80", 2}, emptyTracks));
}

// The demuxer builds all that a clip describes as it opens, some 1.6 KB for an empty track's two
// bytes and some 20 bytes for each of an empty tag's three: a clip of a million empty tracks took
// 1.6 GB and 1.4 s to open, and one of 60 MB of empty tags 1.2 GB. What the elements describe is
// measured first.
TEST(VideoReader, RefusesAClipThatDescribesFarMoreThanPicturesBeforeTheDemuxerBuildsIt) {
    VideoReader most(ClipOfEmptyTracks(VideoReader::kMostTracks - 1), "clip");
    EXPECT_EQ(ReadAll(most).size(), 1u);
    const std::string tags = "\x12\x54\xC3\x67";
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } kCases[] = {
        {"a million empty tracks", ClipOfEmptyTracks(1 << 20), "more than 16 tracks"},
        {"one track too many", ClipOfEmptyTracks(VideoReader::kMostTracks), "more than 16 tracks"},
        {"a megabyte of empty tags",
         ClipOfOne({}, ClipElement(tags, Repeated("\x73\x73\x80", 400'000))),
         "its description takes more than 1048576 bytes"},
        {"tags of no length", ClipOfOne({}, tags + "\xFF"), "does not say its length"},
    };
    for (const auto& [name, bytes, reason] : kCases)
        EXPECT_THAT(Refusal(bytes), HasSubstr(reason)) << name;
}

// The reader takes every block in turn as the clip opens, and the demuxer indexes each: a clip
// of 9 million tiny blocks took 5.7 s and 266 MB to open, and 15 million pictures laced 256 to a
// block 25 s. The pictures are counted from the blocks first.
TEST(VideoReader, RefusesAClipOfMorePicturesThanItMayHoldBeforeTheDemuxerReadsThem) {
    const std::string cluster = "\x1F\x43\xB6\x75";
    const std::string tiny("\xA3\x84\x81\x00\x00\x80", 6);
    // 256 pictures of one byte, laced to a size each.
    const std::string laced =
        std::string("\xA3\x41\x05\x81\x00\x00\x84\xFF", 8) + std::string(256, '\0');
    const std::string inGroup = "\xA0\x86" + std::string("\xA1\x84\x81\x00\x00\x00", 6);
    const size_t most = VideoReader::kMostPictures;
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } kCases[] = {
        {"one tiny block too many", ClipOfOne({}, ClipElement(cluster, Repeated(tiny, most))),
         "more than 65536 pictures"},
        {"laced", ClipOfOne({}, ClipElement(cluster, Repeated(laced, most / 256))),
         "more than 65536 pictures"},
        {"in groups", ClipOfOne({}, ClipElement(cluster, Repeated(inGroup, most))),
         "more than 65536 pictures"},
        {"a block of no length", ClipOfOne({}, ClipElement(cluster, "\xA3\xFF")),
         "does not say its length"},
    };
    for (const auto& [name, bytes, reason] : kCases)
        EXPECT_THAT(Refusal(bytes), HasSubstr(reason)) << name;
}

// A clip of many small pictures is read through for seconds as it opens, and a player that stops
// waits for its thread: a reader asked to stop gives up at its next read.
TEST(VideoReader, GivesUpOnceAskedToStop) {
    std::stop_source stop;
    stop.request_stop();
    try {
        VideoReader reader(ClipBytes(), "clip", stop.get_token());
        ADD_FAILURE() << "a stopped reader opened its clip";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("clip: "), std::string::npos) << error.what();
    }
}

TEST(VideoReader, RefusesAMissingOrOversizedFileBeforeReadingIt) {
    EXPECT_THROW(VideoReader::ReadFile("/nonexistent/clip.webm"), std::runtime_error);
    const TempFolder folder;
    const std::string path = folder.Path() + "/large.webm";
    std::ofstream(path).put(0);
    std::filesystem::resize_file(path, VideoReader::kLargestFile + 1);
    EXPECT_THAT([&] { VideoReader::ReadFile(path); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("more than")));
}

class VideoPlayerTest : public EngineTest {
protected:
    /// Plays "video/<name>", which holds `bytes` where they are given.
    Ref<VideoPlayer> Player(std::string_view name, std::optional<std::string_view> bytes) {
        if (bytes) {
            const std::string root = fmt::format("{}/{}", clips.Path(), name);
            PutClip(root, name, *bytes);
            assets::AddRoot(root);
        }
        const Ref<SceneObject> object = SceneObject::Create("Video");
        object->SetActive(false);
        const Ref<VideoPlayer> player = object->AddComponent<VideoPlayer>();
        player->clip = fmt::format("video/{}", name);
        player->loopPointReached += Delegate<>::Unowned([this] { ++loops; });
        object->SetActive(true);
        return player;
    }

    const TempFolder clips;
    int loops = 0;
};

TEST_F(VideoPlayerTest, ShowsThePicturesInTurnAndCallsTheLoopPointOnceALoop) {
    const Ref<VideoPlayer> player = Player("pattern", ClipBytes(32, 24, 10));
    EXPECT_FALSE(player->CurrentTexture());
    ASSERT_TRUE(RunPacedUntil([&] { return player->CurrentTexture() != nullptr; }));
    const Ptr<Texture> texture = player->CurrentTexture();
    EXPECT_EQ(texture->Width(), 32);
    std::set<std::vector<uint8_t>> seen;
    int frames = 0;
    ASSERT_TRUE(RunPacedUntil([&] {
        seen.emplace(texture->Pixels().begin(), texture->Pixels().end());
        return frames++ == 75;
    }));
    EXPECT_GE(seen.size(), 5u);
    EXPECT_EQ(player->CurrentTexture(), texture);  // the one texture, written again
    // The clip is 1 s long and 75 frames are 2.5 s.
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, ABrokenClipLogsOneLineAndShowsNothing) {
    const std::string clip = ClipBytes(32, 24, 10);
    const struct {
        const char* name;
        std::string bytes;
    } kCases[] = {{"empty", ""},
                  {"cut", clip.substr(0, clip.size() / 2)},
                  {"absurd", ClipWithHeader(60000, 60000, PictureBytes(32, 24))},
                  {"tracks", ClipOfEmptyTracks(1 << 20)}};
    std::vector<std::string> lines;
    const logging::Listener listener([&](logging::Level level, std::string_view line) {
        if (level != logging::Level::Info) lines.emplace_back(line);
    });
    for (const auto& [name, bytes] : kCases) {
        lines.clear();
        const Ref<VideoPlayer> player = Player(name, bytes);
        ASSERT_TRUE(RunPacedUntil([&] { return !player->IsPlaying(); })) << name;
        RunFrames(30);
        EXPECT_FALSE(player->CurrentTexture()) << name;
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_THAT(lines[0], HasSubstr(fmt::format("video/{}", name)));
    }
    lines.clear();
    const Ref<VideoPlayer> missing = Player("absent", std::nullopt);
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_EQ(lines, std::vector<std::string>{"video/absent: there is no such clip"});
    EXPECT_EQ(loops, 0);
}

TEST_F(VideoPlayerTest, StopsItsThreadWhenItsObjectIsSwitchedOffAndStartsAgainAfter) {
    const Ref<VideoPlayer> player = Player("pattern", ClipBytes(32, 24, 10));
    ASSERT_TRUE(RunPacedUntil([&] { return player->CurrentTexture() != nullptr; }));
    player->Node()->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->CurrentTexture());
    player->Node()->SetActive(true);
    EXPECT_TRUE(RunPacedUntil([&] { return player->CurrentTexture() != nullptr; }));
    player->Node()->Destroy();
    RunFrames();
}

}  // namespace
