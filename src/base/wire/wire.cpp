/*
 * Turns Protocol Buffers bytes into typed values and back, using protozero for the encoding.
 * `Next` or `NextPacked` loads one field into the reader's members, and the `Read` overloads then
 * check its form and convert it, so one of those two must return true first. Nested readers share
 * one `Limits`, so what they spend adds up over the whole message. Failures of either direction
 * surface as `Error`, naming the field where one is known.
 */
#include "base/wire/wire.h"

#include <bit>
#include <cstring>
#include <protozero/pbf_reader.hpp>
#include <protozero/pbf_writer.hpp>

namespace wire {
namespace {

/// Far more than any schema needs; it keeps hostile nesting from exhausting the stack.
constexpr int kMaxDepth = 64;

static_assert(std::endian::native == std::endian::little, "packed floats are copied as they lie");

std::string Describe(uint32_t tag, std::string_view reason) {
    return "field " + std::to_string(tag) + " " + std::string(reason);
}

}  // namespace

bool Reader::Next() {
    try {
        protozero::pbf_reader field(rest.data(), rest.size());
        if (!field.next()) {
            return false;
        }
        tag = field.tag();
        switch (field.wire_type()) {
            case protozero::pbf_wire_type::varint:
                form = Form::Varint;
                number = field.get_uint64();
                break;
            case protozero::pbf_wire_type::fixed64:
                form = Form::Fixed64;
                number = field.get_fixed64();
                break;
            case protozero::pbf_wire_type::fixed32:
                form = Form::Fixed32;
                number = field.get_fixed32();
                break;
            // `next` has already thrown for an unknown wire type, so only length-delimited fields
            // get here. `bytes` points into the message, which must outlive the reader.
            default: {
                const protozero::data_view view = field.get_view();
                form = Form::Bytes;
                bytes = {view.data(), view.size()};
            }
        }
        // `length` is what protozero has left after this field: with 10 bytes in `rest` and 7
        // left, 3 are dropped.
        rest.remove_prefix(rest.size() - field.length());
        return true;
    } catch (const protozero::exception& error) {
        throw Error(std::string("malformed field: ") + error.what());
    }
}

// Elements of a packed run carry no tags of their own, so the list's tag is set for error messages
// and the form comes from the element type.
bool Reader::NextPacked(uint32_t listTag, Form elementForm) {
    if (rest.empty()) {
        return false;
    }
    tag = listTag;
    form = elementForm;
    if (form == Form::Varint) {
        const char* position = rest.data();
        try {
            number = protozero::decode_varint(&position, rest.data() + rest.size());
        } catch (const protozero::exception&) {
            Fail("ends inside a packed element");
        }
        rest.remove_prefix(static_cast<size_t>(position - rest.data()));
        return true;
    }
    const size_t size = form == Form::Fixed32 ? sizeof(uint32_t) : sizeof(uint64_t);
    if (rest.size() < size) {
        Fail("ends inside a packed element");
    }
    // A four-byte element fills only the low half of `number` on a little-endian machine, so the
    // rest must be cleared of the previous value.
    number = 0;
    std::memcpy(&number, rest.data(), size);
    rest.remove_prefix(size);
    return true;
}

void Reader::Read(int32_t& value) const {
    // A negative value travels sign-extended to 64 bits, and keeping the low 32 restores it: all
    // ones gives -1.
    value = static_cast<int32_t>(Number(Form::Varint));
}

void Reader::Read(uint32_t& value) const {
    value = static_cast<uint32_t>(Number(Form::Varint));
}

void Reader::Read(int64_t& value) const {
    value = static_cast<int64_t>(Number(Form::Varint));
}

void Reader::Read(uint64_t& value) const {
    value = Number(Form::Varint);
}

void Reader::Read(bool& value) const {
    value = Number(Form::Varint) != 0;
}

void Reader::Read(float& value) const {
    value = std::bit_cast<float>(static_cast<uint32_t>(Number(Form::Fixed32)));
}

void Reader::Read(double& value) const {
    value = std::bit_cast<double>(Number(Form::Fixed64));
}

void Reader::Read(std::string& value) const {
    const std::string_view text = Bytes();
    // Charged before the copy, so a text over the limit is never allocated.
    Spend(0, text.size());
    value = text;
}

void Reader::Spend(size_t entries, size_t bytes) const {
    if (!limits) {
        return;
    }
    // `entries` is the count before the new one is added: with a limit of 3, the third entry sees
    // 2 and passes, and the fourth sees 3 and throws.
    if (entries >= limits->listEntries) {
        Fail("has more than " + std::to_string(limits->listEntries) + " entries");
    }
    // Checked before the subtraction, which would otherwise wrap around to a huge allowance.
    if (bytes > limits->bytes) {
        Fail("would make the message larger than its limit");
    }
    limits->bytes -= bytes;
}

uint64_t Reader::Number(Form expected) const {
    if (form != expected) {
        Fail("has the wrong wire type");
    }
    return number;
}

std::string_view Reader::Bytes() const {
    if (form != Form::Bytes) {
        Fail("has the wrong wire type");
    }
    return bytes;
}

// Used for nested messages and packed runs alike. The outermost reader has depth 0, so one at
// depth 64 can still read its own fields but can't open another level.
Reader Reader::Nested() const {
    if (depth >= kMaxDepth) {
        Fail("is nested too deeply");
    }
    Reader nested(Bytes(), limits);
    nested.depth = depth + 1;
    return nested;
}

void Reader::Fail(std::string_view reason) const {
    throw Error(Describe(tag, reason));
}

void Writer::Write(uint32_t tag, int32_t value) {
    protozero::pbf_writer(output).add_int32(tag, value);
}

void Writer::Write(uint32_t tag, uint32_t value) {
    protozero::pbf_writer(output).add_uint32(tag, value);
}

void Writer::Write(uint32_t tag, int64_t value) {
    protozero::pbf_writer(output).add_int64(tag, value);
}

void Writer::Write(uint32_t tag, uint64_t value) {
    protozero::pbf_writer(output).add_uint64(tag, value);
}

void Writer::Write(uint32_t tag, bool value) {
    protozero::pbf_writer(output).add_bool(tag, value);
}

void Writer::Write(uint32_t tag, float value) {
    protozero::pbf_writer(output).add_float(tag, value);
}

void Writer::Write(uint32_t tag, double value) {
    protozero::pbf_writer(output).add_double(tag, value);
}

// Nested messages are written through here too, since they share the length-delimited form of
// texts.
void Writer::Write(uint32_t tag, const std::string& value) {
    protozero::pbf_writer(output).add_string(tag, value);
}

void Writer::FailUnlisted(uint32_t tag) {
    throw Error(Describe(tag, "holds an unlisted enumeration value"));
}

}  // namespace wire
