/*
 * Throws the error for reading an empty `Row`, naming its type.
 */
#include "config/row.h"

#include <stdexcept>

#include "base/format.h"

void ThrowMissingRow(const char* typeName) {
    throw std::out_of_range(Format("a missing {0} row was read", typeName));
}
