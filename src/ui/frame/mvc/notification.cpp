/*
 * Throws `std::logic_error` naming the held type and the wanted one.
 */
#include "ui/frame/mvc/notification.h"

void AnyValue::ThrowMismatch(const std::type_info& wanted) const {
    throw std::logic_error(
        fmt::format("A value of type {} was read as {}", value.type().name(), wanted.name()));
}
