#include "game/menu.h"

#include <array>

#include "game/script.h"

namespace matka {

TurnEnd destination_menu(Game& game) {
    say(game, {
        "    Niin... tervetuloa ny sitten! Mihinkähän olisit ",
        "      kenties lähdössä(kirjoita numero ja paina ENTER)",
        "",
        "  1. Afrikkaan",
        "  2. USA:han",
        "  3. Englantiin",
        "  4. Ruotsiin",
        "  5. Japaniin",
        "  6. Mexicoon",
        "  7. Saharan autiomaahan",
        "  8. Timbuktuun",
        "  9. Kanarian saarille",
        " 10. Jään kotiin",
    });
    float choice = read_choice(game);
    for (int destination = 1; destination <= 10; ++destination)
        if (choice == static_cast<float>(destination)) go(game, destination);

    if (choice == 11) {  // the hidden choice: not printed, worth 24 points every time
        say(game, {
            " Onnea. Löysitte salaisen käytävän.Tämän avulla maaximipisteillä",
            " voitte päästä täyteen 200:pisteeseen,jos pääsette pelin läpi...",
        });
        pause(game);
        game.state.points += 24;
        return next_turn_unscored(game);
    }
    if (outside(choice, 1, 11)) return wrong_number_restart(game);
    return end_turn(game);
}

namespace {

struct Guard {
    float GameState::*visited;
    Text refusal;
};

constexpr std::array<Guard, 9> guards = {{
    {&GameState::visited_africa, " Olet jo käynyt Afrikassa.Et voi mennä sinne enää."},
    {&GameState::visited_usa, " Sä oot käyny jo Usa:ssa.Kotia siitä!"},
    {&GameState::visited_england, " Englannissa on käyty jo. Et voi mennä sinne enää."},
    {&GameState::visited_sweden, " Haluaisitko Ruotsiin uudestaan?Sä oot kumma.Mutta et pääse sinne!"},
    {&GameState::visited_japan, "Japanissa ollaan jo käyty. Valitse jokin muu kohde."},
    {&GameState::visited_mexico, " Kuka nyt mexicoon uudelleen haluaisi ammuttavaksi?Et pääse."},
    {&GameState::visited_sahara, " Olet jo käynyt kaffilla saharassa. Kotiin!!!"},
    {&GameState::visited_timbuktu, "Oot jo ollu timbuktussa. Et voi mennä sinne enää."},
    {&GameState::visited_canary, " Et pääse kanarian saarille enää.Ehkä seuraavassa pelissä..."},
}};

}  // namespace

std::optional<TurnEnd> entry_guard(Game& game, int destination) {
    const Guard& guard = guards[static_cast<std::size_t>(destination - 1)];
    if (game.state.*guard.visited != 1) return std::nullopt;
    return refuse_entry(game, {guard.refusal});
}

}  // namespace matka
