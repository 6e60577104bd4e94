// matka in a web page: the browser's display, keyboard and tone clock, run
// by the one runner of every platform. The page (page/program.js) starts it at the
// player's first key or tap and offers a fresh program once it has ended.
#include <memory>

#include "frontends/frontend.h"
#include "frontends/web/web_frontend.h"
#include "program/runner.h"

int main() {
    matka::FrontEnd front_end;
    front_end.display = std::make_unique<matka::WebDisplay>();
    front_end.account_readers.push_back(std::make_unique<matka::WebText>());
    front_end.keyboard = std::make_unique<matka::WebKeyboard>();
    front_end.tone_outputs.push_back(std::make_unique<matka::WebTones>());
    // The page has no threads; its clock always starts (a silent one where
    // there is no Web Audio).
    front_end.tone_start = matka::Sound::Start::at_once;
    int exit_code = matka::run_on(front_end);
    matka::report_program_end(exit_code);
    return exit_code;
}
