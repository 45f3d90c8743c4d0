#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

/// Reaches static members of Android classes by name. This base is the desktop's: it does nothing.
class AndroidBridge {
public:
    /// An Android object, known only by its number.
    enum class Handle : int64_t {};
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string, Handle>;

    virtual ~AndroidBridge() = default;

    static AndroidBridge& Current();
    /// For the rest of this boot.
    static void Install(std::shared_ptr<AndroidBridge> bridge);

    virtual Value CallStatic(const std::string& /*className*/, const std::string& /*method*/,
                             const std::vector<Value>& /*arguments*/) {
        return {};
    }
    virtual Value CurrentActivity() { return {}; }
};
