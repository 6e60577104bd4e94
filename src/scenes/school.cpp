// School, reached from home: twelve questions in four lessons (English,
// mathematics, Finnish, geography). One wrong answer is a death; all twelve
// right earn the school certificate, worth 100 points at the end of the trip.
#include <limits>
#include <string_view>

#include "console/line_input.h"
#include "scenes/scenes.h"

namespace matka {

namespace {

constexpr float NO_UPPER_BOUND = std::numeric_limits<float>::infinity();

// A question answered with a number, range tested first: a number outside
// low..high restarts the game; inside, exactly `right` leads on and every
// other number, fractions included, is a wrong answer. No number shows the
// question again.
TurnEnd answer_number(Game& g, float low, float high, float right, int next_scene) {
    float choice = read_choice(g);
    if (outside(choice, low, high)) return wrong_number_restart(g);
    go(g, choice == right ? next_scene : WRONG_ANSWER_SCENE);
    return end_turn(g);
}

// A question answered with a word: only its all-lower and its all-upper form
// are right, compared byte for byte with the line as read; anything else is a
// wrong answer. There is no range to leave.
TurnEnd answer_word(Game& g, Text lower, Text upper, int next_scene) {
    g.state.answer_text = Cp437String(read_text(g.console, ""));
    std::string_view answer = g.state.answer_text.bytes();
    go(g, answer == lower.view() || answer == upper.view() ? next_scene : WRONG_ANSWER_SCENE);
    return end_turn(g);
}

constexpr int W = WRONG_ANSWER_SCENE;

constexpr SceneBlock school[] = {
    {33, [](Game& g) {  // English: decreasing
         if (g.state.has_school_certificate == 1)
             return refuse_back_home(g, {" Sinulla on jo koulutodistus.", " Et voi tulla enää tänne."});
         say(g, {
             " On torstai. Sinulla on englantia, matikkaa, äikkää ja maantietoa.",
             " -------------------------------------------------------------",
             "  ENGLANTI",
             "  --------",
             " Ope kysyy, mitä tarkoittaa decreasing,",
             "",
             " 1. Tuhoamista",
             " 2. Heikentymistä",
             " 3. Heijastusta.",
         });
         return choose(g, {{1, W}, {3, W}, {2, 56}});
     }},

    {56, [](Game& g) {  // English: limp
         say(g, {
             " Oikein. Sitten enkunope kysyy: Mitä tarkoittaa limp?",
             "",
             " 1. Leipä",
             " 2. Eräänlainen pulla",
             " 3. Nilkuttaa.",
             " 4. Lamppu",
             " 5. Päähine.",
         });
         // The range check belongs between the wrong answers and the right
         // one; the right answer lies inside the range, so testing it
         // before the check, as choose does, changes nothing.
         return choose(g, {{1, W}, {2, W}, {4, W}, {5, W}, {3, 78}});
     }},

    {78, [](Game& g) {  // English: that's all
         say(g, {
             " Hyvä. Taas oikein. Entä sitten?",
             " ope kysyy:miten sanot  sen pituinen se?",
             "",
             " 1. That is the stop",
             " 2. That's all there is to it",
             " 3. The story is stop",
             " 4. There is then it is to stop.",
             " 5. This is then all of it",
         });
         return choose(g, {{1, W}, {3, W}, {4, W}, {5, W}, {2, 92}});
     }},

    {92, [](Game& g) {  // mathematics: an expression
         say(g, {
             " Sekin oikein.",
             " No, enkuntunti loppuukin siihen. Seuraavalla tunnilla on vuorossa",
             "  MATIKKA",
             "  -------",
             " Mitä on 56*22-9/203.77=",
             "",
             " 1. 1231.955833...",
             " 2. 1345.298375...",
             " 3. 1596.393773...",
             " 4. 1994.117878...",
             " 5. 2444.444444...",
         });
         return answer_number(g, 1, 5, 1, 94);
     }},

    {94, [](Game& g) {  // mathematics: powers
         say(g, {
             " Seuraavaksi ope kysyy:",
             " (344 potenssiin 4.73)+(22 potenssiin 22)",
             "",
             " 1. 235987634700000000000000000",
             " 2. 3258943455000000000000000000",
             " 3. 34142787740000000000000000000",
         });
         return answer_number(g, 1, 3, 3, 95);
     }},

    {95, [](Game& g) {  // mathematics: the missing digit (0 is a digit too)
         say(g, {
             " Sitten. Mitä on",
             "  23+547+547+346+5+523+356+567+5+235+2+67+6+3+35+434+545856+34+9",
             "",
             "   5 4 9___0 0",
             " (Kirjoita puuttuva luku, esim. 1 =  546100 jne.)",
         });
         return answer_number(g, 0, 9, 6, 96);
     }},

    {96, [](Game& g) {  // Finnish: a verb form of LAULAA
         say(g, {
             " Sitten on vuorossa äikkää.",
             "",
             " Sano  LAULAA - verbistä  mon.2 perfekti",
         });
         return answer_word(g, "olette laulaneet", "OLETTE LAULANEET", 97);
     }},

    {97, [](Game& g) {  // Finnish: a verb form of LUKEA
         say(g, {
             "  2. tehtävä:",
             "",
             " sano LUKEA - verbistä 2.  infinitiivi instruktiivi:",
         });
         return answer_word(g, "lukien", "LUKIEN", 98);
     }},

    {98, [](Game& g) {  // Finnish: a noun form of TUOLI
         say(g, {
             " Vipa äikän tehtävä:",
             "",
             " Sano TUOLI -substanttiivista abessiivi-monikkomuoto.",
         });
         return answer_word(g, "tuoleitta", "TUOLEITTA", 99);
     }},

    {99, [](Game& g) {  // geography: the capital of Mongolia
         say(g, {
             " Ja sitten seuraava (ja vipa)tunti. Ja sehän oli",
             "",
             " Mikä on Mongolian pääkaupunki?",
             " 1. Ulan Bator",
             " 2. Ulan Butor",
             " 3. Ulan Botor",
         });
         return answer_number(g, 1, 3, 1, 100);
     }},

    {100, [](Game& g) {  // geography: the area of Kyrgyzstan
         say(g, {
             " Oikein.",
             " Sitten, mikä on Kirgisian pinta-ala (km2)",
         });
         return answer_number(g, 1, NO_UPPER_BOUND, 198500, 101);
     }},

    {101, [](Game& g) {  // geography: Neptune's year
         say(g, {
             " Vipa kysymys:",
             " Kuinka monta vuotta Neptunuksella menee kirtoonsa Auringon ympäri?",
         });
         return answer_number(g, 1, NO_UPPER_BOUND, 165, 102);
     }},

    {102, [](Game& g) {  // the certificate
         say(g, {" Nyt on koulut käyty. Saat päästötodistuksen. Heihei!"});
         pause(g);
         g.state.has_school_certificate = 1;
         go(g, HOME_SCENE);
         return end_turn(g);
     }},

    {WRONG_ANSWER_SCENE, [](Game& g) {
         say(g, {
             " Väärä vastaus. Ope potkaisee sinut ikkunasta ulos kadulle.",
             " Kuolet, kun kummin kaiman anoppisi ajaa rullasuksilla ylitsesi.",
         });
         return die(g);
     }},
};

}  // namespace

SceneList school_scenes() { return school; }

}  // namespace matka
