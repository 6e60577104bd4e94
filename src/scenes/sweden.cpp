// Sweden: only the car gets there; then give up on the country and guess
// the one safe road home out of five that are never listed.
#include "scenes/scenes.h"

namespace matka {

namespace {

// A prompt where the answer does not matter: every number, in any range,
// is death.
TurnEnd every_number_dies(Game& g) {
    (void)read_choice(g);
    go(g, GAME_OVER_SCENE);
    return end_turn(g);
}

constexpr SceneBlock scenes[] = {
    {4, [](Game& g) {
         say(g, {
             "  Ruotsiin. Siis matkaksi. ",
             "  Lähdetkö sinne",
             "",
             " 1. autolla",
             " 2. laivalla",
             " 3. lentsikalla",
         });
         return choose(g, {{1, 17}, {2, 18}, {3, 19}});
     }},
    {17, [](Game& g) {
         say(g, {
             " Lähdit autolla. Hiljaa hyvä tulee, sanoo kansanlaskukin.",
             " Saavut perille ensi vuoden toukokuussa. Mitä teet?",
             "",
             " 1. Pyörryt nähtyäsi hurrit.",
             " 2. Menet suoraan kuninkaan puheille.",
             " 3. Kyllästyt koko ruotsiin ja häivyt.",
         });
         // The fainting has no text of its own: game over follows at once.
         return choose(g, {{1, GAME_OVER_SCENE}, {2, 43}, {3, 44}});
     }},
    {18, [](Game& g) {
         say(g, {
             " Ruotsalaiset laivat ovat niin huonoja, että uppoavat jo laiturissa.",
             " Hukut tietenkin mukana...",
         });
         return die(g);
     }},
    {19, [](Game& g) {
         say(g, {" Ruotsalaiset ovat niin kiireelliä, että lentokone ajaa päältäsi."});
         return die(g);
     }},
    {43, [](Game& g) {
         say(g, {
             " Kuninkaan puheille ei pääsekään aivan tuosta noin vain.",
             " Mitä keksit syyksi?",
             "",
             " 1. Olen kuninkaan kummin kaiman kissanhoitaja, ja haluan ",
             "       siis nähdä lähisukulaiseni.",
             " 2. Minulla on vessahätä, ja haluan nopeasti vessaan.",
             " 3. Anteeksi, luulin kuninkaanpalatsia grillikioskiksi.",
         });
         // Every excuse fails, but as three options: 1.5 shows the scene again.
         return choose(g, {{1, 63}, {2, 63}, {3, 63}});
     }},
    {44, [](Game& g) {
         say(g, {
             " No mihinkäs sitten menet?",
             "",
             " 1. Kotiin.",
             " 2. Takaisin kotiin.",
             " 3. Kotiin lepäämään.",
         });
         return choose(g, {{1, 66}, {2, 67}, {3, 67}});
     }},
    {63, [](Game& g) {
         say(g, {" Linnanvartija heittää sinut vallihautaan huonon tekosyysi johdosta."});
         return die(g);
     }},
    {66, [](Game& g) {
         // The five roads are never listed; only the fourth is safe.
         say(g, {" Kotiin on viisi tietä.Minkä niistä valitset?"});
         return choose(g, {{1, 67}, {2, 67}, {3, 67}, {4, 84}, {5, 67}});
     }},
    {67, [](Game& g) {
         say(g, {
             " Matkalla kotiin kohtaat moottoripyöräjengin.",
             " Ne vievät sinut heidän kerhotaloonsa.",
             " Saat päättää, mitä sinulle tehdään.",
             "",
             " 1. Hirtetään.",
             " 2. Pää kiljotiiniin",
             " 3. Kidutetaan kuoliaaksi.",
             " 4. Sahataan kolmeksi osaksi.",
             " 5. Pudotetaan jyrkänteeltä.",
             " 6. Ammutaan pää tohjoksi.",
             " 7. Sinut pistetään tykinkuulaksi, ja tähdätään Marsiin.",
         });
         // No option test and no range check: 0 and 8 die too.
         return every_number_dies(g);
     }},
    {84, [](Game& g) {
         say(g, {" Nyt on Ruotsissa käyty. Entä sitte?"});
         return destination_done(g, &GameState::visited_sweden);
     }},
};

}  // namespace

SceneList sweden_scenes() { return scenes; }

}  // namespace matka
