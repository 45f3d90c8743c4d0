/*
 * Walks the scene's components, keeps the texts that are active, enabled and visible, and tests
 * each for a bare id or key, leftover English, overflow and characters without a glyph. Findings
 * pass through one logger, whose set of keys both drops repeats and gives the fault count. The
 * English test matches against patterns cut from the language code's untranslated strings, which
 * are cut again when the number of those strings changes.
 */
#include "play/text_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

#include "base/log.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/typeface.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"

namespace {

const std::regex kPlaceholder(R"(\{[0-9]+(:[^{}]*)?\}|%s[0-9]*|%d)");
const std::regex kKey(R"((eText_|Attr_|WindowID_)\w+)");
// At most eight digits, so std::stoi in Look stays within an int.
const std::regex kNumber("[0-9]{6,8}");

/// The object and the two above it, enough to tell a text's window.
std::string PlaceOf(const Ref<SceneObject>& object) {
    std::string place = object->Name();
    Ref<SceneObject> above = object->Parent();
    for (int level = 0; above && level < 2; ++level, above = above->Parent())
        place = above->Name() + "/" + place;
    return place;
}

/// Whether a player can see the text at all: neither faded out, by its own colour or a group
/// above it, nor shrunk to nothing. A banner that narrows with its text faded out is not judged.
bool Seen(const Text& shown) {
    constexpr float kUnseen = 0.02f;
    // Opacity multiplies up the parents: 0.5 under groups of 0.2 and 0.1 gives 0.01, which is
    // below the limit and counts as unseen.
    float alpha = shown.GetColor().a * shown.tint.a;
    for (Ref<SceneObject> at = shown.Node(); at && alpha > kUnseen; at = at->Parent())
        if (const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>();
            group && group->Enabled())
            alpha *= group->Alpha();
    const Vec3 scale = shown.Node()->WorldScale();
    return alpha > kUnseen && std::abs(scale.x) > kUnseen && std::abs(scale.y) > kUnseen;
}

bool HasLetter(std::string_view text) {
    // The cast is needed because std::isalpha is undefined for negative values, which UTF-8 bytes
    // can be in a plain char.
    return std::ranges::any_of(text,
                               [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

}  // namespace

void TextCheck::Look() {
    Scene::Instance().Broadcast([&](Component& component) {
        const auto* shown = dynamic_cast<const Text*>(&component);
        if (!shown || !shown->Node()->ActiveInHierarchy() || !shown->Enabled() || !Seen(*shown))
            return;
        const std::string& text = shown->GetText();
        if (text.empty()) return;
        const std::string where = PlaceOf(shown->Node());
        // A number counts as an id only if the common texts hold an entry for it, so other large
        // amounts pass.
        if (std::regex_match(text, kKey) ||
            (std::regex_match(text, kNumber) &&
             !DataTableMgr::Instance().GetCommonTextById(std::stoi(text)).empty()))
            Log("an id in place of a text", where, text);
        if (Untranslated(text)) Log("English for want of a translation", where, text);
        if (shown->Overflows()) Log("a text too long for its box", where, text, true);
        // NextCharacter advances the index. Control characters such as line breaks need no glyph,
        // and the first missing one ends the scan.
        for (size_t at = 0; at < text.size();) {
            const char32_t character = text::NextCharacter(text, at);
            if (character >= U' ' && !Typeface::Instance().Draws(character)) {
                Log("a character that no face draws", where, text, true);
                break;
            }
        }
    });
}

void TextCheck::Log(const std::string& fault, const std::string& where, const std::string& text,
                    bool byPlace) {
    // A box that changes its text, such as a number, is told of once.
    if (!logged.insert(fault + '\n' + (byPlace ? where : text)).second) return;
    logging::Error("{}{} at {}: \"{}\"", kPrefix, fault, where, text);
}

bool TextCheck::Untranslated(const std::string& text) {
    const auto& english = language::Untranslated();
    if (english.size() != untranslatedSeen) {
        untranslatedSeen = english.size();
        untranslated.clear();
        for (const std::string& each : english) {
            // A string such as "{0}/{1}" has no words to translate.
            if (!HasLetter(each)) continue;
            Pieces pieces;
            std::sregex_token_iterator piece(each.begin(), each.end(), kPlaceholder, -1);
            for (; piece != std::sregex_token_iterator(); ++piece) pieces.push_back(*piece);
            untranslated.push_back(std::move(pieces));
        }
    }
    // The text as shown, with whatever its placeholders were given.
    return std::ranges::any_of(untranslated, [&](const Pieces& pieces) {
        if (pieces.size() == 1) return text == pieces.front();
        if (!text.starts_with(pieces.front()) || !text.ends_with(pieces.back())) return false;
        // Middle pieces must follow in order without overlap. For "Kill {0} of {1} foes", the text
        // "Kill 3 of 10 foes" starts at 5, finds " of " at 6 and moves to 10; the last piece needs
        // 5 more, and 15 fits in 17.
        size_t at = pieces.front().size();
        for (size_t i = 1; i + 1 < pieces.size(); ++i) {
            at = text.find(pieces[i], at);
            if (at == std::string::npos) return false;
            at += pieces[i].size();
        }
        return at + pieces.back().size() <= text.size();
    });
}
