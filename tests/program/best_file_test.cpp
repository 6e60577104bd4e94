// --best FILE's store: the day is the local calendar day, the file is shared
// by every game naming it, and games writing at once keep the highest.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "program/best_file.h"

namespace matka {
namespace {

// Gives each test a folder of its own and a path in it where no file exists yet, so every test
// begins without a record.
class BestFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/matka-best-test.XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        path_ = folder_ + "/best";
    }
    void TearDown() override { (void)std::system(("rm -rf '" + folder_ + "'").c_str()); }

    // A local time on 2 January 2027.
    static std::time_t at(int hour, int minute, int second, int day = 2) {
        // tm_year counts from 1900 and tm_mon from zero, so 127 and 0 mean January 2027. With
        // tm_isdst at -1, mktime itself works out whether summer time applies.
        std::tm parts{};
        parts.tm_year = 127;
        parts.tm_mon = 0;
        parts.tm_mday = day;
        parts.tm_hour = hour;
        parts.tm_min = minute;
        parts.tm_sec = second;
        parts.tm_isdst = -1;
        return std::mktime(&parts);
    }

    std::string text() const {
        std::ifstream in(path_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string folder_, path_;
};

TEST_F(BestFileTest, ARecordIsSharedAndEndsAtLocalMidnight) {
    std::time_t now = at(23, 59, 58);
    // Both stores read the clock through a reference to the same variable, so assigning to it
    // moves the time for both at once.
    BestFile one(path_, [&] { return now; });
    BestFile other(path_, [&] { return now; });
    EXPECT_EQ(other.current().points, 0);
    DayBest kept = one.offer(DayBest{73, Cp437String("Vukko")});
    EXPECT_EQ(kept.points, 73);
    EXPECT_EQ(other.current().points, 73);
    EXPECT_EQ(other.current().name.bytes(), "Vukko");
    now = at(23, 59, 59);
    EXPECT_EQ(other.current().points, 73);
    now = at(0, 0, 0, 3);
    EXPECT_EQ(other.current().points, 0) << "yesterday's record is not today's";
    EXPECT_EQ(other.current().name.bytes(), "");
    // Today's first record, lower than yesterday's, is a record.
    EXPECT_EQ(other.offer(DayBest{5, Cp437String("Uusi")}).points, 5);
    // The first store sees what the second one wrote, so the new day's record is shared just as
    // the old one was.
    EXPECT_EQ(one.current().name.bytes(), "Uusi");
}

TEST_F(BestFileTest, AHigherRecordSetMeanwhileStays) {
    BestFile one(path_);
    BestFile other(path_);
    one.offer(DayBest{100, Cp437String("Eka")});
    // offer returns the record that stands afterwards, not the one handed in: 50 against 100 gives
    // back 100 and its holder's name.
    DayBest after = other.offer(DayBest{50, Cp437String("Toka")});
    EXPECT_EQ(after.points, 100);
    EXPECT_EQ(after.name.bytes(), "Eka");
    EXPECT_EQ(one.current().name.bytes(), "Eka");
}

TEST_F(BestFileTest, AnyByteOfANameSurvivesAndADamagedFileIsNoRecord) {
    BestFile one(path_);
    // The length is given because the name holds a NUL, at which a plain C string would end.
    std::string name("\x84\x94\nx\0y", 6);  // code page 437's ä and ö, a line end, a NUL
    one.offer(DayBest{7.5f, Cp437String(name)});
    // A fresh store has nothing in memory, so the name and the points can only come from the file.
    EXPECT_EQ(BestFile(path_).current().name.bytes(), name);
    EXPECT_EQ(BestFile(path_).current().points, 7.5f);
    for (const char* damaged : {"", "day 2027-01-02\npoints x\nname 41\n", "day 2027-01-02\npoints 3\nname 4\n"}) {
        // Opening the stream truncates the file, so each text replaces the one before it
        // completely.
        std::ofstream(path_) << damaged;
        EXPECT_EQ(BestFile(path_).current().points, 0) << damaged;
    }
}

TEST_F(BestFileTest, GamesWritingAtOnceKeepTheHighestAndAWholeFile) {
    constexpr int GAMES = 8, ROUNDS = 50;
    for (int game = 0; game < GAMES; ++game) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            BestFile mine(path_);
            for (int round = 1; round <= ROUNDS; ++round) {
                // No two offers are equal: game 0 starts at 8 and game 7 ends at 50 * 8 + 7 = 407,
                // so there is exactly one highest score and one name to go with it.
                float points = static_cast<float>(round * GAMES + game);
                DayBest seen = mine.offer(DayBest{points, Cp437String("game" + std::to_string(game))});
                // Whatever the other games write, the record returned can't be lower than the
                // points this game has just offered.
                if (seen.points < points) _exit(1);
                if (BestFile(path_).current().name.bytes().empty()) _exit(2);  // never half a file
            }
            // _exit ends the child without running the test program's exit handlers or flushing
            // its inherited buffers a second time.
            _exit(0);
        }
    }
    for (int game = 0; game < GAMES; ++game) {
        int status = 0;
        // wait takes the children in whatever order they end. A child that failed shows as exit
        // status 1 or 2, or as a signal.
        wait(&status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    DayBest best = BestFile(path_).current();
    EXPECT_EQ(best.points, ROUNDS * GAMES + GAMES - 1);
    EXPECT_EQ(best.name.bytes(), "game" + std::to_string(GAMES - 1));
}

// A usable path gives an empty string. A path in a folder that does not exist gives a message
// without any line end, ready to be printed as one line.
TEST_F(BestFileTest, AFolderThatCannotBeWrittenIsOneLine) {
    EXPECT_EQ(best_file_problem(path_), "");
    std::string problem = best_file_problem(folder_ + "/missing/best");
    EXPECT_NE(problem.find("cannot be written"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace matka
