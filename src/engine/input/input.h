#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "base/boot.h"
#include "engine/math/vector.h"

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End };

/// A key, or a run of typed UTF-8 text.
using Keystroke = std::variant<Key, std::string>;

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger on the screen; the mouse is one while its button is held.
struct Touch {
    int id = 0;
    Vec2 position;  // screen pixels from the bottom left
    Vec2 delta;     // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// What the player did in this frame. The window and tests feed it at any time, and what they feed
/// shows from the next frame on. A touch always begins and ends in different frames, however brief.
class Input : public Singleton<Input> {
public:
    void PressPointer(int id, Vec2 position);
    /// Ignored unless that pointer is pressed, as is its release.
    void MovePointer(int id, Vec2 position);
    void ReleasePointer(int id, Vec2 position);
    void PressKey(Key key);
    void TypeText(std::string text);
    void TurnWheel(float notches);

    /// For the loop: takes in what was fed since the last frame.
    void BeginFrame();

    /// In the order they began, including those that ended in this frame.
    const std::vector<Touch>& Touches() const { return touches; }
    bool AnyTouchBegan() const;
    /// Where a pointer last was.
    Vec2 PointerPosition() const { return pointerPosition; }
    bool WasPressed(Key key) const;
    const std::vector<Keystroke>& Keystrokes() const { return keystrokes; }
    float Wheel() const { return wheel; }

    /// While false, a second finger is ignored.
    bool multiTouch = true;

private:
    struct PointerReport {
        TouchPhase phase;
        int id;
        Vec2 position;
    };

    /// False when the report has to wait for the next frame.
    bool Apply(const PointerReport& report);

    std::deque<PointerReport> fedPointers;
    std::vector<Keystroke> fedKeystrokes;
    float fedWheel = 0;

    std::vector<Touch> touches;
    std::vector<Keystroke> keystrokes;
    Vec2 pointerPosition;
    float wheel = 0;
};
