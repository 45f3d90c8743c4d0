#pragma once

#include <limits>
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

    enum class CCTouchMode { AllAtOnce, OneByOne };

    /// Uses the shared action manager and scheduler.
    CCNode();

    virtual bool Init() { return true; }
    virtual void Draw() {}
    /// There is no scene to enter or leave, so nothing added through a node starts paused.
    bool IsRunning() const { return true; }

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
    // With no parent to leave, a node stays as it is, timers and actions included.
    void RemoveFromParent() { RemoveFromParentAndCleanup(true); }
    virtual void RemoveFromParentAndCleanup(bool /*cleanup*/) {}

    /// Changing either drops what the node had on the old one.
    const Ref<CCActionManager>& ActionManager() const { return m_pActionManager; }
    void SetActionManager(const Ref<CCActionManager>& value);
    const Ref<CCScheduler>& Scheduler() const { return m_pScheduler; }
    void SetScheduler(const Ref<CCScheduler>& value);

    /// Gives `child` that z order, as the latest to arrive at it. Nothing is sorted.
    virtual void ReorderChild(CCNode& child, int zOrder);
    bool IsReorderChildDirty() const { return m_bReorderChildDirty; }
    uint32_t OrderOfArrival() const { return m_uOrderOfArrival; }
    // Without children these keep their starting values.
    int LocalMaxZForChildren() const { return std::numeric_limits<int>::min(); }
    int LocalMInZForChildren() const { return std::numeric_limits<int>::max(); }
    /// -1 when `a` comes first by z order and then arrival, 0 for the same node, otherwise 1.
    static int Compare(const CCNode& a, const CCNode& b);

    Ref<CCNode> GetChildByTag(int tag) const;
    void ChangedChildTag(const Ref<CCNode>& child, int oldTag, int newTag);

    virtual bool CanReceiveFocus() const { return Visible(); }
    virtual CCPoint AnchorPointInPoints() const { return CCPoint::Zero; }

    // The node works out no transform itself; these only keep what they are told.
    const CCAffineTransform& GetTransform() const { return m_sTransform; }
    void SetTransform(const CCAffineTransform& value);
    const CCAffineTransform& AdditionalTransform() const { return m_sAdditionalTransform; }
    void SetAdditionalTransform(const CCAffineTransform& value);
    virtual void ForceTransformRefresh();
    bool IsTransformDirty() const { return m_bTransformDirty; }
    bool IsAdditionalTransformDirty() const { return m_bAdditionalTransformDirty; }
    bool IsInverseDirty() const { return m_bInverseDirty; }
    bool IsWorldTransformDirty() const { return m_bWorldTransformIsDirty; }

    std::string Name;
    int Tag = kCCNodeTagInvalid;
    int ZOrder = 0;
    float VertexZ = 0;
    bool HasFocus = false;
    Ptr<CCCamera> Camera;
    Ptr<Object> UserData;
    Ptr<Object> UserObject;

private:
    Ref<CCActionManager> m_pActionManager;
    Ref<CCScheduler> m_pScheduler;
    uint32_t m_uOrderOfArrival = 0;
    std::map<int, std::vector<Ref<CCNode>>> m_pChildrenByTag;
    CCAffineTransform m_sTransform = CCAffineTransform::Identity;
    CCAffineTransform m_sAdditionalTransform;  // all zero until set
    bool m_bTransformDirty = false;
    bool m_bAdditionalTransformDirty = false;
    bool m_bInverseDirty = true;
    bool m_bWorldTransformIsDirty = true;
    bool m_bReorderChildDirty = false;
};

/// The one tag value with a name.
enum class CCNodeTag { Invalid = CCNode::kCCNodeTagInvalid };

/// What a node with a colour and an opacity offers.
class ICCRGBAProtocol {
public:
    virtual ~ICCRGBAProtocol() = default;

    virtual CCColor3B GetColor() const = 0;
    virtual void SetColor(CCColor3B value) = 0;
    virtual CCColor3B DisplayedColor() const = 0;
    virtual uint8_t Opacity() const = 0;
    virtual void SetOpacity(uint8_t value) = 0;
    virtual uint8_t DisplayedOpacity() const = 0;
    virtual bool IsOpacityModifyRGB() const = 0;
    virtual void SetOpacityModifyRGB(bool value) = 0;
    virtual bool CascadeColorEnabled() const = 0;
    virtual void SetCascadeColorEnabled(bool value) = 0;
    virtual bool CascadeOpacityEnabled() const = 0;
    virtual void SetCascadeOpacityEnabled(bool value) = 0;
};

/// A node whose colour tints the graphics under its scene object, and whose opacity fades them.
class CCNodeRGBA : public CCNode, public ICCRGBAProtocol {
public:
    /// Back to white and opaque, without telling the scene object.
    bool Init() override;

    CCColor3B GetColor() const override { return _realColor; }
    void SetColor(CCColor3B value) override;
    uint8_t Opacity() const override { return _realOpacity; }
    void SetOpacity(uint8_t value) override;

    // With no parent to inherit from, what is displayed is what was set.
    CCColor3B DisplayedColor() const override { return _realColor; }
    uint8_t DisplayedOpacity() const override { return _realOpacity; }

    /// The colour is never premultiplied.
    bool IsOpacityModifyRGB() const override { return false; }
    void SetOpacityModifyRGB(bool) override {}

    bool CascadeColorEnabled() const override { return _cascadeColorEnabled; }
    void SetCascadeColorEnabled(bool value) override { _cascadeColorEnabled = value; }
    bool CascadeOpacityEnabled() const override { return _cascadeOpacityEnabled; }
    void SetCascadeOpacityEnabled(bool value) override { _cascadeOpacityEnabled = value; }

private:
    CCColor3B _realColor = CCTypes::CCWhite;
    uint8_t _realOpacity = 255;
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;
};

class CCSprite : public CCNodeRGBA {
public:
    bool FlipX = false;
    bool FlipY = false;
};

}  // namespace ZiDadiva
