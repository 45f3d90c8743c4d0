#pragma once

#include <map>
#include <string>
#include <vector>

#include "actions/action.h"
#include "actions/math/affine_transform.h"
#include "actions/target_object.h"
#include "actions/timer.h"

namespace ZiDadiva {

class CCActionManager;
class CCCamera;
class CCScheduler;

/// The handle through which the game runs actions and timed callbacks; it need not be bound to a
/// scene object. It stays alive while it has either. Nodes form no tree.
class CCNode : public ICCSelectorProtocol, public TargetObject {
public:
    static constexpr int kCCNodeTagInvalid = -1;

    /// Uses the shared action manager and scheduler.
    CCNode();

    Ptr<CCAction> RunAction(const Ptr<CCAction>& action);
    void StopAction(const Ptr<CCAction>& action);
    void StopActionByTag(int tag);
    void StopAllActions();
    Ptr<CCAction> GetActionByTag(int tag) const;
    int NumberOfRunningActions() const;

    /// Both give none when the selector is already scheduled here; only its interval changes then.
    Selector Schedule(const Selector& selector, float interval = 0,
                      uint32_t repeat = kCCRepeatForever, float delay = 0);
    Selector ScheduleOnce(const Selector& selector, float delay);
    void Unschedule(const Selector& selector);
    /// Ends the calls of `Update` too.
    void UnscheduleAllSelectors();

    /// Has `Update` called every frame.
    void ScheduleUpdate() { ScheduleUpdateWithPriority(0); }
    void ScheduleUpdateWithPriority(int priority);
    void UnscheduleUpdate();
    void Update(float) override {}

    void PauseSchedulerAndActions();
    void ResumeSchedulerAndActions();
    void Cleanup();
    /// With no parent to leave, a node stays as it is, timers and actions included.
    virtual void RemoveFromParentAndCleanup(bool /*cleanup*/) {}

    /// Changing either drops what the node had on the old one.
    const Ref<CCActionManager>& ActionManager() const { return actionManager; }
    void SetActionManager(const Ref<CCActionManager>& value);
    const Ref<CCScheduler>& Scheduler() const { return scheduler; }
    void SetScheduler(const Ref<CCScheduler>& value);

    /// Gives `child` that z order, as the latest to arrive at it.
    virtual void ReorderChild(CCNode& child, int zOrder);
    uint32_t OrderOfArrival() const { return orderOfArrival; }
    /// -1 when `a` comes first by z order and then arrival, 0 for the same node, otherwise 1.
    static int Compare(const CCNode& a, const CCNode& b);

    Ref<CCNode> GetChildByTag(int tag) const;
    void ChangedChildTag(const Ref<CCNode>& child, int oldTag, int newTag);

    virtual bool CanReceiveFocus() const { return Visible(); }

    std::string Name;
    int ZOrder = 0;
    float VertexZ = 0;
    bool HasFocus = false;
    CCAffineTransform AdditionalTransform;
    Ptr<CCCamera> Camera;
    Ptr<Object> UserData;
    Ptr<Object> UserObject;

private:
    Ref<CCActionManager> actionManager;
    Ref<CCScheduler> scheduler;
    uint32_t orderOfArrival = 0;
    std::map<int, std::vector<Ref<CCNode>>> childrenByTag;
};

/// A node whose colour tints the graphics under its scene object, and whose opacity fades them.
class CCNodeRGBA : public CCNode {
public:
    CCColor3B GetColor() const { return color; }
    void SetColor(CCColor3B value);
    uint8_t Opacity() const { return opacity; }
    void SetOpacity(uint8_t value);

    // With no parent to inherit from, what is displayed is what was set.
    CCColor3B DisplayedColor() const { return color; }
    uint8_t DisplayedOpacity() const { return opacity; }

    bool CascadeColorEnabled = false;
    bool CascadeOpacityEnabled = false;

private:
    CCColor3B color = CCColor3B::White();
    uint8_t opacity = 255;
};

class CCSprite : public CCNodeRGBA {
public:
    bool FlipX = false;
    bool FlipY = false;
};

}  // namespace ZiDadiva
