// Japan: too little money, so the trip is taken on credit and paid off by
// 44 years of work. Working at the wrong moment leads to scene 20, the
// death by hunger of the USA.
#include "scenes/scenes.h"

namespace matka {

namespace {

constexpr SceneBlock scenes[] = {
    {5, [](Game& g) {
         say(g, {
             "   Onkos sinulla kylliksi rahaa",
             "  lähteä oikein Japaniin asti?",
             "  Eipä taida olla.Mitä teet?",
             "",
             " 1.Menen viikoksi töihin",
             " 2.Menen takaisin kotiin ja aloitan uudella onnella",
             " 3.Otat retken velaksi",
             " 4.Teet itsarin.",
         });
         // Going back only returns to the menu (with the turn's point, score
         // and flags kept); the suicide has no text of its own.
         return choose(g, {{1, HUNGER_DEATH_SCENE}, {2, MENU_SCENE}, {3, 21}, {4, GAME_OVER_SCENE}});
     }},
    {21, [](Game& g) {
         say(g, {
             " Otit retken velaksi. Siitä ei hyvää seuraa, mutta pääseehän ",
             " silläkin tavalla Japaniin. Siitä tulee suuret laskut.",
             " Miten aiot maksaa ne?",
             "",
             " 1. Ryöstät pankin, ja maksat ryöstörahoilla.",
             " 2. Menet töihin,ja teet runsaasti töitä.",
             " 3. Velkasi kaatavat sinut maanrakoon.",
         });
         // Ruined by the debts: no text of its own, game over follows.
         return choose(g, {{1, 45}, {2, 46}, {3, GAME_OVER_SCENE}});
     }},
    {45, [](Game& g) {
         say(g, {
             " Pollarit saavat sinut (tietenkin) kiinni ryöstöstä, ja antavat",
             " sinulle      K U O L E M A N T U O M I O N !",
         });
         return die(g);
     }},
    {46, [](Game& g) {
         say(g, {
             " Tehtyäsi töitä n. 44 vuotta, saat matkasi maksettua.Entäs sitten?",
             "",
             " 1. Olet niin väsynyt, että lähdet kotiin.",
             " 2. Menet uudelleen töihin.",
         });
         return choose(g, {{1, 68}, {2, HUNGER_DEATH_SCENE}});
     }},
    {68, [](Game& g) {
         say(g, {" Noh, Jaappanissa ollaan sitten käyty. Entä sitten?"});
         // Unlike the other destinations, Japan counts as done already while
         // the player reads this line.
         g.state.visited_japan = 1;
         pause(g);
         go(g, MENU_SCENE);
         return end_turn(g);
     }},
};

}  // namespace

SceneList japan_scenes() { return scenes; }

}  // namespace matka
