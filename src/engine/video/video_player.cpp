/*
 * Plays a clip through a short queue that a decoding thread fills and the main thread empties by
 * its own clock. `Play` starts the thread, `OnFrame` moves the clock and writes the latest due
 * picture to the texture, and `Stop` joins the thread and resets the clock. Pixel buffers
 * circulate from `spare` through `ready` and back, under one lock. An error in the thread returns
 * as text, which the next `OnFrame` logs before it stops playing.
 */
#include "engine/video/video_player.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/loop/time.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_reader.h"

REGISTER_COMPONENT(VideoPlayer);

/// What the decoding thread and the main thread share. The thread holds it too, so either may go
/// first.
struct VideoPlayer::Shared {
    struct Picture {
        std::vector<uint8_t> rgba;
        double seconds = 0;  // into its loop
        int loop = 0;
    };

    std::mutex lock;
    std::condition_variable_any room;
    std::deque<Picture> ready;                // at most `kAhead`, oldest first
    std::vector<std::vector<uint8_t>> spare;  // rows already allocated, to be filled again
    int width = 0;
    int height = 0;
    double seconds = 0;  // the clip's length, once it has opened
    std::string failure;
};

void VideoPlayer::Describe(Fields& fields) {
    fields("clip", clip);
}

void VideoPlayer::Play() {
    Stop();
    if (clip.empty()) return;
    const Ptr<VideoClip> found = assets::Load<VideoClip>(clip);
    if (!found) {
        logging::Warning("{}: there is no such clip", clip);
        return;
    }
    shared = std::make_shared<Shared>();
    // `jthread` passes its stop token first and copies the other arguments, so the thread reads no
    // member of this component.
    decoder = std::jthread(Decode, shared, found->File(), clip);
}

void VideoPlayer::Stop() {
    decoder = {};  // asks the thread to stop, and waits for it
    shared.reset();
    texture = nullptr;
    clock = 0;
    loop = 0;
}

void VideoPlayer::Fail(const std::string& reason) {
    logging::Warning("{}", reason);
    Stop();
}

void VideoPlayer::OnFrame() {
    if (!shared) return;
    std::string failure;
    std::optional<Shared::Picture> due;
    int loopsEnded = 0;
    {
        const std::lock_guard hold(shared->lock);
        failure = shared->failure;
        if (failure.empty() && shared->seconds > 0) {
            loopsEnded = Advance(shared->seconds);
            // Only the latest that is due is shown: a late thread skips pictures, not time.
            for (auto& ready = shared->ready;
                 !ready.empty() && IsDue(ready.front().seconds, ready.front().loop);
                 ready.pop_front()) {
                if (due) shared->spare.push_back(std::move(due->rgba));
                due = std::move(ready.front());
            }
            if (due) shared->room.notify_one();
        }
    }
    // Outside the lock, because `Stop` drops the last hold on `shared`, and with it the mutex that
    // the guard would still have to release.
    if (!failure.empty()) return Fail(failure);
    if (due) {
        const int width = shared->width;  // set before the first picture, and kept
        const int height = shared->height;
        if (!texture) texture = New<Texture>(width, height);
        texture->Write({0, 0, width, height}, due->rgba);
        const std::lock_guard hold(shared->lock);
        shared->spare.push_back(std::move(due->rgba));
    }
    // Last and outside the lock, so that a handler may call `Stop` or `Play`: `shared` is not
    // touched afterwards.
    for (; loopsEnded > 0; --loopsEnded) loopPointReached();
}

int VideoPlayer::Advance(double seconds) {
    // The clock starts with the first picture, however long the clip took to open.
    if (texture) clock += Time::UnscaledDelta();
    // A floor on the length keeps a clip of nearly no length from ending a huge number of loops in
    // one frame.
    const double length = std::max(seconds, double{Time::kFrameSeconds});
    int ended = 0;
    for (; clock >= length; ++ended) {
        clock -= length;
        ++loop;
    }
    return ended;
}

// With `loop` 3 and `clock` 0.1, a picture at 1.9 of loop 2 is due, and one at 0.2 of loop 3
// waits.
bool VideoPlayer::IsDue(double seconds, int ofLoop) const {
    return ofLoop < loop || (ofLoop == loop && seconds <= clock);
}

void VideoPlayer::Decode(std::stop_token stop, std::shared_ptr<Shared> shared, std::string file,
                         std::string name) {
    try {
        VideoReader reader(VideoReader::ReadFile(file), name, stop);
        {
            const std::lock_guard hold(shared->lock);
            shared->width = reader.Width();
            shared->height = reader.Height();
            shared->seconds = reader.Seconds();
        }
        bool anyThisLoop = false;
        for (int loop = 0; !stop.stop_requested();) {
            std::vector<uint8_t> rgba;
            {
                const std::lock_guard hold(shared->lock);
                if (!shared->spare.empty()) {
                    rgba = std::move(shared->spare.back());
                    shared->spare.pop_back();
                }
            }
            double seconds = 0;
            if (!reader.Next(rgba, seconds)) {
                // A whole loop without a picture would otherwise rewind forever.
                if (!anyThisLoop) throw std::runtime_error(name + ": no picture decodes");
                reader.Rewind();
                anyThisLoop = false;
                ++loop;
                continue;
            }
            anyThisLoop = true;
            std::unique_lock hold(shared->lock);
            // A stop request also ends this wait, which is false only if the queue is still full;
            // without that, `Stop` would join a sleeping thread.
            if (!shared->room.wait(hold, stop, [&] { return shared->ready.size() < kAhead; })) {
                return;
            }
            shared->ready.push_back({std::move(rgba), seconds, loop});
        }
    } catch (const std::exception& error) {
        // Stopping while the clip opens also ends here, but `Stop` discards `shared`, so that text
        // is never logged.
        const std::lock_guard hold(shared->lock);
        shared->failure = error.what();
    }
}
