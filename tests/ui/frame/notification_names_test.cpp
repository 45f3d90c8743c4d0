// Reads the game's sources for the notifications that its windows listen for and those that it
// sends, by their NotifyStrings constants, since a name sent that no window hears, or heard that
// nothing sends, is a notification that goes nowhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/build_paths.h"

namespace {

namespace fs = std::filesystem;

// Relative to the source root. The scan skips this header, since it defines the names and neither
// sends nor hears them.
constexpr char kNames[] = "src/ui/frame/mvc/notify_strings.h";

/// Heard by some window, and sent by nothing here.
const std::map<std::string, std::string, std::less<>> kHeardUnsent = {
    {"ADD_FUNC", "the unlock window listens for it; no feature built here sends it"},
    {"BatDelMail", "the mail window listens for it; the mail module sends no such notice"},
    {"BATTLE_CAPACITY", "the lobby listens for it; no feature built here sends it"},
    {"BATTLE_LEVEL_UI_EFF_SHOW", "the battle listens for it; no mode built here sends it"},
    {"BATTLE_VFX_BOSS_DEAD_UI", "the battle listens for it; no mode built here sends it"},
    {"CloseHWRelateAlreadyCallback",
     "the real-name window listens for it; no channel built here sends it"},
    {"Currency_BattleKey", "the battle listens for it; no mode built here sends it"},
    {"CurrencyKeyRotate", "the currency bars listen for it; no feature built here sends it"},
    {"CurrentWaveOver", "the battle listens for it; no mode built here sends it"},
    {"DelMail", "the mail window listens for it; the mail module sends no such notice"},
    {"DrawRefresh", "the relique detail window listens for it; no feature built here sends it"},
    {"Grow_Fund_NextRound", "the welfare window listens for it; no feature built here sends it"},
    {"GetFirstChargeAwardSucessed",
     "the first purchase's window listens for it; its gifts are told of by their own notice"},
    {"HuaWeiGuestRsp", "the real-name window listens for it; no channel built here sends it"},
    {"MainUI_CardRedCountUpdate", "the lobby listens for it; no feature built here sends it"},
    {"MainUI_LimitTimeRedNode", "the lobby listens for it; no feature built here sends it"},
    {"MainUI_ShopRedCountUpdate", "the lobby listens for it; no feature built here sends it"},
    {"MainUI_TimeBoxUpdate", "the lobby listens for it; no feature built here sends it"},
    {"MainUI_UpdateExp", "the lobby listens for it; no feature built here sends it"},
    {"NewSeason", "the battle pass window lists it and lets it pass; nothing sends it"},
    {"MatchDefenceTime_me_dead", "the battle listens for it; no mode built here sends it"},
    {"Mode_Adventure_CurrentWaveOver", "the battle listens for it; no mode built here sends it"},
    {"Mode_Adventure_UpdateCurrentWave", "the battle listens for it; no mode built here sends it"},
    {"Mode_Greedy_CurrentWaveOver", "the battle listens for it; no mode built here sends it"},
    {"Mode_Greedy_UpdateCurrentWave", "the battle listens for it; no mode built here sends it"},
    {"Mode_Login_BindZorvan_Success",
     "the settings window listens for it; no login road built here sends it"},
    {"Mode_Login_FillAccountInfo",
     "the login window listens for it; no login road built here sends it"},
    {"Mode_Login_OfficialLoginFail",
     "the login window listens for it; no login road built here sends it"},
    {"Mode_Login_OfficialWriteLocal",
     "the login window listens for it; no login road built here sends it"},
    {"Mode_Login_OneKey_Regist",
     "the login window listens for it; no login road built here sends it"},
    {"Mode_Login_ResetPwd", "the login window listens for it; no login road built here sends it"},
    {"Mode_Login_VerifyName",
     "the settings, phone and real-name windows listen for it; no login road built here sends it"},
    {"Mode_Relique_UpdateData", "the lobby listens for it; no feature built here sends it"},
    {"Mode_Relique_UpdateUI", "the lobby listens for it; no feature built here sends it"},
    {"PUB_NETCONNECT_UPDATE", "the lobby listens for it; no feature built here sends it"},
    {"refreshFuncUnLockFistVo", "the unlock window listens for it; no feature built here sends it"},
    {"ShoppingHideRedPoint", "the lobby listens for it; no feature built here sends it"},
    {"ShowGiftActivityUI", "the lobby listens for it; no feature built here sends it"},
    {"UpdateCurrentWave", "the battle listens for it; no mode built here sends it"},
    {"UpdatePrivilegeState", "the lobby listens for it; no feature built here sends it"},
    {"UpdateWave", "the battle listens for it; no mode built here sends it"},
};

/// Sent, and heard by no window here.
const std::map<std::string, std::string, std::less<>> kSentUnheard = {
    {"PUB_NOTIFICATION", "the frame's general notice, which no window built here takes"},
};

// A file that cannot be opened gives an empty string and no error. The temporary stream lives
// until the end of the statement, long enough for its buffer to be copied.
std::string ReadFile(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

/// The constants, "Namespace::Name" or "Name" for those at the top, and their texts.
std::map<std::string, std::string> ReadNames(const std::string& header) {
    // Works on the form of the lines and not on a parse: a namespace opens and a constant stands
    // on one line, and a namespace closes with its comment. `spaces` holds the namespaces open at
    // the current line, outermost first.
    std::map<std::string, std::string> names;
    std::vector<std::string> spaces;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("namespace ") && line.ends_with(" {")) {
            // Cuts the 10 characters of "namespace " and the 2 of " {": "namespace Mail {" has 16,
            // and 16 - 12 leaves the 4 of "Mail".
            spaces.push_back(line.substr(10, line.size() - 12));
        } else if (line.starts_with("}  // namespace")) {
            // Each closing line has to match an opening one seen before. A closing brace without
            // this comment would leave its namespace on the stack and in the names that follow.
            spaces.pop_back();
        } else if (line.starts_with("constexpr Name ")) {
            const size_t equals = line.find(" = \"");
            // The name starts after the 15 characters of "constexpr Name ". In `constexpr Name A =
            // "b";` the separator is found at 16, so the name is 1 character long; the text starts
            // 4 further on, at 20, and ends before the last quote at 21.
            std::string name = line.substr(15, equals - 15);
            // Prefixes the inner namespaces from the innermost outwards and stops before index 0,
            // so the outermost is left out: with NotifyStrings and Mail open, X becomes "Mail::X".
            for (size_t i = spaces.size(); i-- > 1;) name = spaces[i] + "::" + name;
            names[name] = line.substr(equals + 4, line.rfind('"') - equals - 4);
        }
    }
    return names;
}

/// A qualified identifier, such as `NotifyStrings::Mail::ShowRedPoint`, and where it stands.
struct Token {
    std::string text;
    // An offset into the stripped code that CodeOnly returns, not into the file.
    size_t at = 0;
};

bool IsWordCharacter(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// The source without its comments and with its literals emptied. A literal ends at its line's
/// end at the latest, and a raw one at its own end.
std::string CodeOnly(const std::string& source) {
    std::string code;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            // Stops one short of the line break, so the loop's increment lands on it and it is
            // kept; ListEnd depends on line breaks to find the end of a macro. For a comment on
            // the last line without a break, the minimum ends the loop.
            i = std::min(source.find('\n', i), source.size()) - 1;
        } else if (source.compare(i, 2, "/*") == 0) {
            // Moves to the closing slash, which the increment then passes. With no closing mark,
            // size - 2 + 1 is the last character and the loop ends.
            i = std::min(source.find("*/", i), source.size() - 2) + 1;
        } else if (source.compare(i, 3, "R\"(") == 0) {
            // Recognised at its R, before the quote is reached. Treated as an ordinary literal it
            // would end at its first inner quote or line break, and the rest would be read as
            // code.
            code += "R\"\"";
            i = std::min(source.find(")\"", i), source.size() - 2) + 1;
        } else if (source[i] == '"' ||
                   (source[i] == '\'' && (i == 0 || !IsWordCharacter(source[i - 1])))) {
            // A single quote straight after a word character, as in 1'000, is a digit separator;
            // it does not come here and is copied like any other character.
            const char quote = source[i];
            // The quotes are kept and what lies between them is dropped. The second test needs
            // this: it recognises a spelled-out name by the opening quote that remains.
            code += quote;
            for (++i; i < source.size() && source[i] != quote && source[i] != '\n'; ++i) {
                // Adds one at a backslash, so the escaped character is skipped too and an escaped
                // quote does not end the literal.
                i += source[i] == '\\';
            }
            code += quote;
        } else {
            code += source[i];
        }
    }
    return code;
}

std::vector<Token> Tokens(const std::string& code) {
    // Splits the code into words, joining those linked by "::" without spaces into one token.
    // Punctuation yields no token, so in `namespace mail = NotifyStrings::Mail;` the third token
    // is already the qualified name.
    std::vector<Token> tokens;
    for (size_t i = 0; i < code.size();) {
        if (!IsWordCharacter(code[i])) {
            ++i;
            continue;
        }
        Token token{.at = i};
        while (i < code.size()) {
            while (i < code.size() && IsWordCharacter(code[i])) token.text += code[i++];
            // At the end of the code i equals the size, where compare is still allowed and finds
            // no "::", so the loop ends without reading past the text.
            if (code.compare(i, 2, "::") != 0) break;
            token.text += "::";
            i += 2;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

/// Where a control's list of the names that it listens for ends, when one starts at `at`.
size_t ListEnd(const std::string& code, const Token& token) {
    // For a call the end is the parenthesis matching the first one; in `CControlBase({A, B})` with
    // the token at 0 that is offset 19. The same word without a parenthesis directly behind it,
    // such as a base class in a declaration, starts no list.
    if (token.text == "CControlBase" || token.text == "REGISTER_PLAIN_CONTROL") {
        size_t at = token.at + token.text.size();
        if (code[at] != '(') return 0;
        for (int depth = 0; at < code.size(); ++at) {
            // Adds 1 for an opening and takes 1 for a closing parenthesis, so nested calls inside
            // the list do not end it early.
            depth += (code[at] == '(') - (code[at] == ')');
            if (depth == 0) return at;
        }
    }
    // Takes a macro at its definition, not at its use: "#define " is 8 characters long and has to
    // end exactly where the token begins.
    if (token.text.ends_with("NOTIFICATIONS") && code.rfind("#define ", token.at) == token.at - 8) {
        size_t end = token.at;
        // Goes on to the next line break as long as the one found follows a backslash, which
        // continues the macro. A definition on the last line without a break ends with the code.
        do end = code.find('\n', end + 1);
        while (end != std::string::npos && code[end - 1] == '\\');
        return std::min(end, code.size());
    }
    // Zero stands for no list. It cannot be a real end, which lies after the token that opens the
    // list.
    return 0;
}

bool NextToComparison(const std::string& code, const Token& token) {
    // Steps over spaces on both sides, so `n.Name == NotifyStrings::X` and `NotifyStrings::X !=
    // n.Name` are both recognised.
    size_t before = token.at;
    while (before > 0 && code[before - 1] == ' ') --before;
    size_t after = token.at + token.text.size();
    while (after < code.size() && code[after] == ' ') ++after;
    const auto comparison = [&](size_t at) {
        return code.compare(at, 2, "==") == 0 || code.compare(at, 2, "!=") == 0;
    };
    // The check for at least 2 comes first, since `before - 2` on an unsigned offset would
    // otherwise wrap around.
    return (before >= 2 && comparison(before - 2)) || comparison(after);
}

struct Uses {
    // Holds the texts of the notifications and not their constants, gathered over all files, so
    // two constants with the same text count as one.
    std::set<std::string> heard, sent;
};

/// A name in a window's list is heard; one compared with a notification's is neither; any other
/// use passes it on to be sent.
void ReadUses(const std::string& source, const std::map<std::string, std::string>& names,
              Uses& uses) {
    const std::string code = CodeOnly(source);
    const std::vector<Token> tokens = Tokens(code);
    // Maps a prefix used in this file to the inner namespace it stands for. NotifyStrings itself
    // maps to nothing, because ReadNames leaves the outermost namespace out of its keys.
    std::map<std::string, std::string> aliases{{"NotifyStrings", ""}};
    std::vector<std::string> opened;
    // A first pass collects the aliases and opened namespaces of the whole file, without regard to
    // scope, before names are resolved.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const std::string& next = tokens[i + 1].text;
        if (tokens[i].text == "namespace" && i + 2 < tokens.size() &&
            tokens[i + 2].text.starts_with("NotifyStrings")) {
            // "NotifyStrings::" has 15 characters, so "NotifyStrings::Mail" leaves "Mail". Plain
            // "NotifyStrings" has 13; the minimum then gives an empty rest, where substr(15) would
            // throw.
            aliases[next] =
                tokens[i + 2].text.substr(std::min<size_t>(15, tokens[i + 2].text.size()));
        } else if (tokens[i].text == "using" && next == "namespace" && i + 2 < tokens.size() &&
                   tokens[i + 2].text.starts_with("NotifyStrings")) {
            opened.push_back(
                tokens[i + 2].text.substr(std::min<size_t>(15, tokens[i + 2].text.size())));
        }
    }
    // Finds the constant that a token means, or null for ordinary words. With `mail` standing for
    // "Mail", "mail::ShowRedPoint" is looked up as "Mail::ShowRedPoint". Aliases are tried before
    // opened namespaces, and the first known candidate wins. The pointer leads into `names` and is
    // valid as long as that map is.
    const auto resolve = [&](const std::string& text) -> const std::string* {
        std::vector<std::string> candidates;
        for (const auto& [alias, space] : aliases) {
            if (text.starts_with(alias + "::")) {
                const std::string rest = text.substr(alias.size() + 2);
                candidates.push_back(space.empty() ? rest : space + "::" + rest);
            }
        }
        for (const std::string& space : opened) {
            candidates.push_back(space.empty() ? text : space + "::" + text);
        }
        for (const std::string& candidate : candidates) {
            if (const auto found = names.find(candidate); found != names.end())
                return &found->second;
        }
        return nullptr;
    };
    size_t listEnd = 0;
    for (const Token& token : tokens) {
        // Inside a list no new one is looked for, so the outer end stands until it is passed.
        if (token.at >= listEnd) {
            if (const size_t end = ListEnd(code, token)) listEnd = end;
        }
        const std::string* name = resolve(token.text);
        if (!name) continue;
        // Position decides: before the list's end the name is heard. Beyond it a comparison counts
        // as neither, because a window testing what it received would otherwise pass for a sender.
        if (token.at < listEnd) {
            uses.heard.insert(*name);
        } else if (!NextToComparison(code, token)) {
            uses.sent.insert(*name);
        }
    }
}

std::string Listed(const std::set<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += "\n  " + name;
    return list;
}

TEST(NotificationNames, EachHeardOneIsSentAndEachSentOneHeardOrSaysWhyNot) {
    const fs::path root = build_paths::SourceDir();
    const std::map<std::string, std::string> names = ReadNames(ReadFile(root / kNames));
    // Guards against a header that was not found or whose lines changed form. With few or no names
    // read, hardly anything would resolve and the checks below would say little.
    ASSERT_GT(names.size(), 100u);
    Uses uses;
    // Every window hears the change of language.
    uses.heard.insert(names.at("PUB_LANGUAGE_UPDATE"));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "src")) {
        const fs::path& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        if (path == root / kNames) continue;
        const std::string source = ReadFile(path);
        // A file that does not mention NotifyStrings cannot open or alias it either, so it is
        // passed over without being split into tokens.
        if (source.find("NotifyStrings") == std::string::npos) continue;
        ReadUses(source, names, uses);
    }
    // Compared after all files are read, since a notification's sender and its listener may stand
    // in different ones.
    std::set<std::string> heardUnsent, sentUnheard, stale;
    for (const std::string& name : uses.heard) {
        if (!uses.sent.contains(name) && !kHeardUnsent.contains(name)) heardUnsent.insert(name);
    }
    for (const std::string& name : uses.sent) {
        if (!uses.heard.contains(name) && !kSentUnheard.contains(name)) sentUnheard.insert(name);
    }
    // An exception holds only while its reason does. Once a listed name is sent, or is no longer
    // heard, its entry has to be removed or this test fails; the other table is checked the same
    // way round.
    for (const auto& [name, reason] : kHeardUnsent) {
        if (uses.sent.contains(name) || !uses.heard.contains(name)) stale.insert(name);
    }
    for (const auto& [name, reason] : kSentUnheard) {
        if (uses.heard.contains(name) || !uses.sent.contains(name)) stale.insert(name);
    }
    EXPECT_TRUE(heardUnsent.empty()) << "heard, sent by nothing:" << Listed(heardUnsent);
    EXPECT_TRUE(sentUnheard.empty()) << "sent, heard by no window:" << Listed(sentUnheard);
    EXPECT_TRUE(stale.empty()) << "listed here, but no longer so:" << Listed(stale);
}

TEST(NotificationNames, AreNeverSpelledOutWhereTheyAreSentOrHeard) {
    const fs::path root = build_paths::SourceDir();
    std::vector<std::string> spelled;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "src")) {
        const fs::path& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        // With comments gone and literals emptied, a pattern quoted inside either cannot match,
        // while a real call still shows its opening quote.
        const std::string code = CodeOnly(ReadFile(path));
        const std::string file = fs::relative(path, root).string();
        for (const char* use :
             {"SendNotification(\"", ".Name == \"", ".Name != \"", "CControlBase({\""}) {
            if (code.find(use) != std::string::npos) spelled.push_back(file + ": " + use);
        }
        for (size_t at = code.find("REGISTER_PLAIN_CONTROL("); at != std::string::npos;
             at = code.find("REGISTER_PLAIN_CONTROL(", at + 1)) {
            // A view of the code from the macro's name to the first closing parenthesis. One quote
            // in it is enough to show that a name was written out.
            const std::string_view list(code.data() + at, code.find(')', at) - at);
            if (list.find('"') != std::string_view::npos)
                spelled.push_back(file + ": a window's list");
        }
    }
    EXPECT_TRUE(spelled.empty()) << testing::PrintToString(spelled);
}

}  // namespace
