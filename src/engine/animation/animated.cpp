#include "engine/animation/animated.h"

#include "engine/loop/frame_system.h"
#include "engine/loop/time.h"

class AnimationRunner : public Singleton<AnimationRunner> {
public:
    void Add(Animated& animated) {
        if (!std::exchange(animated.listed, true)) list.emplace_back(&animated);
    }

    void Update() {
        // By index: a track may switch on an object with a player of its own.
        for (size_t index = 0; index < list.size(); ++index) {
            Animated& animated = *list[index];
            if (!animated.IsRunning()) continue;
            const float seconds = animated.unscaled ? Time::UnscaledDelta() : Time::Delta();
            logging::Guarded("Animation", [&] { animated.Advance(seconds); });
        }
        std::erase_if(list, [](const Ptr<Animated>& animated) {
            animated->listed = animated->IsRunning();
            return !animated->listed;
        });
    }

private:
    std::vector<Ptr<Animated>> list;
};

namespace {

const FrameSystem kAnimation{FramePhase::Animation, [] { AnimationRunner::Instance().Update(); }};

}  // namespace

void Animated::Describe(Fields& fields) {
    fields("unscaled", unscaled);
}

void Animated::OnEnabled() {
    AnimationRunner::Instance().Add(*this);
}
