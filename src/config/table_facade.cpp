/*
 * Writes one error line per call, naming the facade, the operation and the key.
 */
#include "config/table_facade.h"

#include "base/format.h"
#include "base/log.h"

void CDataTableBase::LogAbsentTable(std::string_view facade, std::string_view operation,
                                    const text::Argument& key) {
    logging::Error("{} {} Error {}", facade, operation, ToText(key));
}
