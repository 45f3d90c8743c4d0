/*
 * Builds one flat JSON object as text: properties are encoded as they arrive, and EndJsonWrite
 * adds the braces and empties the buffer for the next object.
 */
#include "core/util/ko_json_tool.h"

#include <nlohmann/json.hpp>

namespace RoDurir {
namespace {

std::string Encoded(const nlohmann::json& value) {
    // Invalid UTF-8 becomes U+FFFD; the library's default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void KoJsonTool::WriteJson(std::string_view key, int value) {
    WriteProperty(key, Encoded(value));
}

void KoJsonTool::WriteJson(std::string_view key, bool value) {
    WriteProperty(key, Encoded(value));
}

void KoJsonTool::WriteJson(std::string_view key, std::string_view value) {
    WriteProperty(key, Encoded(value));
}

std::string KoJsonTool::EndJsonWrite() {
    return '{' + std::exchange(properties, {}) + '}';
}

void KoJsonTool::WriteProperty(std::string_view key, std::string_view encoded) {
    if (!properties.empty()) properties += ',';
    // A key written twice appears twice.
    properties.append(Encoded(key)).append(":").append(encoded);
}

}  // namespace RoDurir
