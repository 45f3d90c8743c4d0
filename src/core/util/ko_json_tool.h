#pragma once

#include <string>
#include <string_view>

namespace RoDurir {

/// Builds one flat, compact JSON object, with its properties in the order written.
class KoJsonTool {
public:
    void WriteJson(std::string_view key, int value);
    void WriteJson(std::string_view key, bool value);
    void WriteJson(std::string_view key, std::string_view value);
    /// Without this, a literal would be taken for a `bool`.
    void WriteJson(std::string_view key, const char* value) {
        WriteJson(key, std::string_view(value));
    }

    /// Gives the object's text, and begins the next.
    std::string EndJsonWrite();

private:
    void WriteProperty(std::string_view key, std::string_view encoded);

    std::string properties;
};

}  // namespace RoDurir
