/*
 * Cuts the text into lines and each line at its first "=", so "k = x=y" gives "x=y". A "#" means
 * nothing here: callers must drop such keys themselves.
 */
#include "core/env/key_values.h"

#include "base/text.h"

KeyValues ParseKeyValues(std::string_view source) {
    KeyValues entries;
    for (const std::string& line : text::Split(source, '\n')) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = text::Trim(line.substr(0, equals));
        const std::string value = text::Trim(line.substr(equals + 1));
        if (!key.empty() && !value.empty()) entries[key] = value;
    }
    return entries;
}
