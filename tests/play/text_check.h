#pragma once

#include <set>
#include <string>
#include <vector>

/// Reads every text on the screen that a player can see, as a player of another language would,
/// and logs as an error, once each, a text shown in English for want of its translation, an id or
/// key shown in place of a text, a text that does not fit its box, and a character that no face
/// draws.
class TextCheck {
public:
    /// Errors that begin so are the check's own, which end the run only once it is over.
    static constexpr const char* kPrefix = "Text check: ";

    void Look();
    /// How many faults it has logged.
    int Faults() const { return static_cast<int>(logged.size()); }

private:
    /// The fixed parts of an untranslated English text, between its placeholders.
    using Pieces = std::vector<std::string>;

    void Log(const std::string& fault, const std::string& where, const std::string& text,
             bool byPlace = false);
    bool Untranslated(const std::string& text);

    std::set<std::string> logged;
    std::vector<Pieces> untranslated;
    size_t untranslatedSeen = 0;
};
