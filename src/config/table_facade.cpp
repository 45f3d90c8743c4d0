#include "config/table_facade.h"

#include "core/log/diagnostic.h"

void CDataTableBase::LogAbsentTable(std::string_view facade, std::string_view operation,
                                    const text::Argument& key) {
    Diagnostic::Error("{0} {1} Error {2}", facade, operation, ToText(key));
}
