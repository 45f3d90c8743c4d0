#include "play/census.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "base/object_kinds.h"
#include "engine/loop/frame_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/lists/ui_horizontal_vertical.h"

namespace {

// Every child of these roots waits there to be used again.
constexpr std::string_view kParkingRoots[] = {"PoolParent", "PoolMapParent", "MapCache"};
// Of these, the hidden children do: the bullets in flight are shown.
constexpr std::string_view kBulletRoots[] = {"BulletParent", "PlayerBullet"};

void AddHiddenChildren(const SceneObject& parent, std::vector<Ref<SceneObject>>& into) {
    for (const Ptr<SceneObject>& child : parent.Children()) {
        if (!child->ActiveSelf()) into.emplace_back(child);
    }
}

std::vector<Ref<SceneObject>> PooledCopies() {
    std::vector<Ref<SceneObject>> copies;
    for (const auto& [name, cached] : CControlBase::CachedViews()) {
        if (cached.obj && !KoMvc::QEMode::CUIFrame::GetControl(name)) copies.push_back(cached.obj);
    }
    for (const Ptr<SceneObject>& root : Scene::Instance().Roots()) {
        if (std::ranges::find(kParkingRoots, root->Name()) != std::end(kParkingRoots)) {
            std::ranges::copy(root->Children(), std::back_inserter(copies));
        } else if (std::ranges::find(kBulletRoots, root->Name()) != std::end(kBulletRoots)) {
            AddHiddenChildren(*root, copies);
        }
        // A recycling grid hides the cells it does not need, still bound to what they showed.
        for (const Ref<UIHorizontal_Vertical>& grid :
             root->GetComponentsInChildren<UIHorizontal_Vertical>(Search::IncludeInactive)) {
            if (const Ref<SceneObject> cells = grid->Node()->Find("Viewport/Content/itemsParent1"))
                AddHiddenChildren(*cells, copies);
        }
    }
    return copies;
}

/// Frees what nobody holds, also the destroyed objects that are still read.
void SweepNow() {
    Collector::RequestSweep();
    Collector::Collect();
}

constexpr auto kPatience = std::chrono::seconds(30);

/// The copy shares the run's open files and sockets, and may find a lock that another thread held
/// at the fork taken for good. So it keeps only the pipe to the run, and ends with the run or on
/// its own once the run would have given up on it, where it could stand stuck on a lock forever.
void CutOffFromTheRun(pid_t run, int out) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != run) _exit(EXIT_FAILURE);
    alarm(static_cast<unsigned>(kPatience.count()));
    // What the copies' components say as they go is not the run's.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    if (out <= STDERR_FILENO) _exit(EXIT_FAILURE);
    const auto kept = static_cast<unsigned>(out);
    if (kept > STDERR_FILENO + 1) close_range(STDERR_FILENO + 1, kept - 1, 0);
    close_range(kept + 1, ~0U, 0);
}

/// Run in a copy of the process, which has only this thread: drops the copies and writes to `out`
/// how many objects went with them, then by type. The other threads' state is never touched.
[[noreturn]] void CountWhatCopiesHold(const std::vector<Ref<SceneObject>>& copies, pid_t run,
                                      int out) {
    CutOffFromTheRun(run, out);
    try {
        SweepNow();
        const auto before = static_cast<long long>(Collector::LiveObjects());
        std::map<std::string, long long> kinds;
        for (const auto& [kind, count] : CountLiveObjectsByKind()) kinds[kind] = +count;
        for (const Ref<SceneObject>& copy : copies) {
            if (copy) copy->DestroyNow();
        }
        // A tween ends with its target at its next step.
        FrameSystem::Run(FramePhase::Tweens);
        SweepNow();
        // Dropping them made more than it freed: there is no reading to give.
        const long long freed = before - static_cast<long long>(Collector::LiveObjects());
        if (freed < 0) _exit(EXIT_FAILURE);
        std::ostringstream text;
        text << freed << '\n';
        for (const auto& [kind, count] : CountLiveObjectsByKind()) kinds[kind] -= +count;
        for (const auto& [kind, count] : kinds) {
            if (count > 0) text << count << '\t' << kind << '\n';
        }
        const std::string written = text.str();
        for (size_t done = 0; done < written.size();) {
            const ssize_t part = write(out, written.data() + done, written.size() - done);
            if (part <= 0) _exit(EXIT_FAILURE);
            done += static_cast<size_t>(part);
        }
    } catch (...) {
        _exit(EXIT_FAILURE);
    }
    _exit(EXIT_SUCCESS);
}

/// What the child wrote, or nothing when it failed or took too long.
std::optional<std::string> ReadChild(pid_t child, int in) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::string text;
    bool ended = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{.fd = in, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0) break;
        ended = got == 0;
        text.append(buffer, static_cast<size_t>(std::max<ssize_t>(got, 0)));
    }
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS) return std::nullopt;
    return text;
}

}  // namespace

Census TakeCensus() {
    Census census{.total = Collector::LiveObjects(),
                  .content = Collector::LiveObjects(Origin::Content)};
    const std::vector<Ref<SceneObject>> copies = PooledCopies();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return census;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t run = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        CountWhatCopiesHold(copies, run, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    const std::optional<std::string> text =
        child > 0 ? ReadChild(child, pipeEnds[0]) : std::nullopt;
    close(pipeEnds[0]);
    if (!text) return census;
    std::istringstream lines(*text);
    size_t pooled = 0;
    if (!(lines >> pooled)) return census;
    census.pooled = pooled;
    size_t count = 0;
    std::string kind;
    while (lines >> count && std::getline(lines.ignore(1), kind)) census.pooledKinds[kind] = count;
    return census;
}
