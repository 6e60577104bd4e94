// Where the day's best lives beyond one run of the program: a store handed
// to run_game by the front end's side (a file that every game on a server
// shares). Without one, the record lives in GameState alone.
#pragma once

#include "console/cp437_string.h"

namespace matka {

struct DayBest {
    float points = 0;
    Cp437String name;
};

class DayBestStore {
public:
    virtual ~DayBestStore() = default;
    // The day's best as it stands now: 0 and no name when today has none.
    virtual DayBest current() = 0;
    // A new record set by this game; the day's best after it, which is
    // another game's when that one got there first with more.
    virtual DayBest offer(const DayBest& record) = 0;
};

}  // namespace matka
