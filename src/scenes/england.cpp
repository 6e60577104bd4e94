// England: travel without the suitcase, buy the ticket home in English and
// remember the hour of the flight. A wrong phrase ends in the madhouse.
#include "scenes/scenes.h"

namespace matka {

namespace {

// A question with one right number and no range: the right number leads
// on, every other number, whatever its size or sign, is death.
TurnEnd right_number_or_death(Game& g, float right, int next_scene) {
    go(g, read_choice(g) == right ? next_scene : GAME_OVER_SCENE);
    return end_turn(g);
}

constexpr SceneBlock scenes[] = {
    {3, [](Game& g) {
         say(g, {
             "  Heiny sitte ,kun oot lähdössä englantiin.",
             "",
             " Kun olet menossa lentokoneeseen, huomaat, että olet unohtanut",
             " matkalaukkusi. Mitä meinaat tehdä?",
             "",
             " 1. Lähdet hakemaan sitä kotoa",
             " 2. Ajatteletko,että pärjäät kyllä ilman sitä",
         });
         return choose(g, {{1, 15}, {2, 16}});
     }},
    {15, [](Game& g) {
         say(g, {" Kun lähdet kotiin hakemaan laukkuasi, jäätelöauto ajaa ylitsesi."});
         return die(g);
     }},
    {16, [](Game& g) {
         say(g, {
             " Vaikka sinulla ei ole laukkua, olet onneksi ottanut massin mukaasi.",
             " Sillä pärjäät mainiosti englantiin.Siellä ostat kaikki tarvitsemasi",
             " tavarat.Sitten alat haaveilla kotiinlähtöä.Menet ostamaan lippuja.",
             " Miten sanot?",
             "",
             // These option lines start at the left edge.
             "1. Have you bought tickets to Finland?",
             "2. I have to buy ticket to Finland.",
             "3. I have bought ticket to Finland.",
         });
         return choose(g, {{1, 41}, {2, 42}, {3, 41}});
     }},
    {41, [](Game& g) {  // every wrong phrase ends here
         say(g, {
             " Väärä valinta. Lippujenmyyjä käsittää sanomasi väärin, ja",
             " lähettää sinut hullujen huoneelle. Siellä joku hullu tappaa sinut.",
         });
         return die(g);
     }},
    {42, [](Game& g) {
         say(g, {
             " Saat liput. Mitä sitten sanot?",
             "",
             " 1. When does the airplane leave?",
             " 2. Leave the airplane there?",
             " 3. I have to go to airplane now.",
         });
         return choose(g, {{1, 62}, {2, 41}, {3, 41}});
     }},
    {62, [](Game& g) {
         say(g, {
             " Siihen lippujenmyyjä sanoo: Airplane leave at four o'clock",
             " Mitäs siihen sanot?",
             "",
             " 1. Fuck you!",
             " 2. Thanks!Bye bye!",
             " 3. Buy buy!Thank you!",
         });
         return choose(g, {{1, 41}, {2, 83}, {3, 41}});
     }},
    {83, [](Game& g) {
         say(g, {
             " Nyt voit lähteä kotiin englannista. Mutta mikäs se lentoaikataulu",
             " olikaan?(kirjoita tasa-aika esim.  1,2,3,4,5,6,7,8,9 jne.)",
         });
         // No range check here: a wrong hour is death, never a restart.
         return right_number_or_death(g, 4, 93);
     }},
    {93, [](Game& g) {
         say(g, {
             " Oikein. Nyt osut oikeaan aikaa oikealle paikalle.",
             " Pääset kotiin.",
         });
         return destination_done(g, &GameState::visited_england);
     }},
};

}  // namespace

SceneList england_scenes() { return scenes; }

}  // namespace matka
