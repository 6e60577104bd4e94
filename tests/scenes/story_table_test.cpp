// The trip's table of blocks: every number of the story has exactly one block, each
// destination's first block is in its own list, and every scene number that
// any block stores has a block: each block is run with a spread of answers
// and game states, and the scene it leaves behind must be one the dispatch
// can run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "game/dispatch.h"
#include "game_harness.h"

namespace matka {
namespace {

const char* const ANSWERS[] = {"1",   "2",  "3",      "4",     "5",  "6",  "7",  "8",    "9",
                               "10",  "11", "1.5",    "0",     "-1", "99", "165", "198500",
                               "olette laulaneet", "lukien", "tuoleitta"};

struct Situation {
    float points;
    float has_pistol;
    float has_school_certificate;
    float has_lazed;
};

const Situation SITUATIONS[] = {{0, 0, 0, 0}, {30, 1, 1, 1}};

std::vector<int> scenes_with_blocks() {
    std::vector<int> scenes;
    const TestGame t;
    for (int scene = 0; scene <= GAME_OVER_SCENE; ++scene)
        if (has_block(t.game, scene)) scenes.push_back(scene);
    return scenes;
}

TEST(SceneTable, NoNumberHasTwoBlocks) {
    EXPECT_THAT(numbers_defined_twice(every_scene_list(the_story())), ::testing::IsEmpty());
}

TEST(SceneTable, ANumberGivenTwiceIsFoundWithinAListAndAcrossLists) {
    constexpr SceneBlock first[] = {{11, nullptr}, {12, nullptr}, {12, nullptr}, {20, nullptr}};
    constexpr SceneBlock second[] = {{13, nullptr}, {11, nullptr}, {12, nullptr}};
    const SceneList lists[] = {first, second};
    EXPECT_EQ(numbers_defined_twice(lists), (std::vector<int>{11, 12}));
}

TEST(SceneTable, EachDestinationStartsInItsOwnList) {
    for (const Destination& destination : the_story().destinations) {
        SceneList list = destination.scenes;
        EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                                [&](const SceneBlock& block) { return block.number == destination.number; }))
            << "destination " << destination.number;
    }
}

TEST(SceneTable, EveryStoredSceneHasABlock) {
    for (int scene : scenes_with_blocks()) {
        for (const Situation& situation : SITUATIONS) {
            for (const char* answer : ANSWERS) {
                TestGame t;
                t.state.scene = static_cast<float>(scene);
                t.state.points = situation.points;
                t.state.has_pistol = situation.has_pistol;
                t.state.has_school_certificate = situation.has_school_certificate;
                t.state.has_lazed = situation.has_lazed;
                // The answer, then answers for any pause or name prompt that follows.
                t.turn(std::string(answer) + "\n\n\n");
                float next = t.state.scene;
                EXPECT_TRUE(next == static_cast<float>(static_cast<int>(next)) && has_block(t.game, static_cast<int>(next)))
                    << "scene " << scene << " answered " << answer << " stored " << next;
            }
        }
    }
}

}  // namespace
}  // namespace matka
