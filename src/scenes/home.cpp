// Staying at home: the home menu (scene 10, once the completion test has let
// it run), lazing for a week with its doctor and diet, the swimming hall and
// the disco. School (option 3) lives in school.cpp.
#include "scenes/scenes.h"

namespace matka {

namespace {

constexpr float BACK_TO_TRAVELLING = 5;

// The home menu's prompt. Its option 5 is no scene: it goes back to the
// destination menu at once, takes back the point of the menu turn that
// brought the player home, and earns none of its own. Every other number
// works as at any choice prompt.
TurnEnd choose_at_home(Game& g, std::initializer_list<Option> options) {
    float choice = read_choice(g);
    if (choice == BACK_TO_TRAVELLING) {
        go(g, MENU_SCENE);
        g.state.points -= 1;
        return next_turn_unscored(g);
    }
    return choose_from(g, choice, options);
}

constexpr SceneBlock home[] = {
    {HOME_SCENE, [](Game& g) {  // the home menu
         say(g, {
             " Noh, mitäs meinaat tehdä kotona?",
             "",
             " 1. Löhöän kotona koko viikon.",
             " 2. Menen uimahallille uimaan.",
             " 3. Menen kouluun.",
             " 4. Lähden illalla diskoon.",
             " 5. Menenkin takaisin reissaamaan",
             " 6. En jaksa enää elää,ja otan tappavan annoksen lääkkeitä.",
         });
         return choose_at_home(g, {{1, 31}, {2, 32}, {3, 33 /* school */}, {4, 34}, {6, GAME_OVER_SCENE}});
     }},

    {31, [](Game& g) {  // lazing for a week
         if (g.state.has_lazed == 1) return refuse_back_home(g, {" Olet jo laiskotellut tarpeeksi.Kotiin siitä!"});
         say(g, {
             " En suosittele. Se ei tee vartalollesi hyvää, mutta itsehän valitsit...",
             " Lihoat niin paljon, että joudut menemään lääkärille.Miten perustelet",
             " lihavuutesi?",
             "",
             " 1. Asun grillin vieressä",
             " 2. Anoppini syötti minulle väkisin ruokaa",
             " 3. Olen laihtunut(ennen olin lihavempi)",
         });
         return choose(g, {{1, 54}, {2, 54}, {3, 55}});
     }},

    {32, [](Game& g) {  // the swimming hall
         say(g, {" Et valitettavasti osaa vielä uida, joten hukut lastenaltaaseen."});
         return die(g);
     }},

    {34, [](Game& g) {  // the disco
         say(g, {
             " Kun olet menossa diskoon, liukastut maahan heitettyyn banaanin-",
             " kuoreen. Lyöt pääsi katukiveykseen,ja menetät tajusi. Oltuasi",
             " koomassa 24 vuotta, kuolet äkilliseen sydänkohtaukseen.",
         });
         return die(g);
     }},

    {54, [](Game& g) {  // the diet
         say(g, {
             " Lääkäri ei hyväksy tekoselitystäsi, ja antaa sinulle laihdutuskuurin.",
             " Rupeatko laihdutuskuurille?",
             "",
             " 1.En",
             " 2.Kyllä.",
         });
         return choose(g, {{1, 76}, {2, 77}});
     }},

    {55, [](Game& g) {  // the doctor lets the player go
         say(g, {
             " Siitä lääkäri ilahtuu, ja päästää sinut kotiin.(samalla lääkäri",
             " antaa sinulle lähtöpassit itseltään)",
         });
         g.state.has_lazed = 1;
         pause(g);
         go(g, HOME_SCENE);
         return end_turn(g);
     }},

    {76, [](Game& g) {  // no diet
         say(g, {
             " Lihoat ja lihoat, ja lopulta kuolet lihavuuteesi, kun et enää ylety",
             " syömään mahasi yli.",
         });
         return die(g);
     }},

    {77, [](Game& g) {  // too much diet
         say(g, {" Otat laihdutuskuurin liian syvällisesti, ja kuihdut lopulta pois."});
         return die(g);
     }},
};

}  // namespace

SceneList home_scenes() { return home; }

}  // namespace matka
