#pragma once

#include <stdexcept>
#include <string>
#include <utility>

/// A question that a low layer asks of a higher one, which it may not include. The low layer
/// declares it as its own, and the higher layer gives the answer once, at start-up, beside its
/// code:
///
///     // battle/session/session_links.h
///     inline constinit Seam<bool()> IsInGuide{"session_links::IsInGuide"};
///     // features/social/guide/guide_manager.cpp
///     const bool answered = session_links::IsInGuide.Answer([] { return ...; });
///
/// Being `constinit`, it is there before any answer is given. Asking one that has no answer throws.
template <class Signature>
class Seam;

template <class Result, class... Args>
class Seam<Result(Args...)> {
public:
    using Answerer = Result (*)(Args...);

    explicit constexpr Seam(const char* name) : name(name) {}
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    /// Throws if it has an answer already, since two layers would then answer one question.
    bool Answer(Answerer answerer) {
        if (answer) throw std::logic_error(std::string(name) + " is answered twice");
        answer = answerer;
        return true;
    }

    Result operator()(Args... args) const {
        if (!answer) throw std::logic_error(std::string(name) + " has no answer");
        return answer(std::forward<Args>(args)...);
    }

private:
    const char* name;
    Answerer answer = nullptr;
};
