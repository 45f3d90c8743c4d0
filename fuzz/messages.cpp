// Every message type of the protocol and the tables, picked by the input's first two bytes, decoded
// from the rest. What decodes must encode to bytes that decode to the same again.
#include <cstdlib>

#include "fuzz/boot.h"
#include "schema_catalog.h"

namespace {

template <class T>
void RoundTrip(std::string_view bytes) {
    T decoded;
    try {
        decoded = wire::Decode<T>(bytes);
    } catch (const wire::Error&) {
        return;
    }
    const std::string encoded = wire::Encode(decoded);
    if (wire::Encode(wire::Decode<T>(encoded)) != encoded) std::abort();
}

constexpr void (*kTypes[])(std::string_view) = {
#define ROUND_TRIP(Type) RoundTrip<Type>,
    FOR_EACH_SCHEMA_MESSAGE(ROUND_TRIP)
#undef ROUND_TRIP
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t type = (data[0] << 8 | data[1]) % std::size(kTypes);
    kTypes[type](Text(data + 2, size - 2));
    return 0;
}
