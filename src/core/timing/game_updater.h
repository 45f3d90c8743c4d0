#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/loop/time.h"
#include "engine/scene/component.h"

namespace Ko::Util {

/// The update hub: per-frame calls for objects that have no frame hook of their own.
///
///     CGameUpdater::AddToUpdater({this, &Bow::Tick});
///
/// A subscription keeps its target, and the object that is part of, alive. Each list runs as it
/// stood when its turn began, and a throw ends the hub's step for that frame. The first
/// subscription makes the hub; releasing a battle disposes of it and of every subscription.
class CGameUpdater final : public Component {
public:
    using Tick = Delegate<void(float)>;

    /// Keeps a delegate's target alive for as long as this and the present hub both last. It is
    /// for calls that wait inside their own target, where a plain `Pin` would be a cycle.
    class Hold {
    public:
        explicit Hold(const DelegateBase& call);
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

    private:
        Ref<CGameUpdater> hub;
    };

    /// Game time, which stands still in a pause.
    static float TimeAlive() { return Time::Now(); }
    static float DeltaTime() { return Time::Delta(); }
    /// Unscaled time, which does not.
    static float unscaleAliveTime() { return Time::UnscaledNow(); }
    static float DeltaFixedTime() { return Time::UnscaledDelta(); }

    /// `wait <= elapsed`, but a wait of whole frames never lasts one more through rounding.
    static bool IsDue(float wait, float elapsed) { return wait - kRoundingSlack <= elapsed; }

    /// Only a call that ignores the time scale goes on during a pause.
    static void AddToUpdater(const Tick& func, bool IgnoreTimeScale = false);
    static void RemoveFromUpdater(const Tick& func);
    /// After the frame list.
    static void AddUpdateUI(const Tick& func);
    static void RemoveUpdateUI(const Tick& func);
    /// At the end of each frame.
    static void AddLateUpdate(const Delegate<>& func);
    static void RemoveLateUpdate(const Delegate<>& func);
    /// At each physics step.
    static void AddFixedUpdate(const Delegate<>& func);
    static void RemoveFixedUpdate(const Delegate<>& func);

    static Ref<CGameUpdater> GetUpdater();
    static void UpdaterDispose();

    void OnFrame() override;
    void OnFrameEnd() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    static constexpr float kRoundingSlack = 1e-3f;

    /// A list of calls that pins its subscribers and, like an `Event`, runs over the list as it
    /// stood when the run began. Every bullet's runner joins and leaves the frame list, which is
    /// hundreds long, so a removal finds its call through an index and only marks it; the marks
    /// are swept out, keeping the order, once they are as many as the live calls.
    template <class... Args>
    class List {
    public:
        using Call = Delegate<void(Args...)>;

        void Add(const Call& func);
        /// Removes the latest equal subscription, if there is one.
        void Remove(const Call& func);
        void Run(Args... args);

    private:
        static constexpr uint64_t kIn = UINT64_MAX;

        /// On the heap, so that it stays where it is while a run makes its call, whatever the
        /// call adds, and the index points at it through every sweep.
        struct Slot {
            Call call;
            Pin pin;
            uint64_t joined;        // the count of subscriptions when it came, so the latest wins
            uint64_t leftIn = kIn;  // the latest run begun when it left, which still calls it
        };
        struct Calls {
            void Tidy();

            std::vector<std::unique_ptr<Slot>> slots;
            std::unordered_multimap<const Object*, Slot*> live;  // by target, for removals
            std::vector<Slot*> leftInRun;  // their calls are let go once the runs end
            size_t removed = 0;
            uint64_t joined = 0;
            uint64_t runs = 0;
            int running = 0;
        };

        // A run shares it, so that dropping the list lets the run finish over the old one.
        std::shared_ptr<Calls> calls;
    };

    void DropAll();

    List<float> onUpdateFixedTime;
    List<float> onUpdate;
    List<float> onUpdateUI;
    List<> onLateUpdate;
    List<> onFixedUpdate;
    std::unordered_map<const Hold*, Pin> holds;
};

}  // namespace Ko::Util

using Ko::Util::CGameUpdater;
