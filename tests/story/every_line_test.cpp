// Every text the game can say is in the golden record: a line of a scene or
// of the game's own screens (the menu, the records, the replay menu) that no
// record shows is either new and unrecorded or out of every game's reach.
//
// The texts are collected from the source of the story and of the engine,
// every string literal there but the tunes: a line is found as a whole line
// of some record, a piece printed beside a number (a Text(...)) or an answer
// the player types as a piece of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal {
    std::string text;
    std::string where;  // file:line
    bool piece;         // printed beside something else on its row
};

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The string literals of one C++ source file, each with the name of the
// innermost call it is an argument of. Comments, character literals and
// preprocessor lines are skipped.
std::vector<Literal> literals_of(const fs::path& path) {
    const std::string source = read_all(path);
    std::vector<Literal> found;
    std::vector<std::string> calls;  // the name before each open parenthesis
    std::string identifier;  // the last name read, up to the next sign
    bool in_identifier = false;
    int line = 1;
    bool line_start = true;
    for (std::size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c == '\n') {
            ++line;
            line_start = true;
            continue;
        }
        if (line_start && c == '#') {  // a preprocessor line
            while (i + 1 < source.size() && source[i + 1] != '\n') ++i;
            continue;
        }
        if (c != ' ' && c != '\t') line_start = false;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i + 1 < source.size() && source[i + 1] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            std::size_t end = source.find("*/", i + 2);
            line += static_cast<int>(std::count(source.begin() + static_cast<long>(i),
                                                source.begin() + static_cast<long>(end), '\n'));
            i = end + 1;
            continue;
        }
        if (c == '\'') {
            i += source[i + 1] == '\\' ? 3u : 2u;
            continue;
        }
        if (c == '"') {
            std::string text;
            for (++i; source[i] != '"'; ++i) {
                if (source[i] == '\\') ++i;  // the story's texts have no escapes; keep the next byte
                text += source[i];
            }
            const std::string call = calls.empty() ? "" : calls.back();
            if (call != "play_music")
                found.push_back({text, path.filename().string() + ":" + std::to_string(line),
                                 call == "Text" || call == "answer_word"});
            identifier.clear();
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            if (!in_identifier) identifier.clear();
            identifier += c;
            in_identifier = true;
            continue;
        }
        in_identifier = false;
        if (c == '(') calls.push_back(identifier);
        if (c == ')' && !calls.empty()) calls.pop_back();
        if (c != ' ' && c != '\t') identifier.clear();
    }
    return found;
}

std::string without_trailing_blanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(GoldenRecord, ShowsEveryTextTheGameCanSay) {
    const fs::path root = MATKA_SOURCE_DIR;
    std::vector<std::string> record_lines;
    std::string record;
    for (const auto& entry : fs::directory_iterator(root / "tests/story"))
        if (entry.path().extension() == ".txt") record += read_all(entry.path()) + "\n";
    std::istringstream lines(record);
    for (std::string l; std::getline(lines, l);) record_lines.push_back(l);
    std::sort(record_lines.begin(), record_lines.end());
    ASSERT_FALSE(record_lines.empty()) << "no golden record under tests/story";

    std::vector<Literal> texts;
    for (const char* folder : {"src/game", "src/scenes"})
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            std::vector<Literal> more = literals_of(entry.path());
            texts.insert(texts.end(), more.begin(), more.end());
        }
    ASSERT_GT(texts.size(), 300u) << "the scan of the story's source finds its texts";

    std::vector<std::string> unrecorded;
    for (const Literal& literal : texts) {
        const std::string shown = without_trailing_blanks(literal.text);
        if (shown.empty()) continue;  // empty lines and blanking rows
        const bool found = literal.piece ? record.find(shown) != std::string::npos
                                         : std::binary_search(record_lines.begin(), record_lines.end(), shown);
        if (!found) unrecorded.push_back(literal.where + ": \"" + literal.text + "\"");
    }
    std::string list;
    for (const std::string& text : unrecorded) list += "  " + text + "\n";
    EXPECT_TRUE(unrecorded.empty()) << "texts the golden record never shows (a game in tests/story/*.keys must "
                                       "reach each, and its record be written with tools/golden.sh):\n"
                                    << list;
}

}  // namespace
