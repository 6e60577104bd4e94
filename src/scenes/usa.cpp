// The USA: a robbery on the ship; only handing over one's luggage gets the
// player in, and only without a pistol in it. Scene 20, the death by hunger,
// lives here and is shared with Japan and the Canary Islands.
#include "scenes/scenes.h"

namespace matka {

namespace {

constexpr SceneBlock scenes[] = {
    {2, [](Game& g) {
         say(g, {
             " U S A : han matka käy , matka käy...",
             " Saavut heti perille. Mutta juuri siinä laivassa jossa",
             " olet tullut USA:han, on tapahtunut ryöstö.",
             "",
             " 1. Annat tavarasi tutkittavaksi",
             " 2. Lähdet pakoon etsintäkuulutuksesta huolimatta",
             " 3. Teet itsemurhan",
         });
         // The suicide has no text of its own: game over follows at once.
         return choose(g, {{1, 13}, {2, 14}, {3, GAME_OVER_SCENE}});
     }},
    {13, [](Game& g) {
         // The inspection finds the pistol bought in the Canary Islands.
         if (g.state.has_pistol == 1) {
             say(g, {
                 " Pahaksi onneksi poliisit löytävät laukustasi pistoolin.",
                 " Sinua epäillään ryöstäjäksi. Joudut vankilaan.",
                 " Sinua pidetään siellä noin 2 vuotta,kunnes kuolet",
                 " nälkään.Poliisit heittävät sinut ruumishuoneeseen.",
             });
             return die(g);
         }
         say(g, {
             " Kun viranomaiset ovat tutkineet laukkunne, he huomaavat",
             " sinut syyttömäksi ja antavat teidän matkustaa USA:han.",
             " Mitä teet siellä?",
             "",
             " 1. Hankit töitä",
             " 2. Lähdet kotiin.",
         });
         return choose(g, {{1, HUNGER_DEATH_SCENE}, {2, 40}});
     }},
    {14, [](Game& g) {
         say(g, {
             " Juostuasi ympäri laivaa pari päivää, pollarit löytävät sinut",
             " piilosta. He heti epäilevät sinua ryöstäjäksi, koska olet sillä",
             " tavalla pakoillut.Pahaksi onneksesi sinun, ja rosvon matkalaukut",
             " ovat vaihtuneet, ja kun pollarit löytävät laukustasi ryöstösaaliin,",
             " he pidättävät sinut, ja antavat sinulle kuolemantuomion.",
         });
         return die(g);
     }},
    {HUNGER_DEATH_SCENE, [](Game& g) {  // the death by hunger, whichever destination led here
         say(g, {" Et saa mistään töitä, ja kuolet nälkään parin viikon sisällä."});
         return die(g);
     }},
    {40, [](Game& g) {
         say(g, {" Hyvä! Sinun kohdaltasi on nyt USA:n reissu tehty."});
         return destination_done(g, &GameState::visited_usa);
     }},
};

}  // namespace

SceneList usa_scenes() { return scenes; }

}  // namespace matka
