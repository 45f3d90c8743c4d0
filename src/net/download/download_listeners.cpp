/*
 * Passes a download's notices on to three callbacks, either at once on the sending thread or
 * through the main thread's queue. The callbacks live in one shared block, which queued notices
 * hold too, so a notice can still be delivered after the wrapper is gone.
 */
#include "net/download/download_listeners.h"

#include "core/threads/main_thread.h"

namespace RoDurir {

struct DownloadListenerWrapper::Callbacks {
    TextNotice funcNotifyDownloadStart;
    ProgressNotice funcNotifyDownloadProgress;
    TextNotice funcNotifyDownloadEnd;
};

// The last reference may be dropped on a worker. The deleter then moves the block into a posted
// task that does nothing: destroying that task is what frees the delegates. On the main thread
// they are freed at once.
DownloadListenerWrapper::DownloadListenerWrapper()
    : callbacks(new Callbacks, [](Callbacks* last) {
          // Carried to the main thread, or freed with the queue if it ends first.
          std::shared_ptr<Callbacks> owned(last);
          if (!IsMainThread()) main_thread::Post([carried = std::move(owned)] {});
      }) {
    main_thread::Prepare();
}

// The block is overwritten in place and without a lock, so notices already queued will call the
// new callbacks. Set them before another thread starts sending.
void DownloadListenerWrapper::setDownloadListenerAction(const TextNotice& start,
                                                        const ProgressNotice& progress,
                                                        const TextNotice& end) {
    *callbacks = {start, progress, end};
}

void DownloadListenerWrapper::notifyDownloadStart(int32_t downloaded, int32_t total,
                                                  const std::string& text) {
    if (!RunInMainThread) {
        if (callbacks->funcNotifyDownloadStart)
            callbacks->funcNotifyDownloadStart(downloaded, total, text);
        return;
    }
    // The text is copied, since the sender's string may be gone when the task runs, and the
    // callback is tested only then, as it may have been replaced meanwhile.
    main_thread::Post([held = callbacks, downloaded, total, text] {
        if (held->funcNotifyDownloadStart) held->funcNotifyDownloadStart(downloaded, total, text);
    });
}

void DownloadListenerWrapper::notifyDownloadProgress(int32_t downloaded, int32_t total,
                                                     int32_t speed) {
    if (!RunInMainThread) {
        if (callbacks->funcNotifyDownloadProgress)
            callbacks->funcNotifyDownloadProgress(downloaded, total, speed);
        return;
    }
    main_thread::Post([held = callbacks, downloaded, total, speed] {
        if (held->funcNotifyDownloadProgress)
            held->funcNotifyDownloadProgress(downloaded, total, speed);
    });
}

void DownloadListenerWrapper::notifyDownloadEnd(int32_t downloaded, int32_t total,
                                                const std::string& text) {
    if (!RunInMainThread) {
        if (callbacks->funcNotifyDownloadEnd)
            callbacks->funcNotifyDownloadEnd(downloaded, total, text);
        return;
    }
    main_thread::Post([held = callbacks, downloaded, total, text] {
        if (held->funcNotifyDownloadEnd) held->funcNotifyDownloadEnd(downloaded, total, text);
    });
}

}  // namespace RoDurir
