/*
 * Turns a table cell into a list of modifiers in the cell's order, keeping repeated names as
 * separate entries.
 */
#include "server/features/properties.h"

#include "base/parse.h"
#include "base/text.h"

namespace server {

using namespace GameClient;

std::vector<TProperty> ParseProperties(std::string_view cell) {
    std::vector<TProperty> properties;
    for (const std::string& entry : text::Split(cell, '|', text::Empties::Drop)) {
        const std::vector<std::string> parts =
            text::Split(text::Trim(entry), ' ', text::Empties::Drop);
        // The spaces matter: "HPMax +100" splits into two parts and is dropped.
        if (parts.size() != 3) continue;
        const auto value = parse::TryFloat(parts[2]);
        // Any sign but "=" or "-" adds; "HPMax - 100" keeps the value 100, with the direction only
        // in `oper`.
        const E_PROPERTIES_OPER oper = parts[1] == "="   ? E_PROPERTIES_OPER_EQUAL
                                       : parts[1] == "-" ? E_PROPERTIES_OPER_DEL
                                                         : E_PROPERTIES_OPER_ADD;
        if (value)
            properties.push_back({.sPropName = parts[0], .iPropValue = *value, .oper = oper});
    }
    return properties;
}

}  // namespace server
