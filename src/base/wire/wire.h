#pragma once

/// The Protocol Buffers wire form of the structs that scripts/generate_schema.py makes from the
/// `.proto` files. Callers need only `Encode`, `Decode` and `Error`; `Reader` and `Writer` serve
/// the generated code. Nothing here has shared state, so any thread may use it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/wire/optional.h"

namespace wire {

/// Bytes that are not a message of the expected type, or a value that has no wire form.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What one decoding may make, for bytes from a peer: the entries of any one list, and the bytes of
/// all list entries and texts together. A small frame of empty entries would otherwise decode to
/// many times its size.
struct Limits {
    size_t listEntries = SIZE_MAX;
    size_t bytes = SIZE_MAX;
};

template <class T>
concept Message = requires {
    T::kTypeName;
};

template <class T>
concept Enumeration = std::is_enum_v<T>;

/// Walks the fields of one message. A field that nobody reads is skipped.
class Reader {
public:
    /// `limits` are spent as the fields are read, so they must outlive the reader.
    explicit Reader(std::string_view message, Limits* limits = nullptr)
        : rest(message), limits(limits) {}

    /// Moves to the next field; false at the end.
    bool Next();
    uint32_t Tag() const { return tag; }

    void Read(int32_t& value) const;
    void Read(uint32_t& value) const;
    void Read(int64_t& value) const;
    void Read(uint64_t& value) const;
    void Read(bool& value) const;
    void Read(float& value) const;
    void Read(double& value) const;
    void Read(std::string& value) const;

    template <Enumeration E>
    void Read(E& value) const {
        value = static_cast<E>(Number(Form::Varint));
        if (!IsListed(value)) {
            Fail("holds an unlisted enumeration value");
        }
    }

    template <Message M>
    void Read(M& message) const {
        Reader fields = Nested();
        message.Read(fields);
    }

    template <class T>
    void Read(Optional<T>& value) const {
        Read(value.Ensure());
    }

    /// Appends one element, or all those of a packed run of numbers.
    template <class T>
    void Read(std::vector<T>& list) const {
        if constexpr (std::is_class_v<T>) {
            Spend(list.size(), sizeof(T));
            Read(list.emplace_back());
        } else if (form == Form::Bytes) {
            for (Reader run = Nested(); run.NextPacked(tag, kFormOf<T>);) {
                run.Read(list);
            }
        } else {
            T value{};
            Read(value);
            Spend(list.size(), sizeof(T));
            list.push_back(value);
        }
    }

private:
    enum class Form { Varint, Fixed64, Bytes, Fixed32 };

    template <class T>
    static constexpr Form kFormOf = std::is_same_v<T, float>    ? Form::Fixed32
                                    : std::is_same_v<T, double> ? Form::Fixed64
                                                                : Form::Varint;

    bool NextPacked(uint32_t listTag, Form elementForm);
    /// Takes one more entry of a list that holds `entries`, of `bytes`, from the limits.
    void Spend(size_t entries, size_t bytes) const;
    uint64_t Number(Form expected) const;
    std::string_view Bytes() const;
    Reader Nested() const;
    [[noreturn]] void Fail(std::string_view reason) const;

    std::string_view rest;
    Limits* limits;  // none when the bytes are trusted
    int depth = 0;
    uint32_t tag = 0;
    Form form = Form::Varint;
    uint64_t number = 0;     // the current field's value, unless its form is `Bytes`
    std::string_view bytes;  // its value when it is
};

/// Collects the fields of one message.
class Writer {
public:
    /// Writes a single member unless it holds its declared default.
    template <class T, class Default>
    void WriteUnless(uint32_t tag, const T& value, const Default& declaredDefault) {
        if (value != declaredDefault) {
            Write(tag, value);
        }
    }

    void Write(uint32_t tag, int32_t value);
    void Write(uint32_t tag, uint32_t value);
    void Write(uint32_t tag, int64_t value);
    void Write(uint32_t tag, uint64_t value);
    void Write(uint32_t tag, bool value);
    void Write(uint32_t tag, float value);
    void Write(uint32_t tag, double value);
    void Write(uint32_t tag, const std::string& value);

    template <Enumeration E>
    void Write(uint32_t tag, E value) {
        if (!IsListed(value)) {
            FailUnlisted(tag);
        }
        Write(tag, static_cast<int32_t>(value));
    }

    template <Message M>
    void Write(uint32_t tag, const M& message) {
        Writer fields;
        message.Write(fields);
        Write(tag, fields.output);
    }

    /// A present member is written even when it is empty.
    template <class T>
    void Write(uint32_t tag, const Optional<T>& value) {
        if (value) {
            Write(tag, *value);
        }
    }

    /// Lists are never packed.
    template <class T>
    void Write(uint32_t tag, const std::vector<T>& list) {
        for (const T& element : list) {
            Write(tag, element);
        }
    }

    std::string Take() { return std::move(output); }

private:
    [[noreturn]] static void FailUnlisted(uint32_t tag);

    std::string output;
};

/// Throws `Error` when a member holds a value that its enumeration does not list.
template <Message M>
std::string Encode(const M& message) {
    Writer writer;
    message.Write(writer);
    return writer.Take();
}

/// Gives the whole message or throws `Error`, also where it would pass `limits`.
template <Message M>
M Decode(std::string_view bytes, Limits limits = {}) {
    M message;
    Reader reader(bytes, &limits);
    message.Read(reader);
    return message;
}

}  // namespace wire
