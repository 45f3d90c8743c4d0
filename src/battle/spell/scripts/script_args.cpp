/*
 * Turns the text arguments of skill scripts into numbers, logging an error for bad input instead
 * of stopping. The overloads that take a list go through ReadAt, which checks the index and passes
 * the text on to Read, where the parser runs.
 */
#include "battle/spell/scripts/script_args.h"

#include <optional>

#include "base/log.h"
#include "base/parse.h"

namespace script_args {

namespace {

// T follows from the parser passed in. The caller can't tell a failed parse from a real "0": only
// the log differs.
template <class T>
T Read(std::string_view who, std::string_view text, std::optional<T> (*parser)(std::string_view)) {
    if (const std::optional<T> value = parser(text)) return *value;
    logging::Error("[{}] argument \"{}\" is not a number", who, text);
    return 0;
}

// With three arguments, index 2 is parsed and index 3 is reported; an empty list has no valid
// index.
template <class T>
T ReadAt(std::string_view who, const std::vector<std::string>& args, size_t index,
         std::optional<T> (*parser)(std::string_view)) {
    if (index < args.size()) return Read(who, args[index], parser);
    logging::Error("[{}] argument {} is missing", who, index);
    return 0;
}

}  // namespace

float Float(std::string_view who, std::string_view text) {
    return Read(who, text, &parse::TryFloat);
}

int Int(std::string_view who, std::string_view text) {
    return Read(who, text, &parse::TryInt);
}

int64_t Long(std::string_view who, std::string_view text) {
    return Read(who, text, &parse::TryLong);
}

float Float(std::string_view who, const std::vector<std::string>& args, size_t index) {
    return ReadAt(who, args, index, &parse::TryFloat);
}

int Int(std::string_view who, const std::vector<std::string>& args, size_t index) {
    return ReadAt(who, args, index, &parse::TryInt);
}

int64_t Long(std::string_view who, const std::vector<std::string>& args, size_t index) {
    return ReadAt(who, args, index, &parse::TryLong);
}

std::optional<float> Interval(std::string_view who, const std::vector<std::string>& args,
                              size_t index) {
    const float seconds = Float(who, args, index);
    // A missing or unreadable argument arrives here as 0, so it logs twice: once in the helpers,
    // once below. NaN fails this test too.
    if (seconds > 0) return seconds;
    logging::Error("[{}] interval {} is not above 0: the script does not run", who, seconds);
    return std::nullopt;
}

}  // namespace script_args
