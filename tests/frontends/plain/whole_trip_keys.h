// The whole trip of tests/game/whole_trip_test.cpp with school: every
// destination done, 173 points, then the name, the goodbye and its key.
#pragma once

#include <string>

namespace matka {

inline const std::string WHOLE_TRIP =
    "10\n3\n2\n3\n2\n1\n3\n6\nolette laulaneet\nlukien\ntuoleitta\n1\n198500\n165\n\n5\n"  // home, school
    "1\n1\n2\n3\n1\n\n"      // Africa
    "2\n1\n2\n\n"            // USA
    "3\n2\n2\n1\n2\n4\n\n"   // England
    "4\n1\n3\n1\n4\n\n"      // Sweden
    "5\n3\n2\n1\n\n"         // Japan
    "7\n3\n3\n2\n1\n\n"      // Sahara
    "8\n1\n1\n3\n\n"         // Timbuktu
    "9\n2\n1\n2\n2\n\n"      // Canary Islands
    "6\n3\n\n"               // Mexico
    "10\n\n"                 // home: the trip is complete; the pause
    "Vukko\n2\nx\n";         // the record's name, the goodbye, its key

}  // namespace matka
