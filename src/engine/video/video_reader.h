#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

/// Reads the pictures of a clip from its bytes: VP9 in a WebM file, turned into RGBA rows from
/// the top at the clip's own size. It reads the whole file through once as it opens, so that a
/// clip cut short or damaged in its container, or one that describes far more than pictures, is
/// refused before it shows anything; a picture that does not decode is refused when it is
/// reached. Every refusal throws `std::runtime_error` with
/// the clip's name, the place and the reason.
class VideoReader {
public:
    /// Larger clips are refused before anything of their size is allocated.
    static constexpr int kLargestSide = 4096;
    static constexpr int64_t kMostPixels = 1920 * 1088;
    static constexpr size_t kLargestFile = 64 << 20;
    /// What the container may describe besides its pictures, which the demuxer builds in full as
    /// it opens: its track entries, and the bytes of all its elements but the pictures' clusters.
    static constexpr int kMostTracks = 16;
    static constexpr size_t kMostDescribed = 1 << 20;
    /// The pictures that a clip may hold, counted from its blocks before the demuxer reads them:
    /// it reads each as the clip opens, so that millions of tiny ones took seconds. This is more
    /// than half an hour at 30 pictures a second.
    static constexpr int64_t kMostPictures = 1 << 16;

    /// Gives up, throwing, once `stop` is asked: reading a long clip through as it opens may take
    /// seconds, which a player that is stopped must not wait for.
    VideoReader(std::string bytes, std::string source, std::stop_token stop = {});
    ~VideoReader();
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;

    /// Keeps the decoder's libraries loaded while the result is held, for a caller that opens one
    /// clip after another. Otherwise they are loaded with the first reader and let go with the
    /// last. Throws where they do not load.
    static std::shared_ptr<const void> HoldLibraries();

    /// The file's bytes, for a clip of at most `kLargestFile`.
    static std::string ReadFile(const std::string& path);

    int Width() const;
    int Height() const;
    /// Where the last picture ends.
    double Seconds() const;

    /// Decodes the next picture into `rgba` (`Width` × `Height` × 4 bytes) and gives its time from
    /// the clip's start. False once the clip has ended.
    bool Next(std::vector<uint8_t>& rgba, double& seconds);
    /// Back to the first picture.
    void Rewind();

private:
    struct State;
    std::unique_ptr<State> state;
};
