// The keys of the games of the golden record (tests/story/NAME.keys), as a
// player types them: each line with its Enter. The winning trip lives there
// once (winning_trip.keys), for the record, the game tests and the benches.
//
// A keys file has one typed line per line; "# ..." is a comment, "## NAME"
// (or "## NAME: words") starts the part called NAME, and "< FILE -PART..."
// types another file's keys without the parts named (tools/golden.sh reads
// the same).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef MATKA_SOURCE_DIR
#error "MATKA_SOURCE_DIR names the source tree, where tests/story is"
#endif

namespace matka {

namespace story_keys_detail {

inline std::string read_keys(const std::string& name, const std::vector<std::string>& without,
                             const std::string& only) {
    std::ifstream in(std::string(MATKA_SOURCE_DIR) + "/tests/story/" + name);
    if (!in) std::abort();  // a test's own data is missing: nothing can be played
    std::string keys, line, part;
    bool skip = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            part = line.substr(3, line.find(':') == std::string::npos ? std::string::npos : line.find(':') - 3);
            skip = std::find(without.begin(), without.end(), part) != without.end() || (!only.empty() && part != only);
        } else if (line.rfind('#', 0) == 0) {
        } else if (skip) {
        } else if (line.rfind("< ", 0) == 0) {
            std::istringstream words(line.substr(2));
            std::string file, word;
            words >> file;
            std::vector<std::string> left_out;
            while (words >> word) left_out.push_back(word.substr(1));
            keys += read_keys(file, left_out, "");
        } else {
            keys += line + "\n";
        }
    }
    return keys;
}

}  // namespace story_keys_detail

// Every key of tests/story/`name`, leaving out the parts named in `without`.
inline std::string story_keys(const std::string& name, std::initializer_list<std::string> without = {}) {
    return story_keys_detail::read_keys(name, without, "");
}

// The keys of the one part `part` of tests/story/`name`.
inline std::string story_part(const std::string& name, const std::string& part) {
    return story_keys_detail::read_keys(name, {}, part);
}

}  // namespace matka
