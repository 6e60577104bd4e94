#include "program/best_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace matka {

namespace {

// The file, one field a line:
//   day 2027-01-02
//   points 73
//   name 56756b6b6f     (the name's code page 437 bytes in hexadecimal, so
//                        that no byte typed can break a line)
struct Stored {
    std::string day;
    DayBest best;
};

std::string hex_of(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        out += HEX[byte >> 4];
        out += HEX[byte & 15];
    }
    return out;
}

std::optional<std::string> bytes_of(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (char c : hex.substr(i, 2)) {
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        out += static_cast<char>(value);
    }
    return out;
}

// One entry of the record: a word (after any white space), then the rest of
// its line. Read by hand rather than through a string stream, which would
// bring the C++ library's whole locale machinery into the program.
bool next_entry(std::string_view& rest, std::string& key, std::string& value) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t start = 0;
    while (start < rest.size() && blank(rest[start])) ++start;
    if (start == rest.size()) return false;
    std::size_t end = start;
    while (end < rest.size() && !blank(rest[end])) ++end;
    key.assign(rest.substr(start, end - start));
    std::size_t line_end = rest.find('\n', end);
    value.assign(rest.substr(end, line_end == std::string_view::npos ? std::string_view::npos : line_end - end));
    rest.remove_prefix(line_end == std::string_view::npos ? rest.size() : line_end + 1);
    return true;
}

// The record in the file; nothing when there is none or it is not one.
std::optional<Stored> read_stored(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char chunk[512];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0 && text.size() < 4096) text.append(chunk, static_cast<std::size_t>(got));
    ::close(fd);
    std::string_view rest = text;
    std::string key, value;
    Stored stored;
    bool day = false, points = false, name = false;
    while (next_entry(rest, key, value)) {
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (key == "day") {
            stored.day = value;
            day = true;
        } else if (key == "points") {
            char* end = nullptr;
            errno = 0;
            stored.best.points = std::strtof(value.c_str(), &end);
            points = errno == 0 && end != value.c_str() && *end == '\0';
        } else if (key == "name") {
            auto bytes = bytes_of(value);
            if (bytes) stored.best.name = Cp437String(*bytes);
            name = bytes.has_value();
        }
    }
    if (!day || !points || !name) return std::nullopt;
    return stored;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The record written whole beside the file, then renamed over it.
bool write_stored(const std::string& path, const Stored& stored) {
    char points[32];
    std::snprintf(points, sizeof points, "%.9g", static_cast<double>(stored.best.points));
    std::string text = "day " + stored.day + "\npoints " + points + "\nname " + hex_of(stored.best.name.bytes()) + "\n";
    std::string temporary = path + ".new." + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = write_all(fd, text);
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string local_day(std::time_t when) {
    std::tm parts{};
    localtime_r(&when, &parts);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &parts);
    return day;
}

BestFile::BestFile(std::string path, std::function<std::time_t()> now) : path_(std::move(path)), now_(std::move(now)) {}

DayBest BestFile::current() {
    std::string today = local_day(now_());
    auto stored = read_stored(path_);
    if (stored) {
        if (stored->day != today) return DayBest{};
        kept_ = stored->best;
        return stored->best;
    }
    // A file that cannot be read (not there yet, or damaged) holds no
    // record; a record this game set and could not write is still shown.
    return kept_;
}

DayBest BestFile::offer(const DayBest& record) {
    std::string today = local_day(now_());
    kept_ = record;
    int lock = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) return record;
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    DayBest result = record;
    auto stored = read_stored(path_);
    if (stored && stored->day == today && stored->best.points >= record.points)
        result = stored->best;  // another game's record came first, and is as high or higher
    else
        (void)write_stored(path_, Stored{today, record});
    ::close(lock);
    kept_ = result;
    return result;
}

std::string best_file_problem(const std::string& path) {
    std::string folder = folder_of(path);
    if (path.empty() || path.back() == '/') return "--best needs a file name";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder + " of the day's best cannot be written: " + std::strerror(errno);
    return {};
}

}  // namespace matka
