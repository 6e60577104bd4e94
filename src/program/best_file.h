// --best FILE: the day's best kept in a file that every game naming it
// shares, so that the players of one server see one record. A record
// belongs to the local calendar day it was set on: from midnight on the
// day's best starts again at 0. Several games may write at once: a new
// record is written whole to a file beside it and renamed over it, under a
// lock (FILE.lock), so a reader sees the old record or the new, never half.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "game/day_best.h"

namespace matka {

class BestFile : public DayBestStore {
public:
    // `now` is the clock the day is read from (the system's by default).
    explicit BestFile(std::string path, std::function<std::time_t()> now = [] { return std::time(nullptr); });
    DayBest current() override;
    DayBest offer(const DayBest& record) override;

private:
    std::string path_;
    std::function<std::time_t()> now_;
    DayBest kept_;  // the last record known, for when the file cannot be read or written
};

// Empty when a best file can be kept at `path` (its folder is there and
// writable); otherwise one line saying why not.
std::string best_file_problem(const std::string& path);

// The local calendar day of `when`, as YYYY-MM-DD.
std::string local_day(std::time_t when);

}  // namespace matka
