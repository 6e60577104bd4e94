/*
 * Shows the destination menu, stores the pick as the next scene, and turns the player back from a
 * destination already done. The menu does not look at the visited flags: the guard tests them a
 * turn later, when the picked scene is about to run.
 */
#include "game/menu.h"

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
        // Added directly, and the turn then ends unscored, so the choice is worth 24 and not 25;
        // the scene is still the menu.
        game.state.points += 24;
        return next_turn_unscored(game);
    }
    // A number in range that matched nothing, such as 2.5, passes this test and brings the menu up
    // again.
    if (outside(choice, 1, 11)) return wrong_number_restart(game);
    return end_turn(game);
}

std::optional<TurnEnd> entry_guard(Game& game, const Destination& destination) {
    if (game.state.*destination.visited != 1) return std::nullopt;
    return refuse_entry(game, {destination.refusal});
}

}  // namespace matka
