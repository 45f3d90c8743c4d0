#pragma once

#include <vector>

#include "base/boot.h"
#include "battle/session/recorder/qel_frame.h"

/// Records and replays the battle's inputs and random draws. Recording is switched off, so its
/// hooks do nothing; what remains is the replay of one command and the list of recorded draws.
class FrameManager final : public Singleton<FrameManager> {
public:
    static bool IsEnableRecord() { return false; }

    // Hooks of a recording build; off here.
    void StartRecord() {}
    void EndRecord() {}
    void ReadFrames() {}
    void OnUpdate() {}
    void CollectInput(InputType, float, float, int) {}

    /// Feeds one command to the joystick, or takes the skill that it chose.
    void ExecuteCmd(const QelCommond& com);
    /// Writes the frames and the draws of the room, and forgets the draws.
    void WriteFrames();
    void AddOneRandom(float value) { mRandomList.push_back(value); }
    /// The next recorded draw; with none left, `bSuc` becomes false and the draw is 0.
    float GetCurRandom(bool& bSuc);

    std::vector<QelFrame>& Frames() { return mFrames; }

private:
    std::vector<QelFrame> mFrames;
    std::vector<float> mRandomList;
    size_t mCurRandIdx = 0;
};
