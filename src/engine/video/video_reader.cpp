#include "engine/video/video_reader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// Every call that the reader makes into the decoder's libraries.
#define VIDEO_FUNCTIONS(X)           \
    X(av_dict_free)                  \
    X(av_dict_set)                   \
    X(av_find_best_stream)           \
    X(av_find_input_format)          \
    X(av_frame_alloc)                \
    X(av_frame_free)                 \
    X(av_frame_get_buffer)           \
    X(av_frame_unref)                \
    X(av_free)                       \
    X(av_freep)                      \
    X(av_log_set_level)              \
    X(av_malloc)                     \
    X(av_packet_alloc)               \
    X(av_packet_free)                \
    X(av_packet_unref)               \
    X(av_read_frame)                 \
    X(av_seek_frame)                 \
    X(av_strerror)                   \
    X(avcodec_alloc_context3)        \
    X(avcodec_find_decoder_by_name)  \
    X(avcodec_flush_buffers)         \
    X(avcodec_free_context)          \
    X(avcodec_open2)                 \
    X(avcodec_parameters_to_context) \
    X(avcodec_receive_frame)         \
    X(avcodec_send_packet)           \
    X(avformat_alloc_context)        \
    X(avformat_close_input)          \
    X(avformat_open_input)           \
    X(avio_alloc_context)            \
    X(avio_context_free)             \
    X(sws_freeContext)               \
    X(sws_getCachedContext)          \
    X(sws_scale)

/// The decoder's libraries, loaded with the first reader that opens and let go after the last.
/// They and the many that they bring in hold some 18 MB of the process, and the game plays its
/// one clip only on the login: linked into the program, they would stay for the whole run.
class Library {
public:
#define VIDEO_POINTER(name) decltype(&::name) name = nullptr;
    VIDEO_FUNCTIONS(VIDEO_POINTER)
#undef VIDEO_POINTER

    /// The libraries, loaded if no one holds them; throws with the loader's reason.
    static std::shared_ptr<const Library> Hold() {
        static std::mutex lock;
        static std::weak_ptr<const Library> held;
        const std::lock_guard hold(lock);
        std::shared_ptr<const Library> library = held.lock();
        if (!library) {
            library = std::make_shared<const Library>();
            held = library;
        }
        return library;
    }

    Library() {
        // The names that the headers were written for, so that the layouts that the reader uses
        // are those of the libraries loaded.
        constexpr const char* kNames[] = {
            "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
            "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
            "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
        };
        // Pixman, which the decoder's libraries bring in, allocates tables as it loads and never
        // frees them: loaded once and kept, so that each load does not lose them again.
        static void* const kept = dlopen("libpixman-1.so.0", RTLD_NOW | RTLD_NODELETE);
        static_cast<void>(kept);
        try {
            for (const char* name : kNames) {
                void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
                if (!handle) throw std::runtime_error(dlerror());
                handles.push_back(handle);
            }
#define VIDEO_FIND(name) Find(name, #name);
            VIDEO_FUNCTIONS(VIDEO_FIND)
#undef VIDEO_FIND
        } catch (...) {
            Close();
            throw;
        }
        // The reasons go into the one line that the caller logs, not onto standard error.
        av_log_set_level(AV_LOG_QUIET);
    }

    ~Library() {
        Close();
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

private:
    template <typename Function>
    void Find(Function& function, const char* name) {
        for (void* handle : handles) {
            if (void* found = dlsym(handle, name)) {
                function = reinterpret_cast<Function>(found);
                return;
            }
        }
        throw std::runtime_error(fmt::format("{} is not in them", name));
    }

    void Close() {
        for (; !handles.empty(); handles.pop_back()) dlclose(handles.back());
    }

    std::vector<void*> handles;
};

constexpr int kReadBlock = 16 << 10;
// The container's own length may round the last picture's end.
constexpr double kLengthSlack = 0.05;

/// The bytes in memory, read by the demuxer as if from a file.
struct Source {
    std::string bytes;
    int64_t at = 0;
    std::stop_token stop;

    static int Read(void* opaque, uint8_t* into, int size) {
        auto& source = *static_cast<Source*>(opaque);
        if (source.stop.stop_requested()) return AVERROR_EXIT;
        const int64_t left = static_cast<int64_t>(source.bytes.size()) - source.at;
        if (left <= 0) return AVERROR_EOF;
        const int64_t taken = std::min<int64_t>(left, size);
        std::copy_n(source.bytes.data() + source.at, taken, into);
        source.at += taken;
        return static_cast<int>(taken);
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto& source = *static_cast<Source*>(opaque);
        const auto size = static_cast<int64_t>(source.bytes.size());
        int64_t to = offset;
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE: return size;
            case SEEK_SET: break;
            case SEEK_CUR: to = source.at + offset; break;
            case SEEK_END: to = size + offset; break;
            default: return AVERROR(EINVAL);
        }
        if (to < 0 || to > size) return AVERROR(EINVAL);
        return source.at = to;
    }
};

/// One element of the container: an identifier and a length, each a number of one to eight bytes
/// whose first byte says how many follow.
struct Element {
    uint32_t id = 0;
    size_t start = 0;  // of its identifier
    size_t body = 0;   // of its content
    size_t end = 0;    // of its content, at most where the bytes that hold it end
    bool sized = true;
};

/// The length of a number of the container that begins with `first`, or 0 for none.
int NumberLength(uint8_t first, int most) {
    for (int length = 1; length <= most; ++length) {
        if (first & (0x80 >> (length - 1))) return length;
    }
    return 0;
}

/// The element at `at`, whose content ends by `limit`; none where its identifier or length is cut
/// or not a number.
std::optional<Element> ReadElement(std::string_view bytes, size_t at, size_t limit) {
    Element element{.start = at};
    const auto byte = [&](size_t index) { return static_cast<uint8_t>(bytes[index]); };
    const int idLength = at < limit ? NumberLength(byte(at), 4) : 0;
    if (idLength == 0 || limit - at < static_cast<size_t>(idLength)) return std::nullopt;
    for (int index = 0; index < idLength; ++index) element.id = element.id << 8 | byte(at++);
    const int sizeLength = at < limit ? NumberLength(byte(at), 8) : 0;
    if (sizeLength == 0 || limit - at < static_cast<size_t>(sizeLength)) return std::nullopt;
    // The marker bit goes; a length of all ones is one that the file does not say.
    uint64_t size = byte(at++) & (0xFF >> sizeLength);
    bool allOnes = size == (0xFFu >> sizeLength);
    for (int index = 1; index < sizeLength; ++index) {
        allOnes = allOnes && byte(at) == 0xFF;
        size = size << 8 | byte(at++);
    }
    element.body = at;
    element.sized = !allOnes;
    element.end = element.sized && size < limit - at ? at + size : limit;
    return element;
}

constexpr uint32_t kSegment = 0x18538067;
constexpr uint32_t kCluster = 0x1F43B675;
constexpr uint32_t kTracks = 0x1654AE6B;
constexpr uint32_t kTrackEntry = 0xAE;
constexpr uint32_t kFiller = 0xEC;
constexpr uint32_t kSimpleBlock = 0xA3;
constexpr uint32_t kBlockGroup = 0xA0;
constexpr uint32_t kBlock = 0xA1;

/// The pictures that a block holds: one, or as many as its lacing says it packs together.
int PicturesIn(std::string_view bytes, const Element& block) {
    // The track's number, a time of two bytes, the flags, and with lacing the count less one.
    const size_t track =
        block.body < block.end ? NumberLength(static_cast<uint8_t>(bytes[block.body]), 8) : 0;
    const size_t flags = block.body + track + 2;
    if (track == 0 || flags >= block.end) return 1;
    const bool laced = (static_cast<uint8_t>(bytes[flags]) & 0x06) != 0;
    return laced && flags + 1 < block.end ? static_cast<uint8_t>(bytes[flags + 1]) + 1 : 1;
}

/// Visits the elements in `parent`'s body in turn, up to one that cannot be read (which the demuxer
/// judges), until `visit` gives a refusal; an element that does not say its length is refused.
template <class Visit>
std::optional<std::string> EachChild(std::string_view file, const Element& parent, Visit&& visit) {
    for (size_t at = parent.body; at < parent.end;) {
        const std::optional<Element> child = ReadElement(file, at, parent.end);
        if (!child) break;
        if (!child->sized) return fmt::format("its element at byte {} does not say its length", at);
        if (auto refusal = visit(*child)) return refusal;
        at = child->end;
    }
    return std::nullopt;
}

/// Why the clip's description, or the number of its pictures, is refused, or nothing. The demuxer
/// builds the description (its tracks, tags, chapters, attachments and index) in full as it opens,
/// at some 1.6 KB for each track however small its entry and tens of bytes for each element of the
/// others, so that a few MB of tiny entries would take gigabytes: it is measured from the
/// container's own elements first, before the demuxer reads any of it.
std::optional<std::string> DescriptionRefusal(std::string_view file) {
    // The first level holds the header and then the segment, which holds all the rest.
    std::optional<Element> segment;
    for (size_t at = 0; !segment;) {
        const std::optional<Element> element = ReadElement(file, at, file.size());
        if (!element || !element->sized)
            return "not a WebM file (its first elements do not hold together)";
        if (element->id == kSegment) segment = element;
        at = element->end;
    }
    int tracks = 0;
    size_t described = 0;
    int64_t pictures = 0;
    // Each block of a cluster, and each picture laced in one, is a packet that the reader takes
    // in turn as it opens, and one more entry of the demuxer's index.
    const auto countPictures = [&](const Element& cluster) {
        return EachChild(file, cluster, [&](const Element& child) -> std::optional<std::string> {
            if (child.id == kBlockGroup) {
                auto refusal = EachChild(file, child, [&](const Element& inGroup) {
                    if (inGroup.id == kBlock) pictures += PicturesIn(file, inGroup);
                    return std::optional<std::string>();
                });
                if (refusal) return refusal;
            }
            if (child.id == kSimpleBlock) pictures += PicturesIn(file, child);
            if (pictures > VideoReader::kMostPictures)
                return fmt::format("it holds more than {} pictures", VideoReader::kMostPictures);
            return std::nullopt;
        });
    };
    const auto countTracks = [&](const Element& list) {
        return EachChild(file, list, [&](const Element& entry) -> std::optional<std::string> {
            if (entry.id == kTrackEntry && ++tracks > VideoReader::kMostTracks)
                return fmt::format("it describes more than {} tracks", VideoReader::kMostTracks);
            return std::nullopt;
        });
    };
    // A segment, or its last element, may reach past a file cut short, which the demuxer judges.
    return EachChild(file, *segment, [&](const Element& element) -> std::optional<std::string> {
        if (element.id == kTracks) {
            if (auto refusal = countTracks(element)) return refusal;
        }
        if (element.id == kCluster) return countPictures(element);
        if (element.id != kFiller) {
            described += element.end - element.start;
            if (described > VideoReader::kMostDescribed)
                return fmt::format("its description takes more than {} bytes",
                                   VideoReader::kMostDescribed);
        }
        return std::nullopt;
    });
}

}  // namespace

struct VideoReader::State {
    explicit State(std::shared_ptr<const Library> library) : av(std::move(library)) {}

    const std::shared_ptr<const Library> av;  // first, so that it goes last
    std::string name;
    Source source;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = av->av_packet_alloc();
    AVFrame* frame = av->av_frame_alloc();
    // The scaler writes past the end of its rows, so it writes into padded planes of its own.
    AVFrame* converted = av->av_frame_alloc();
    const AVStream* stream = nullptr;
    int width = 0;
    int height = 0;
    int64_t firstTime = 0;
    double seconds = 0;
    bool draining = false;

    ~State() {
        av->sws_freeContext(scaler);
        av->avcodec_free_context(&codec);
        av->avformat_close_input(&format);
        if (io) av->av_freep(&io->buffer);
        av->avio_context_free(&io);
        av->av_packet_free(&packet);
        av->av_frame_free(&frame);
        av->av_frame_free(&converted);
    }

    std::string Reason(int code) const {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av->av_strerror(code, text, sizeof text);
        return text;
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        throw std::runtime_error(fmt::format("{}: {}", name, reason));
    }

    [[noreturn]] void FailToRead(int code) const {
        if (code == AVERROR_EXIT) Fail("its reading was stopped");
        Fail(fmt::format("damaged near byte {} ({})", source.at, Reason(code)));
    }

    void Open() {
        if (source.bytes.empty()) Fail("the clip is empty");
        if (source.bytes.size() > kLargestFile)
            Fail(fmt::format("the clip has {} bytes, more than {}", source.bytes.size(),
                             kLargestFile));
        if (const auto refusal = DescriptionRefusal(source.bytes)) Fail(*refusal);
        if (!packet || !frame || !converted) throw std::bad_alloc();
        auto* buffer = static_cast<uint8_t*>(av->av_malloc(kReadBlock));
        io = av->avio_alloc_context(buffer, kReadBlock, 0, &source, &Source::Read, nullptr,
                                    &Source::Seek);
        if (!io) {
            av->av_free(buffer);
            throw std::bad_alloc();
        }
        format = av->avformat_alloc_context();
        if (!format) throw std::bad_alloc();
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Only the one container and the one coding that the game makes are read.
        AVDictionary* options = nullptr;
        av->av_dict_set(&options, "format_whitelist", "matroska,webm", 0);
        av->av_dict_set(&options, "codec_whitelist", "vp9", 0);
        const int opened =
            av->avformat_open_input(&format, nullptr, av->av_find_input_format("webm"), &options);
        av->av_dict_free(&options);
        if (opened < 0) {
            format = nullptr;  // freed by the failure
            Fail(fmt::format("not a WebM file ({})", Reason(opened)));
        }
        const int index = av->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index < 0) Fail("the file holds no pictures");
        stream = format->streams[index];
        const AVCodecParameters& kind = *stream->codecpar;
        if (kind.codec_id != AV_CODEC_ID_VP9) Fail("its pictures are not VP9");
        if (kind.width <= 0 || kind.height <= 0 || kind.width > kLargestSide ||
            kind.height > kLargestSide || int64_t{kind.width} * kind.height > kMostPixels)
            Fail(fmt::format("pictures of {} × {} are refused", kind.width, kind.height));
        if (stream->time_base.num <= 0 || stream->time_base.den <= 0)
            Fail("the clip has no time base");
        width = kind.width;
        height = kind.height;
        converted->format = AV_PIX_FMT_RGBA;
        converted->width = width;
        converted->height = height;
        if (av->av_frame_get_buffer(converted, 0) < 0) throw std::bad_alloc();
        Survey();
        OpenDecoder(kind);
    }

    /// Reads every packet once: the container must hold together to its end, and its pictures
    /// must reach the length that it declares.
    void Survey() {
        int64_t first = AV_NOPTS_VALUE;
        int64_t last = AV_NOPTS_VALUE;
        int64_t end = AV_NOPTS_VALUE;
        int count = 0;
        for (;;) {
            const int read = av->av_read_frame(format, packet);
            if (read == AVERROR_EOF) break;
            if (read < 0) FailToRead(read);
            const bool ours = packet->stream_index == stream->index;
            const int64_t time = packet->pts;
            const int64_t length = std::max<int64_t>(packet->duration, 0);
            av->av_packet_unref(packet);
            if (!ours) continue;
            if (time == AV_NOPTS_VALUE) Fail("a picture has no time");
            first = first == AV_NOPTS_VALUE ? time : std::min(first, time);
            last = last == AV_NOPTS_VALUE ? time : std::max(last, time);
            end = end == AV_NOPTS_VALUE ? time + length : std::max(end, time + length);
            ++count;
        }
        if (count == 0) Fail("the file holds no pictures");
        // Without lengths of their own, the pictures last as long as the others did on average.
        if (end == last && count > 1) end = last + (last - first) / (count - 1);
        firstTime = first;
        const double unit = av_q2d(stream->time_base);
        seconds = static_cast<double>(end - first) * unit;
        if (seconds <= 0) seconds = unit;
        if (format->duration > 0) {
            const double declared = static_cast<double>(format->duration) / AV_TIME_BASE;
            if (seconds + kLengthSlack < declared)
                Fail(fmt::format("its pictures stop at {:.2f} s of the {:.2f} s that it declares",
                                 seconds, declared));
        }
        Seek();
    }

    void OpenDecoder(const AVCodecParameters& kind) {
        const AVCodec* decoder = av->avcodec_find_decoder_by_name("vp9");
        if (!decoder) Fail("no VP9 decoder");
        codec = av->avcodec_alloc_context3(decoder);
        if (!codec) throw std::bad_alloc();
        if (av->avcodec_parameters_to_context(codec, &kind) < 0)
            Fail("its coding is not understood");
        // A picture larger than the header said is refused before its planes are allocated.
        codec->max_pixels = kMostPixels;
        codec->thread_count = 1;
        if (const int opened = av->avcodec_open2(codec, decoder, nullptr); opened < 0)
            Fail(fmt::format("its pictures cannot be decoded ({})", Reason(opened)));
    }

    void Seek() {
        if (const int sought =
                av->av_seek_frame(format, stream->index, firstTime, AVSEEK_FLAG_BACKWARD);
            sought < 0) {
            Fail(fmt::format("cannot go back to its start ({})", Reason(sought)));
        }
        if (codec) av->avcodec_flush_buffers(codec);
        draining = false;
    }

    double TimeOf(const AVFrame& picture) const {
        const int64_t time = picture.best_effort_timestamp != AV_NOPTS_VALUE
                                 ? picture.best_effort_timestamp
                                 : picture.pts;
        if (time == AV_NOPTS_VALUE) return 0;
        return std::max(0.0, static_cast<double>(time - firstTime) * av_q2d(stream->time_base));
    }

    void Convert(const AVFrame& picture, std::vector<uint8_t>& rgba) {
        if (picture.width <= 0 || picture.height <= 0 || picture.width > kLargestSide ||
            picture.height > kLargestSide)
            Fail(fmt::format("a picture of {} × {} at {:.2f} s", picture.width, picture.height,
                             TimeOf(picture)));
        scaler = av->sws_getCachedContext(scaler, picture.width, picture.height,
                                          static_cast<AVPixelFormat>(picture.format), width, height,
                                          AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) Fail("its pictures are of a kind that cannot be shown");
        av->sws_scale(scaler, picture.data, picture.linesize, 0, picture.height, converted->data,
                      converted->linesize);
        const size_t row = static_cast<size_t>(width) * 4;
        rgba.resize(row * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(converted->data[0] + static_cast<ptrdiff_t>(y) * converted->linesize[0],
                        row, rgba.data() + y * row);
    }

    bool Next(std::vector<uint8_t>& rgba, double& time) {
        for (;;) {
            const int received = av->avcodec_receive_frame(codec, frame);
            if (received == 0) {
                time = TimeOf(*frame);
                Convert(*frame, rgba);
                av->av_frame_unref(frame);
                return true;
            }
            if (received == AVERROR_EOF) return false;
            if (received != AVERROR(EAGAIN))
                Fail(fmt::format("a picture does not decode ({})", Reason(received)));
            const int read = av->av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                if (draining) return false;
                draining = true;
                av->avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (read < 0) FailToRead(read);
            const bool ours = packet->stream_index == stream->index;
            const int sent = ours ? av->avcodec_send_packet(codec, packet) : 0;
            av->av_packet_unref(packet);
            if (sent < 0) Fail(fmt::format("a picture does not decode ({})", Reason(sent)));
        }
    }
};

VideoReader::VideoReader(std::string bytes, std::string source, std::stop_token stop) {
    std::shared_ptr<const Library> library;
    try {
        library = Library::Hold();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("{}: the decoder's libraries do not load ({})", source, error.what()));
    }
    state = std::make_unique<State>(std::move(library));
    state->name = std::move(source);
    state->source.bytes = std::move(bytes);
    state->source.stop = std::move(stop);
    state->Open();
}

VideoReader::~VideoReader() = default;

std::shared_ptr<const void> VideoReader::HoldLibraries() {
    return Library::Hold();
}

std::string VideoReader::ReadFile(const std::string& path) {
    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(path, missing);
    if (missing) throw std::runtime_error(fmt::format("{}: {}", path, missing.message()));
    if (size > kLargestFile)
        throw std::runtime_error(
            fmt::format("{}: the clip has {} bytes, more than {}", path, size, kLargestFile));
    std::ifstream file(path, std::ios::binary);
    std::string bytes(size, '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)))
        throw std::runtime_error(fmt::format("{}: cannot be read", path));
    return bytes;
}

int VideoReader::Width() const {
    return state->width;
}

int VideoReader::Height() const {
    return state->height;
}

double VideoReader::Seconds() const {
    return state->seconds;
}

bool VideoReader::Next(std::vector<uint8_t>& rgba, double& seconds) {
    return state->Next(rgba, seconds);
}

void VideoReader::Rewind() {
    state->Seek();
}
