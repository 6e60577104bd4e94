// Mexico: open only to a player with a pistol. Leaving today gets it done,
// and the pistol is stolen on arrival; Friday the 13th starts the game over
// with the destinations done kept.
#include "scenes/scenes.h"

namespace matka {

namespace {

constexpr SceneBlock scenes[] = {
    {6, [](Game& g) {
         // The pistol guard: without one the story does not start.
         if (g.state.has_pistol == 0)
             return refuse_entry(g, {" Mexico on vaarallinen paikka.Tarvitset sinne pistoolin."});
         say(g, {
             " Ai mexicoon olisit lähdössä.",
             " Onneksi sinulla on pistooli, koska mexicossa",
             " voidaan tarvita sitä.",
             " Sitten katsot lentokoneaikatauluja mexicoon.",
             " Milloin lähdet?",
             "",
             " 1.Ensi maanantaina.",
             " 2.Perjantaina 13 päivä",
             " 3.Tänään",
         });
         return choose(g, {{1, 22}, {2, 23}, {3, 24}});
     }},
    {22, [](Game& g) {
         say(g, {
             " Ensi maanantaihinko meinaat odottaa?Kun menet kotiisi, astut",
             " miinaan, ja jalkasi lentää taivaan tuuliin. Kaadut, ja maattuasi",
             " siinä pari minuuttia, jalkasi putoaa sinua päähän ja kuolet.",
         });
         return die(g);
     }},
    {23, [](Game& g) {
         say(g, {
             " Et voi mennä perjantaina 13. päivä, koska silloin on hautajaisesi.",
             " joudut aloittamaan pelin alusta.",
         });
         pause(g);
         // A start over that is no restart: the score and the pistol go, the
         // destinations done stay done, and the turn's point comes after the
         // reset, so the menu shows 1.
         go(g, MENU_SCENE);
         g.state.points = 0;
         g.state.has_pistol = 0;
         return end_turn(g);
     }},
    {24, [](Game& g) {
         say(g, {
             " Kunnon toimintaa, poikaseni! Heti matkaan, niinsitäpitää!",
             " päästyäsi mexicoon sinulta varastetaan pistooli.siitä huolestuneena",
             " lähdet hetipikaa kotiinpäin.",
         });
         // Done, and robbed, before the pause (elsewhere the flag follows it).
         g.state.visited_mexico = 1;
         go(g, MENU_SCENE);
         g.state.has_pistol = 0;
         pause(g);
         return end_turn(g);
     }},
};

}  // namespace

SceneList mexico_scenes() { return scenes; }

}  // namespace matka
