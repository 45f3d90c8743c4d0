#pragma once

#include <deque>
#include <optional>
#include <string>

#include "base/boot.h"
#include "base/delegate.h"
#include "engine/scene/component.h"

class ClipPlayer;
class Text;
class UiRect;

/// One floating toast on screen: it rises with its clip, stays `tipTime` seconds of game time, and
/// leaves with its other clip. A paused game holds it still, and a battle's dialog that opens over
/// it hides it until the dialog closes. Over a dialog it keeps clear of the dialog's words.
class FloatTipsCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void Init(const std::string& value1, const std::string& value2);
    /// Ends it at once, and lets the next one come.
    void Destroy();
    /// Over a dialog, moves it to the place nearest its own where it covers none of the dialog's
    /// words and controls, where there is one.
    void KeepClearOfDialog();

    const std::string& Value1() const { return tipValue1; }
    /// Whether it was asked for while a battle's dialog was up, which it may then cover; one asked
    /// for before waits unseen while a dialog is up. `Init` takes it as now.
    void AskedUnderDialog(bool asked) { askedUnderDialog = asked; }

    Delegate<> TipCallback;  // when it begins to leave
    float tipTime = 3;       // seconds shown
    bool ForceEndOnce = false;

private:
    void OnMiss();

    Ref<Text> text1;
    Ref<Text> text2;
    Ref<UiRect> imgBg;
    Ref<ClipPlayer> ani;
    float time = 0;
    bool bPlayMiss = false;
    bool askedUnderDialog = false;
    std::string tipValue1, tipValue2;
};

/// Floating toasts, one at a time, the others waiting their turn. A text on screen is not queued
/// again.
class FloatTipsManager : public Singleton<FloatTipsManager> {
public:
    /// Queues a toast; it stands level with the middle of `over` where one is given, a page's own
    /// place for toasts, clear of its words, and where it would stand otherwise once that is gone.
    void Show(const std::string& value1, const std::string& value2 = {},
              const Ref<SceneObject>& over = nullptr);
    /// Ends the toast on screen and shows this one at once, for `time` seconds, outside the queue;
    /// level with the middle of `over` where one is given, for a window whose middle holds what the
    /// toast speaks of.
    void ShowImmediately(const std::string& value1, const std::string& value2, float time,
                         const Ref<SceneObject>& over = nullptr);
    /// A skill's name and description.
    void ShowSkill(int skillId);
    /// Ends the toast on screen.
    void Destroy();
    /// Forgets every toast, as a battle ends.
    void Clear();

    /// When a toast has finished.
    void CanShowNext();

    /// Where a toast's middle goes, in design units above the screen's middle: there, unless the
    /// hero stands `hero` above it, when it goes under the HUD or above the stick, clear of him.
    /// Under the HUD means under a battle room's far wall too, whose foot stands `wall` above the
    /// middle, so that the toast leaves its door and badge in sight; above the stick means above
    /// its ring, whose top stands `stick` above the middle.
    static float HeightClearOf(std::optional<float> hero, std::optional<float> wall = {},
                               std::optional<float> stick = {});

    /// The hero's feet on screen, in design units above its middle, while a battle shows him.
    Delegate<std::optional<float>()> heroOnScreen;
    /// The foot of the room's far wall on screen, in the same units, while a battle shows it.
    Delegate<std::optional<float>()> farWallOnScreen;
    /// The top of the movement stick's ring, in the same units, while a battle shows it.
    Delegate<std::optional<float>()> stickOnScreen;

private:
    struct TipsData {
        std::string value1, value2;
        bool underDialog = false;  // asked for while a battle's dialog was up
        Ref<SceneObject> over;
    };

    void ShowMust(const TipsData& tip);
    static Ref<FloatTipsCtrl> Get();
    /// Moves the toast's pill level with the middle of `over`, if there is one.
    static void StandOver(const Ref<FloatTipsCtrl>& tip, const Ref<SceneObject>& over);

    int tipsCount = 0;  // the toast on screen and those waiting
    std::deque<TipsData> mCacheList;
    Ref<FloatTipsCtrl> _curTip;  // cleared as it begins to leave
};
