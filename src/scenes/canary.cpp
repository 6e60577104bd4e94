// The Canary Islands: a holiday for a score of 20 or more, and the one shop
// that sells the pistol Mexico asks for. The way through buys it when
// tempted and goes to the gym; every other answer ends in a death.
#include "scenes/scenes.h"

namespace matka {

namespace {

// The score the player must have, the menu turn's point included.
constexpr float HOLIDAY_POINTS = 20;

constexpr SceneBlock scenes[] = {
    {9, [](Game& g) {
         // The 20-point gate: a holiday has to be earned first.
         if (g.state.points < HOLIDAY_POINTS)
             return refuse_entry(g, {
                 " Ehei,ei nyt ole vielä aika lähteä kanarian saarille ",
                 " laiskottelemaan ja löhöämään.Töihin siitä vielä!",
             });
         say(g, {
             " Vai kanarian saarille oltaisiin menossa?",
             " Olet näemmä työskennellyt ahkerasti,joten",
             " oletkin loman tarpeessa.Kun pääset kanarian ",
             " saarille, huomaat kaupan, jossa myydään pistooleja.",
             " Mitä teet?Ostatko pistoolin?",
             "",
             " 1. Ostan",
             " 2. En osta,mutta menen kauppaan silti",
             " 3. En.Lähden nopeasti pois.",
         });
         return choose(g, {{1, 28}, {2, 29}, {3, 30}});
     }},
    {28, [](Game& g) {
         // Bought straight away: shot before the pistol is anyone's.
         say(g, {
             " Menet kauppaan. Kun olet ostanut pistoolin, tulet kaupasta pois",
             " pistooli kädessäsi. Joku luulee. että sinä yrität ampua hänet.",
             " Hän ampuu sinut.",
         });
         return die(g);
     }},
    {29, [](Game& g) {
         say(g, {
             " Kun menet kauppaan, sinulle tulee kiusaus ostaa pistooli.Ostatko",
             "",
             " 1.Ostan.",
             " 2.Kyllä.",
         });
         // Both answers say yes; only the first buys the pistol.
         return choose(g, {{1, 52}, {2, 53}});
     }},
    {30, [](Game& g) {
         say(g, {" Ilman pistoolia on vaarallista kulkea. Sinut ammutaan."});
         return die(g);
     }},
    {52, [](Game& g) {
         // The purchase comes first, on every run of the scene: shown again
         // after a number that is no option, it adds its 10 points again.
         g.state.has_pistol = 1;
         g.state.points += 10;
         say(g, {
             " Nyt olet ostanut pistoolin.",
             " Entä sitten?",
             "",
             " 1. Lähden kotiin.",
             " 2. En lähde kotiin.",
         });
         return choose(g, {{1, 74}, {2, 75}});
     }},
    {53, [](Game& g) {
         say(g, {
             " Sinulla ei ole kylliksi rahaa ostaa pistoolia.",
             " Kauppaneiti kyllästyy, kun yrität ostaa pistoolia alennuksella.",
             " Hän ampuu sinua jatimatikilla ja sinä kuolet.",
         });
         return die(g);
     }},
    {74, [](Game& g) {
         say(g, {" Kotimatkallasi rekka ajaa päältäsi."});
         return die(g);
     }},
    {75, [](Game& g) {
         say(g, {
             " No mihin sitten menet?",
             "",
             " 1. Töihin.",
             " 2. Jumppaan",
         });
         // Work means the death by hunger that the USA's scenes hold.
         return choose(g, {{1, HUNGER_DEATH_SCENE}, {2, 91}});
     }},
    {91, [](Game& g) {
         say(g, {
             " Käytyäsi jumpassa lähdet suoraa päätä kotiiiiiiiiiiiiiiiiiiiin.",
             " Sanot Hei Hei! kanariansaarille.",
         });
         return destination_done(g, &GameState::visited_canary);
     }},
};

}  // namespace

SceneList canary_scenes() { return scenes; }

}  // namespace matka
