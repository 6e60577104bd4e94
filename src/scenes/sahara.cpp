// The Sahara: take the most water, have a coffee break when the camels are
// stolen, drink Juhlamokka, and drink at the oasis. Every other answer ends
// in a death.
#include "scenes/scenes.h"

namespace matka {

namespace {

// Scenes 25 and 26: 100 litres and 500 litres end the same way.
constexpr SceneFunction too_little_water = [](Game& g) {
    // The text names no amount of water, so it fits both answers; wording that mentioned 100 or
    // 500 litres would need a function for each scene.
    say(g, {
        " Otat aivan liian  vähän vettä mukaasi. Vetesi loppuvat jo kolmen",
        " päivän päästä. Alat nähdä kangastuksia. Lopulta kuolla kupsahdat.",
    });
    return die(g);
};

// The one route through is 7, 27, 49, 70, 85, by the answers 3, 3, 2 and 1. Blocks refer to each
// other only by number, so renumbering one means changing every pair that leads to it; 69, for
// example, is named twice in scene 49.
constexpr SceneBlock scenes[] = {
    {7, [](Game& g) {
         say(g, {
             " Lähdet saharaan.Siellä tarvitaan paljon vettä",
             " Kuinka paljon otat vettä mukaan?",
             "",
             " 1. 100 litraa",
             " 2. 500 litraa",
             " 3.1000 litraa",
         });
         // Each pair is the answer typed and the scene it leads to. Answers 1 and 2 keep separate
         // scene numbers although both run the same function, so either could get its own ending
         // without a change here.
         return choose(g, {{1, 25}, {2, 26}, {3, 27}});
     }},
    {25, too_little_water},
    {26, too_little_water},
    {27, [](Game& g) {
         say(g, {
             " Nyt sinulla on riittävästi vettä mukana, ja pääset kulkemaan",
             " autiomaan lävitse. Mutta kamelisi varastetaan. Mitä teet?",
             "",
             " 1. Lähdet juoksemaan varkaiden perään",
             " 2. Et välitä siitä, ja lähdet patikoimaan.",
             " 3. Pidät kahvitauon.",
         });
         // Only the answer that sounds idle, 3, goes on; 47 and 48 both end in die.
         return choose(g, {{1, 47}, {2, 48}, {3, 49}});
     }},
    {47, [](Game& g) {
         say(g, {
             " Et saa rosvoja koskaan kiinni juoksemalla, koska heillä on kamelit.",
             " Näännyt janoon ja kuumuuteen 3 päivän sisällä.",
         });
         return die(g);
     }},
    {48, [](Game& g) {
         say(g, {
             " Unohdit kaikki tavarasi aavikolle, kun kamelisi varastettiin. Etsit",
             " epätoivoisesti lähdettä tai kaupunkia, mutta klo 16.35 kuuppaat ",
             " autiomaahan.Hiekkamyrsky peittää sinut lopullisesti.",
         });
         return die(g);
     }},
    {49, [](Game& g) {
         say(g, {
             " Mitä kahvia juot?",
             "",
             " 1. Kultakatriinaa.",
             " 2. Juhlamokkaa.",
             " 3. Presidenttiä.",
         });
         // Two of the three coffees are poisoned.
         return choose(g, {{1, 69}, {2, 70}, {3, 69}});
     }},
    {69, [](Game& g) {
         // Answers 1 and 3 of scene 49 both lead here, so the text must not say which coffee was
         // drunk.
         say(g, {
             " Kahvisi oli myrkytetty. Kuolet viikon sisällä.(kuolisit varmaan ",
             " muutenkin)",
         });
         return die(g);
     }},
    {70, [](Game& g) {
         say(g, {
             " Kahvista saat uutta energiaa.",
             " Huomenissa löydät keitaan.Juotko siellä olevaa vettä?",
             "",
             " 1. Juon",
             " 2. Kyllä",
             " 3. En juo.",
         });
         // "Juon" and "Kyllä" both say yes; only the first one is safe.
         return choose(g, {{1, 85}, {2, 86}, {3, 87}});
     }},
    {85, [](Game& g) {
         say(g, {
             " Kun olet juonut, veden, sinun on lähdettävä kotiin että ehtisit",
             " omiin syntymäpäiväjuhliisi.",
             " Onnea vaan jatkossa.(saharassa oot ny käyny)",
         });
         // The pointer to member tells the shared ending which flag belongs to this trip. A block
         // copied for another destination must change it, or the wrong destination counts as done.
         return destination_done(g, &GameState::visited_sahara);
     }},
    {86, [](Game& g) {
         say(g, {" Vesi on myrkyllistä.Kuolet."});
         return die(g);
     }},
    {87, [](Game& g) {
         say(g, {" Teit tyhmästi, kun et juonnut. Näännyt pian autiomaan kuumuuteen."});
         return die(g);
     }},
};

}  // namespace

// The array has static storage duration, so a list that merely refers to it stays valid after the
// return.
SceneList sahara_scenes() { return scenes; }

}  // namespace matka
