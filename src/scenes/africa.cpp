// Africa: book the next flight, shop for a pin and leave the same day.
// Every other road ends in a death, except giving up at the start, which
// goes home without the trip being done.
#include "scenes/scenes.h"

namespace matka {

namespace {

// Each entry pairs a scene number with the block that shows its text and returns the TurnEnd of
// the helper choosing what follows. In the option lists the first number is the answer and the
// second the scene it leads to. Scene numbers are shared with the other destinations' tables, so a
// new one must be free in all of them. The trip is completed by the answers 1, 2, 3 and 1, which
// pass through scenes 1, 11, 36, 59 and 80.
constexpr SceneBlock scenes[] = {
    {1, [](Game& g) {
         say(g, {
             " Ai Afrikkaanko olisit lähdös?",
             " Menet ostamaan lentolippuja.",
             " Kaikki on jo varattu. Mitä teet?",
             "",
             " 1. Varaat liput seuraavalle lennolle",
             " 2. Luovutat ja menet kotiin",
             " 3. Menet lentsikkaan ilman lippua",
         });
         // Only answer 1 goes on with the trip. Answer 2 leaves this table for the home menu with
         // visited_africa untouched, and 3 leads to the death in scene 12.
         return choose(g, {{1, 11}, {2, HOME_SCENE}, {3, 12}});
     }},
    {11, [](Game& g) {
         say(g, {
             " Se oli järkevästi tehty. Nyt pääset Afrikkaan.",
             " Mitä teet siellä?",
             "",
             " 1.Lähden kävelylle.",
             " 2.Lähden ostoksille.",
             " 3.Menet hotelliin varaamaan huoneen.",
             " 4.Lähdet viidakkoon kävelemään.",
         });
         // Only 36 can still lead home. Scene 37 kills without a question, while 35 and 38 ask one
         // whose answers in range all end in death, 38 by way of 61.
         return choose(g, {{1, 35}, {2, 36}, {3, 37}, {4, 38}});
     }},
    {12, [](Game& g) {
         say(g, {
             " Kun pääset lentsikkaan, sinulta tullaan kysymään lippua.",
             " Koska sinulla ei ole lippua eikä rahaa lippuun, konduktööri",
             " heittää sinut suoraan ikkunasta alas.Tiput n.3 km alaspäin",
             " ja paiskaudut suoraan maahan ja kuolet.",
         });
         return die(g);
     }},
    {35, [](Game& g) {
         say(g, {
             " Varkaat ryöstävät sinut, kun olet kävellyt 3 km.",
             " Mitä teet?",
             "",
             " 1. Itsemurhan",
             " 2. Jäät auton alle.",
         });
         // Both ways out are deaths: any number in range, 1.5 too.
         return choose_any(g, 2, GAME_OVER_SCENE);
     }},
    {36, [](Game& g) {
         say(g, {
             " Mitä ostat?",
             "",
             " 1. Matkamuistoja",
             " 2. Uuden auton",
             " 3. Nuppineulan",
             " 4. Karkkipussin.",
         });
         // Only 59, the pin, leads on to the flight home. Souvenirs and sweets meet in the same
         // death, since 57 passes each answer in range to 60.
         return choose(g, {{1, 57}, {2, 58}, {3, 59}, {4, 60}});
     }},
    {37, [](Game& g) {
         say(g, {" Pyörryt kuultuasi, kuinka kalliita huoneiden hinnat ovat."});
         return die(g);
     }},
    {38, [](Game& g) {
         say(g, {
             " Viidakossa sinua pistää tsetse-kärpänen. Kuolet huomenna.",
             " Mikä on viimeinen toivosi?",
             "",
             " 1. Kärpäslätkä",
             " 2. Uusi anoppi",
             " 3. Pentiumi",
         });
         // No wish helps: any number in range leads to the waiting.
         return choose_any(g, 3, 61);
     }},
    {57, [](Game& g) {
         say(g, {
             " Ostettuasi matkamuistot, sinulle jää vain kymppi rahaa.",
             " Ostatko sillä karkkia?",
             "",
             " 1.Ostan.",
             " 2.Kyllä.",
         });
         // Both answers say yes: any number in range buys the sweets.
         return choose_any(g, 2, 60);
     }},
    {58, [](Game& g) {
         say(g, {
             " Ei sinulla ole varaa ostaa uutta autoa. Siitä hyvästä vanha",
             " leppoisa mummeli(autojen myyjä)ottaa haulikon ja pamauttaa...",
         });
         return die(g);
     }},
    {59, [](Game& g) {
         say(g, {
             " Järkevä ostos. Nyt sinulla on vielä rahaa paluulippuunkin.",
             " Koska muuten lähdet?",
             "",
             " 1. Tänään",
             " 2. Heti",
             " 3. Viidestoista päivä.",
         });
         // The first two answers sound alike but part here: "today" reaches the end of the trip in
         // 80, "at once" dies in 81. The third dies in 82.
         return choose(g, {{1, 80}, {2, 81}, {3, 82}});
     }},
    {60, [](Game& g) {
         // Reached in two ways, straight from the shop with answer 4 or through the souvenirs in
         // 57, so the text has to suit both.
         say(g, {
             " Olet karkkihullu. Et osaa säännöstellä makeisten syöntiä,",
             " ja niinpä hotkit itsesi kuoliaaksi.",
         });
         return die(g);
     }},
    {61, [](Game& g) {
         say(g, {
             " Mitä se sinua enää hyödyttäisi, kun kerran kuolet kohta.",
             " Odotat vain kuolemistasi.",
             " Odotat",
             " odotat",
             " odotat",
             " odotat ja",
             " odotat, kunnes lopulta kuolet.",
         });
         return die(g);
     }},
    {80, [](Game& g) {
         say(g, {
             "  Oookke. Sinä siit halusit lähteä kotiin. Noh, eipä sitten muuta.",
             " Afrikassa on nyt käyty.",
         });
         // The one block here that names visited_africa, so no other path through this table
         // records the trip as done. The flag is passed as a pointer to member, which lets the
         // same helper serve each destination with its own flag.
         return destination_done(g, &GameState::visited_africa);
     }},
    {81, [](Game& g) {
         say(g, {" Ei nyt heti lähde lentoja Suomeen.Hahaa.Hermostut, ja teet itsarin."});
         return die(g);
     }},
    {82, [](Game& g) {
         say(g, {
             " Et jaksa odottaa lentokonetta niin kauan lentokentällä. Timbuktuun",
             " menevä juna jyrää ylitsesi.",
         });
         return die(g);
     }},
};

}  // namespace

// The table has static storage, so a list that merely refers to it stays valid after the return.
SceneList africa_scenes() { return scenes; }

}  // namespace matka
