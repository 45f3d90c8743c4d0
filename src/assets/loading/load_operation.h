#pragma once

#include <functional>

#include "base/delegate.h"
#include "base/ptr.h"

/// One load, shared by all who asked for it. It runs when somebody waits for it, or else at the
/// start of the next frame.
class LoadOperation final : public Object {
public:
    using Work = std::function<Ptr<Object>()>;

    /// `work` gives nothing when it fails.
    static Ptr<LoadOperation> Start(Work work);
    static Ptr<LoadOperation> Completed(Ptr<Object> result);
    /// Completes with `step` of this operation's result. A throw from `step` is logged, and fails
    /// it.
    Ptr<LoadOperation> Then(std::function<Ptr<Object>(const Ptr<Object>&)> step);

    bool IsDone() const { return done; }
    bool Succeeded() const { return static_cast<bool>(result); }
    /// Empty until it is done, and after its release.
    const Ptr<Object>& Result() const { return result; }
    const Ptr<Object>& Wait();

    /// Calls at once when it is done already.
    void WhenDone(std::function<void(LoadOperation&)> call);
    /// Lets go of the result.
    void ReleaseResult() { result = nullptr; }

private:
    Work work;
    Ptr<Object> result;
    bool done = false;
    std::vector<std::function<void(LoadOperation&)>> waiting;
};

/// A view of an operation whose result is a `T`; any other result reads as empty.
template <class T>
struct LoadHandle {
    explicit operator bool() const { return static_cast<bool>(operation); }
    bool IsDone() const { return operation->IsDone(); }
    Ptr<T> Result() const { return operation->Result().template As<T>(); }
    Ptr<T> WaitForCompletion() const { return operation->Wait().template As<T>(); }

    Ptr<LoadOperation> operation;
};

/// The result of loading several keys at once.
struct AssetList final : Object {
    std::vector<Ptr<Object>> assets;
};
