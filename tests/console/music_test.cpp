// Music strings on a console with no clock attached: the clock is virtual, so
// every test here is deterministic. Tests move it on with advance_music().
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/music.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

struct MusicTest : ::testing::Test {
    MusicTest() { music.test_hooks.keep_history = true; }

    // Runs the virtual clock until everything queued has played; the
    // frequency of every tick on which something sounded.
    std::vector<int> play_out() {
        std::vector<int> sounded;
        while (music_status(music).playing) {
            ClockTick tick = music_tick(music);
            if (tick.playing) sounded.push_back(tick.frequency);
        }
        return sounded;
    }

    Headless headless;
    Console& console = headless.console;
    Music& music = console.music;
};

// Every tick of the given entries, in order.
std::vector<int> ticks_of(const std::vector<MusicEntry>& entries) {
    std::vector<int> ticks;
    for (const MusicEntry& e : entries) ticks.insert(ticks.end(), static_cast<std::size_t>(e.ticks), e.frequency);
    return ticks;
}

struct Tune {
    const char* music_string;
    std::size_t entries;
    std::size_t ticks;
};

class GameTunes : public MusicTest, public ::testing::WithParamInterface<Tune> {};

TEST_P(GameTunes, QueueTheirEntriesAndPlayForTheirTicks) {
    const Tune& tune = GetParam();
    play_music(console, tune.music_string);
    // Queued and handed to the player; the call did not wait for a note.
    MusicStatus queued = music_status(music);
    EXPECT_TRUE(queued.playing);
    EXPECT_EQ(queued.waiting, tune.entries);
    EXPECT_EQ(queued.ticks_played, 0u);

    std::vector<int> sounded = play_out();
    EXPECT_EQ(sounded.size(), tune.ticks);
    EXPECT_EQ(music.test_hooks.history.size(), tune.entries);
    EXPECT_EQ(sounded, ticks_of(music.test_hooks.history));
    EXPECT_FALSE(music_playing(console));
    EXPECT_EQ(music_tick(music).frequency, 0);
}

INSTANTIATE_TEST_SUITE_P(FiveStrings, GameTunes,
                         ::testing::Values(Tune{"mbl8o2 cdefgeceg2", 18, 1784}, Tune{"mbl8o2 cdefg4g4g1", 14, 2390},
                                           Tune{"mbl8o1 aeceg4e4a1", 14, 2390}, Tune{"mbl8o2 gfedc4", 10, 891},
                                           Tune{"mbl16o2 c8ccececg4", 16, 885}));

std::vector<int> tone_frequencies(const std::vector<MusicEntry>& entries) {
    std::vector<int> tones;
    for (const MusicEntry& e : entries)
        if (e.frequency != 0) tones.push_back(e.frequency);
    return tones;
}

TEST_F(MusicTest, NotesSoundAtTheirOctavesFrequencies) {
    play_music(console, "mb o1 cdefgab o2 cdefgab o0 cb o5 d o6 cdefgab");
    play_out();
    EXPECT_EQ(tone_frequencies(music.test_hooks.history),
              (std::vector<int>{131, 147, 165, 175, 196, 220, 247,  // octave 1
                                262, 294, 330, 349, 392, 440, 494,  // octave 2: middle C to B
                                65, 123,                            // the lowest octave
                                2350,                               // 4699/2 = 2349.5 rounds up
                                4186, 4699, 5274, 5588, 6272, 7040, 7902}));  // the table itself
}

TEST_F(MusicTest, NoteLengthsGiveTheirTonesAndSilences) {
    play_music(console, "mb o2 c1 c2 c4 c8 c16 c64");
    play_out();
    EXPECT_EQ(music.test_hooks.history, (std::vector<MusicEntry>{{262, 1050}, {0, 150}, {262, 525}, {0, 75}, {262, 262},
                                                      {0, 37}, {262, 130}, {0, 18}, {262, 64}, {0, 9},
                                                      {262, 15}, {0, 1}}));
}

TEST_F(MusicTest, ALengthAfterTheNoteHoldsForThatNoteOnly) {
    play_music(console, "mbl16o2 c8ccececg4");
    play_out();
    ASSERT_EQ(music.test_hooks.history.size(), 16u);
    EXPECT_EQ(music.test_hooks.history[0], (MusicEntry{262, 130}));  // the eighth
    EXPECT_EQ(music.test_hooks.history[1], (MusicEntry{0, 18}));
    for (std::size_t i = 2; i < 14; i += 2) {  // sixteenths: the default again
        EXPECT_EQ(music.test_hooks.history[i].ticks, 64);
        EXPECT_EQ(music.test_hooks.history[i + 1], (MusicEntry{0, 9}));
    }
    EXPECT_EQ(music.test_hooks.history[14], (MusicEntry{392, 262}));  // the closing quarter G
}

TEST_F(MusicTest, SettingsStayFromOneStringToTheNext) {
    play_music(console, "mbl8o1 aeceg4e4a1");
    play_music(console, "c");
    // Still octave 1, eighths, and background: the call returned with the
    // note still waiting.
    EXPECT_EQ(music_status(music).waiting, 16u);
    play_out();
    EXPECT_EQ(music.test_hooks.history.at(14), (MusicEntry{131, 130}));
    EXPECT_TRUE(music.state.background);
    EXPECT_EQ(music.state.default_length, 8);
    EXPECT_EQ(music.state.octave, 1);
}

TEST_F(MusicTest, LettersInEitherCaseAndBlanksAnywhere) {
    for (const char* spelling : {"MBL8O2CD4", "mbl8o2cd4", " m b l 8 o\t2 c d 4 ", "Mb\tL 8o2 c\td\t4"}) {
        Headless fresh;
        fresh.console.music.test_hooks.keep_history = true;
        play_music(fresh.console, spelling);
        while (music_status(fresh.console.music).playing) music_tick(fresh.console.music);
        EXPECT_FALSE(fresh.console.finished) << spelling;
        EXPECT_EQ(fresh.console.music.test_hooks.history,
                  (std::vector<MusicEntry>{{262, 130}, {0, 18}, {294, 262}, {0, 37}}))
            << spelling;
    }
}

TEST_F(MusicTest, WithoutBackgroundTheCallPlaysTheNotesOut) {
    play_music(console, "l8o2c");
    MusicStatus after = music_status(music);
    EXPECT_FALSE(after.playing);
    EXPECT_EQ(after.ticks_played, 148u);
}

TEST_F(MusicTest, ATuneHandedOverWhileAnotherPlaysFollowsWithoutAGap) {
    play_music(console, "mbl8o2 cdefgeceg2");
    (void)advance_music(music, 500);
    play_music(console, "mbl8o2 gfedc4");
    std::vector<int> rest = play_out();
    EXPECT_EQ(rest.size(), 1784u - 500u + 891u);
    EXPECT_EQ(music.test_hooks.history.size(), 28u);
    std::vector<int> all = ticks_of(music.test_hooks.history);
    EXPECT_EQ(rest, std::vector<int>(all.begin() + 500, all.end()));
}

TEST_F(MusicTest, AFullQueueMakesTheCallWaitUntilItsLastEntryHasRoom) {
    play_music(console, "mbl8o2 cdefgeceg2");
    play_music(console, "mbl8o2 cdefgeceg2");
    EXPECT_EQ(music_status(music).ticks_played, 0u);  // 36 entries: room for all
    play_music(console, "mbl8o2 cdefgeceg2");
    // 54 entries need 16 taken out: the call waited exactly that long.
    MusicStatus after = music_status(music);
    EXPECT_EQ(after.entries_taken, 16u);
    EXPECT_EQ(after.waiting, MUSIC_QUEUE_CAPACITY);
    // Nothing was dropped.
    std::vector<int> rest = play_out();
    EXPECT_EQ(music.test_hooks.history.size(), 54u);
    EXPECT_EQ(after.ticks_played + rest.size(), 3u * 1784u);
}

TEST_F(MusicTest, TheBeepWaitsForThePlayingTuneThenSounds) {
    play_music(console, "mbl8o2 cdefgeceg2");
    music_tick(music);
    beep(console);
    // The virtual clock ran the whole tune out before the beep.
    EXPECT_EQ(music_status(music).ticks_played, 1784u);
    EXPECT_TRUE(music_playing(console));
    std::vector<int> beep_ticks = play_out();
    EXPECT_EQ(beep_ticks, std::vector<int>(BEEP_TICKS, BEEP_FREQUENCY));
}

// Refused keys in a row (a held key): the beep still sounding answers them
// all, with no wait and no second beep.
TEST_F(MusicTest, ABeepWhileTheLastOneSoundsAddsNothing) {
    beep(console);
    beep(console);
    beep(console);
    EXPECT_EQ(music_status(music).ticks_played, 0u);
    EXPECT_EQ(play_out(), std::vector<int>(BEEP_TICKS, BEEP_FREQUENCY));
    // Once it has ended, the next refusal beeps again.
    beep(console);
    EXPECT_EQ(play_out(), std::vector<int>(BEEP_TICKS, BEEP_FREQUENCY));
}

TEST_F(MusicTest, ABeepAfterATuneStillAnswersTheRefusalsAfterIt) {
    play_music(console, "mbl8o2 cdefgeceg2");
    beep(console);  // waits for the tune, then sounds
    beep(console);
    EXPECT_EQ(music_status(music).ticks_played, 1784u);
    EXPECT_EQ(play_out(), std::vector<int>(BEEP_TICKS, BEEP_FREQUENCY));
}

// Ctrl+C typed while a refusal's beep waits for a tune: the wait ends at
// once, without the beep, so the editor takes the Ctrl+C.
TEST_F(MusicTest, CtrlCIsNotHeldBackByABeepWaitingForATune) {
    for (Key waiting : {Key::typed(0x03), Key::of(KeyCode::ctrl_break)}) {
        play_music(console, "mbl8o2 cdefgeceg2");
        post_key(console.keys, waiting);
        std::uint64_t before = music_status(music).ticks_played;
        beep(console);
        EXPECT_EQ(music_status(music).ticks_played, before);
        std::vector<int> rest = play_out();
        EXPECT_EQ(rest.size(), 1784u);
        EXPECT_EQ(std::count(rest.begin(), rest.end(), BEEP_FREQUENCY), 0);
        console.keys.waiting.clear();
    }
}

TEST_F(MusicTest, EndProgramStopsTheTuneMidNote) {
    play_music(console, "mbl8o2 cdefgeceg2");
    EXPECT_EQ(advance_music(music, 50), std::vector<int>(50, 262));
    end_program(console);
    MusicStatus after = music_status(music);
    EXPECT_FALSE(after.playing);
    EXPECT_EQ(after.waiting, 0u);
    EXPECT_EQ(advance_music(music, 10), std::vector<int>(10, 0));
    EXPECT_EQ(music_status(music).ticks_played, 50u);
    // A finished program plays nothing more and beeps no more.
    play_music(console, "mbl8o2 gfedc4");
    EXPECT_FALSE(music_playing(console));
    beep(console);
    EXPECT_EQ(music_status(music).waiting, 0u);
    EXPECT_EQ(music_status(music).ticks_played, 50u);
}

TEST_F(MusicTest, AFinishedProgramPlaysNoTuneThatWaitsToTheEnd) {
    end_program(console);
    play_music(console, "l8o2 gfedc4");
    EXPECT_EQ(music_status(music).ticks_played, 0u);
    EXPECT_EQ(music_status(music).waiting, 0u);
}

// The program ends while a tune waits for room in the queue (the window
// closed, a person's input ended): the tune goes no further, the player
// stays stopped, and the program ends as all's well.
TEST(MusicOnAClock, AnEndDuringATunesWaitEndsTheProgramAndQueuesNoMore) {
    std::string long_tune = "l16o2";
    for (int i = 0; i < 60; ++i) long_tune += "cdefg"[i % 5];
    for (bool stopped : {true, false}) {
        Headless headless;
        Console& console = headless.console;
        attach_clock(console.music);
        int waits = 0;
        headless.keyboard.on_timed_wait = [&] {
            ++waits;
            if (stopped)
                post_stop(console.keys);
            else
                post_end_of_input(console.keys);
        };
        play_music(console, long_tune);
        EXPECT_TRUE(console.finished);
        EXPECT_EQ(console.exit_code, 0);
        EXPECT_EQ(waits, 1);
        MusicStatus after = music_status(console.music);
        EXPECT_FALSE(after.playing) << (stopped ? "a stop" : "the end of input");
        EXPECT_EQ(after.waiting, 0u);
        detach_clock(console.music);
    }
}

// The clock ticks on after the tune has ended: a stopped player takes
// nothing from the queue and sounds nothing.
TEST(MusicPlayer, AStoppedPlayerTakesAndSoundsNothing) {
    MusicQueue queue;
    queue_push(queue, MusicEntry{440, 3});
    MusicPlayer player;
    TickResult tick = player_tick(player, queue);
    EXPECT_EQ(tick.frequency, 0);
    EXPECT_FALSE(tick.taken);
    EXPECT_EQ(queue.count, 1u);
    EXPECT_EQ(player.ticks_played, 0u);
}

class BadStrings : public ::testing::TestWithParam<const char*> {};

TEST_P(BadStrings, AreAFatalIllegalFunctionCall) {
    Headless headless;
    Console& console = headless.console;
    play_music(console, GetParam());
    EXPECT_TRUE(console.finished);
    EXPECT_EQ(console.exit_code, 1);
    EXPECT_TRUE(headless.display.restored);
    EXPECT_EQ(row_text(headless.display.screen, 1), "Illegal function call");
    EXPECT_EQ(row_text(headless.display.screen, 2), "Hit any key to return to system");
    // Whatever was queued before the fault is gone.
    EXPECT_FALSE(music_playing(console));
    EXPECT_EQ(music_status(console.music).waiting, 0u);
}

INSTANTIATE_TEST_SUITE_P(OutsideTheNotation, BadStrings,
                         ::testing::Values("mbl8o2 cdx", "h", "mf", "m", "t120", "c#", "c.", "p4", "n12",
                                           ">", "l", "l0", "l65", "o", "o7", "c0", "c65", "mbl8o2 cdefg99999999999"));

}  // namespace
}  // namespace matka
