// Timbuktu: get the passport, go to the doctor with a cold and take no
// medicine. Every other answer ends in a death.
#include "scenes/scenes.h"

namespace matka {

namespace {

// The one route through is 8, 50, 71, 90, by the answers 1, 1 and 3. The other numbered scenes
// here are deaths, each reached from a single answer.
constexpr SceneBlock scenes[] = {
    {8, [](Game& g) {
         say(g, {
             " Hahahahahaa! Vai timbuktuun olisit lähdössä!",
             " Mutta sinulla ei ole oikeanlaista passia sinne.",
             "",
             " 1.Hommaat passin,ja menet sitten timbuktuun.",
             " 2.Yrität selvitä ilman passia, ja lähdet pummina timbuktuun.",
             " 3.Sinulla ei ole varaa hankkia passia,ja näinollen teet itsarin.",
         });
         // The suicide has no scene of its own: game over comes next.
         return choose(g, {{1, 50}, {2, 51}, {3, GAME_OVER_SCENE}});
     }},
    {50, [](Game& g) {
         // No flag records the passport: answer 1 of scene 8 is the only way here, so being in
         // this scene already means the player has it. A second way in would have to respect that.
         say(g, {
             " Mitä teet timbuktussa?",
             "",
             " 1. Menet lääkäriin",
             " 2. Peset kissanpojat",
             " 3. Syöt rusinoita.",
         });
         // The doctor is the only choice that goes on; the kittens and the raisins each lead to a
         // death with its own text.
         return choose(g, {{1, 71}, {2, 72}, {3, 73}});
     }},
    {51, [](Game& g) {
         say(g, {
             " Arvaahan sitä nyt, jos yrittää ilman passia selviytyä.",
             " Eihän siitä hyvää seuraa. Poliisiviranomaiset heittävät sinut",
             " kadulle. Vanha mummo kävelee ylitsesi.",
         });
         // A death that has a text prints it and then calls die, whereas the suicide in scene 8,
         // having none, names GAME_OVER_SCENE directly as its next scene.
         return die(g);
     }},
    {71, [](Game& g) {
         say(g, {
             " En ymmärrä kyllä, miksi menit lääkäriin. Eihän sinulla ole",
             " siihen mitään  syytä.",
             " Sinulla on nuha, joten lääkäri antaa sinulle lääkettä.Otatko",
             "",
             " 1. Cevitabsia,",
             " 2. Kuumemittarin,",
             " 3. En mitään?",
         });
         // Taking either thing offered is fatal, with a separate text for each; refusing, answer
         // 3, leads to the scene that completes the trip.
         return choose(g, {{1, 88}, {2, 89}, {3, 90}});
     }},
    {72, [](Game& g) {
         say(g, {" Kissanpojat raapivat sinut hengiltä."});
         return die(g);
     }},
    {73, [](Game& g) {
         say(g, {
             " Syöt liikaa rusinoita, ja tukehdut niihin. Vaikka lääkärit kuinka",
             " yrittävät elvyttää sinua, sinä kuolet.",
         });
         return die(g);
     }},
    {88, [](Game& g) {
         say(g, {
             " Luulet, että Cevitabs-purkin pitää syödä kerralla. Kuolet",
             " lääkkeiden yliannostukseen.",
         });
         return die(g);
     }},
    {89, [](Game& g) {
         say(g, {
             " No mitä sinä kuumemittarilla nuhaisena teet?Sehän 'auttaa'",
             " vain kuumeeseen. Luulet, että kuumemittari pitää syödä,",
             " ja kuolet elohopeamyrkytykseen.",
         });
         return die(g);
     }},
    {90, [](Game& g) {
         say(g, {" Käytyäsi lääkärissä päätät mennä kotiin. Hei hei!"});
         // Only this block touches visited_timbuktu, through the pointer handed to the shared
         // ending; no earlier scene of the route changes the game state itself.
         return destination_done(g, &GameState::visited_timbuktu);
     }},
};

}  // namespace

SceneList timbuktu_scenes() { return scenes; }

}  // namespace matka
