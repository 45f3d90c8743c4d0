/*
 * Carries out a single change or call through one of two hooks. The setters override
 * `StartWithTarget` and write to the node they are given, while the callbacks and the removal
 * override `Update` and ignore the time. In the callback family `Update` only calls the virtual
 * `Execute`, which each derived class replaces with a call to its own delegate. A reverse, where
 * one is declared, is the opposite setting and not the state before.
 */
#pragma once

#include "actions/action.h"
#include "actions/math/geometry.h"
#include "base/delegate.h"

/// Actions that happen at once. Those that set something on the node act as they start, and so
/// inside `RunAction`; the callbacks and `CCRemoveSelf` wait for their first update.
namespace ZiDadiva {

// Reversing gives a `CCHide`, which hides the node even if it was visible before the show.
class CCShow final : public Copyable<CCShow, CCActionInstant> {
public:
    void StartWithTarget(const Ref<CCNode>& node) override;
    FiniteAction Reverse() const override;
};

class CCHide final : public Copyable<CCHide, CCActionInstant> {
public:
    void StartWithTarget(const Ref<CCNode>& node) override;
    FiniteAction Reverse() const override;
};

class CCToggleVisibility final : public Copyable<CCToggleVisibility, CCActionInstant> {
public:
    void StartWithTarget(const Ref<CCNode>& node) override;
};

// Keeps only the new position. The old one is not recorded, so there is nothing to go back to.
class CCPlace final : public Copyable<CCPlace, CCActionInstant> {
public:
    // Calling a virtual method from a constructor runs this class's own version; the class is
    // final, so there is no other.
    explicit CCPlace(CCPoint position = {}) { InitWithPosition(position); }

    virtual bool InitWithPosition(CCPoint value);
    void StartWithTarget(const Ref<CCNode>& node) override;

private:
    CCPoint m_tPosition;
};

/// Both flips throw on a node that is not a `CCSprite`.
class CCFlipX final : public Copyable<CCFlipX, CCActionInstant> {
public:
    explicit CCFlipX(bool flip = false) { InitWithFlipX(flip); }

    virtual bool InitWithFlipX(bool x);
    void StartWithTarget(const Ref<CCNode>& node) override;
    // Inverts the stored flag, not the sprite's: the reverse of a flip to true sets false,
    // whatever the sprite had before.
    FiniteAction Reverse() const override { return New<CCFlipX>(!m_bFlipX); }

private:
    bool m_bFlipX = false;
};

class CCFlipY final : public Copyable<CCFlipY, CCActionInstant> {
public:
    explicit CCFlipY(bool flip = false) { InitWithFlipY(flip); }

    virtual bool InitWithFlipY(bool y);
    void StartWithTarget(const Ref<CCNode>& node) override;
    FiniteAction Reverse() const override { return New<CCFlipY>(!m_bFlipY); }

private:
    bool m_bFlipY = false;
};

class CCRemoveSelf final : public Copyable<CCRemoveSelf, CCActionInstant> {
public:
    explicit CCRemoveSelf(bool isNeedCleanUp = true) { Init(isNeedCleanUp); }

    bool Init(bool isNeedCleanUp);
    void Update(float) override;

private:
    bool m_bIsNeedCleanUp = true;
};

class CCCallFunc : public Copyable<CCCallFunc, CCActionInstant> {
public:
    explicit CCCallFunc(const Delegate<>& callback = {}) : m_pCallFunc(callback) {}

    // Calls back once for each update, so a run with two updates would call twice.
    void Update(float) override { Execute(); }
    virtual void Execute() { m_pCallFunc(); }

private:
    Delegate<> m_pCallFunc;
};

/// Passes the node that runs it.
class CCCallFuncN : public Copyable<CCCallFuncN, CCCallFunc> {
public:
    using Callback = Delegate<void(Ref<CCNode>)>;

    explicit CCCallFuncN(const Callback& callback = {}) { InitWithTarget(callback); }

    bool InitWithTarget(const Callback& value);

    // `Target()` is the node given at the start, so a direct call needs a started action too.
    void Execute() override { m_pCallFuncN(Target()); }

private:
    Callback m_pCallFuncN;
};

/// Passes the node that runs it, and an object that it does not own.
class CCCallFuncND final : public Copyable<CCCallFuncND, CCCallFuncN> {
public:
    using Callback = Delegate<void(Ref<CCNode>, Ref<Object>)>;

    CCCallFuncND(const Callback& callback, const Ref<Object>& data) {
        InitWithTarget(callback, data);
    }

    bool InitWithTarget(const Callback& value, const Ref<Object>& with);

    void Execute() override { m_pCallFuncND(Target(), m_pData); }

private:
    Callback m_pCallFuncND;
    Ref<Object> m_pData;
};

/// Passes an object that it does not own.
class CCCallFuncO final : public Copyable<CCCallFuncO, CCCallFunc> {
public:
    using Callback = Delegate<void(Ref<Object>)>;

    explicit CCCallFuncO(const Callback& callback = {}, const Ref<Object>& object = {}) {
        InitWithTarget(callback, object);
    }

    bool InitWithTarget(const Callback& value, const Ref<Object>& with);

    void Execute() override { m_pCallFuncO(m_pObject); }

    const Ref<Object>& GetObject() const { return m_pObject; }
    // Takes effect at the next `Execute`, which reads the field when it calls.
    void SetObject(const Ref<Object>& value) { m_pObject = value; }

private:
    Callback m_pCallFuncO;
    Ref<Object> m_pObject;
};

}  // namespace ZiDadiva
