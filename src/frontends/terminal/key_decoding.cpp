#include "frontends/terminal/key_decoding.h"

#include <curses.h>

#include <array>

#include "console/byte_keys.h"
#include "console/codec.h"
#include "console/key_table.h"

namespace matka {

namespace {

constexpr std::uint8_t ESC = 0x1B;

// The modifier number of xterm's key sequences and of the terminfo names:
// 1 + (Shift 1, Alt 2, Ctrl 4).
struct Modifiers {
    bool alt = false;
    bool ctrl = false;
};
constexpr Modifiers modifiers_of(int number) {
    int bits = number - 1;
    return {(bits & 2) != 0, (bits & 4) != 0};
}

// A cursor or editing key with modifiers: Shift changes nothing, Ctrl gives
// the editor's Ctrl keys where it has them, anything else with Ctrl, and
// anything with Alt, is refused.
Key movement_key(MovingKey movement, Modifiers modifiers) {
    if (modifiers.alt) return Key::of(KeyCode::unsupported);
    MovingKeyForms forms = moving_key_forms(movement);
    if (!modifiers.ctrl) return forms.plain;
    return forms.with_ctrl.value_or(Key::of(KeyCode::unsupported));
}

struct NamedMovement {
    std::string_view base;
    MovingKey movement;
};
constexpr std::array<NamedMovement, 10> EXTENDED_BASES = {{
    {"kUP", MovingKey::up},
    {"kDN", MovingKey::down},
    {"kLFT", MovingKey::left},
    {"kRIT", MovingKey::right},
    {"kHOM", MovingKey::home},
    {"kEND", MovingKey::end},
    {"kIC", MovingKey::insert},
    {"kDC", MovingKey::delete_key},
    {"kPRV", MovingKey::page_up},
    {"kNXT", MovingKey::page_down},
}};

}  // namespace

Key key_for_typed_character(char32_t c) {
    if (c == U'\r') return Key::of(KeyCode::enter);
    if (c == U'\n') return Key::of(KeyCode::ctrl_enter);
    return key_for_character(c);
}

Key key_for_alt_character(char32_t c) { return alt_character(c); }

std::optional<Key> key_for_curses_code(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(63)) {
        int number = code - KEY_F0;
        return function_key((number - 1) % 12 + 1, number > 12);
    }
    constexpr Modifiers none{};
    switch (code) {
        case KEY_RESIZE:
        case KEY_MOUSE: return std::nullopt;
        case KEY_ENTER: return Key::of(KeyCode::enter);
        case KEY_BACKSPACE: return Key::of(KeyCode::backspace);
        case KEY_BTAB: return Key::of(KeyCode::shift_tab);
        case KEY_SUSPEND: return Key::typed(0x1A);  // the Linux console's name for Ctrl+Z
        case KEY_UP:
        case KEY_SR: return movement_key(MovingKey::up, none);
        case KEY_DOWN:
        case KEY_SF: return movement_key(MovingKey::down, none);
        case KEY_LEFT:
        case KEY_SLEFT: return movement_key(MovingKey::left, none);
        case KEY_RIGHT:
        case KEY_SRIGHT: return movement_key(MovingKey::right, none);
        case KEY_HOME:
        case KEY_SHOME:
        case KEY_A1:
        case KEY_FIND: return movement_key(MovingKey::home, none);
        case KEY_END:
        case KEY_SEND:
        case KEY_C1:
        case KEY_LL:
        case KEY_SELECT: return movement_key(MovingKey::end, none);
        case KEY_IC:
        case KEY_SIC: return movement_key(MovingKey::insert, none);
        case KEY_DC:
        case KEY_SDC: return movement_key(MovingKey::delete_key, none);
        case KEY_PPAGE:
        case KEY_SPREVIOUS:
        case KEY_A3: return movement_key(MovingKey::page_up, none);
        case KEY_NPAGE:
        case KEY_SNEXT:
        case KEY_C3: return movement_key(MovingKey::page_down, none);
        default: return Key::of(KeyCode::unsupported);
    }
}

std::optional<Key> key_for_extended_name(std::string_view name) {
    for (const NamedMovement& named : EXTENDED_BASES) {
        if (!name.starts_with(named.base)) continue;
        std::string_view suffix = name.substr(named.base.size());
        if (suffix.empty()) {
            // kUP and kDN are the shifted Up and Down; the other shifted keys
            // have standard names (kLFT is KEY_SLEFT, ...).
            if (named.movement == MovingKey::up || named.movement == MovingKey::down)
                return movement_key(named.movement, {});
            return std::nullopt;
        }
        if (suffix.size() != 1 || suffix[0] < '2' || suffix[0] > '8') return std::nullopt;
        return movement_key(named.movement, modifiers_of(suffix[0] - '0'));
    }
    return std::nullopt;
}

std::vector<std::string> extended_key_names() {
    std::vector<std::string> names = {"kUP", "kDN"};
    for (const NamedMovement& named : EXTENDED_BASES)
        for (char modifier = '2'; modifier <= '8'; ++modifier) names.push_back(std::string(named.base) + modifier);
    return names;
}

namespace {

// The pieces of a sequence joined by appending. (GCC 12 at -O3 warns falsely,
// -Wrestrict, on a literal added to a temporary std::string.)
template <typename... Parts>
std::string joined(const Parts&... parts) {
    std::string bytes;
    ((bytes += parts), ...);
    return bytes;
}

}  // namespace

std::vector<KeySequence> terminal_key_sequences() {
    std::vector<KeySequence> sequences;
    auto add = [&](std::string bytes, Key key) { sequences.push_back({std::string("\x1b").append(bytes), key}); };

    // Cursor keys end in a letter: CSI A or SS3 A plain, CSI 1;m A modified.
    struct Lettered {
        char final_byte;
        MovingKey movement;
    };
    constexpr std::array<Lettered, 6> lettered = {{
        {'A', MovingKey::up},
        {'B', MovingKey::down},
        {'C', MovingKey::right},
        {'D', MovingKey::left},
        {'H', MovingKey::home},
        {'F', MovingKey::end},
    }};
    for (const Lettered& key : lettered) {
        Key plain = movement_key(key.movement, {});
        add(std::string("[") + key.final_byte, plain);
        add(std::string("O") + key.final_byte, plain);
        for (int modifier = 2; modifier <= 8; ++modifier)
            add(joined("[1;", std::to_string(modifier), key.final_byte), movement_key(key.movement, modifiers_of(modifier)));
    }

    // Editing keys end in a tilde: CSI n ~ plain, CSI n;m ~ modified; rxvt
    // marks Ctrl with a caret instead.
    struct Tilded {
        int number;
        MovingKey movement;
    };
    constexpr std::array<Tilded, 8> tilded = {{
        {1, MovingKey::home},
        {2, MovingKey::insert},
        {3, MovingKey::delete_key},
        {4, MovingKey::end},
        {5, MovingKey::page_up},
        {6, MovingKey::page_down},
        {7, MovingKey::home},
        {8, MovingKey::end},
    }};
    for (const Tilded& key : tilded) {
        std::string number = std::to_string(key.number);
        add("[" + number + "~", movement_key(key.movement, {}));
        add("[" + number + "^", movement_key(key.movement, {.alt = false, .ctrl = true}));
        for (int modifier = 2; modifier <= 8; ++modifier)
            add(joined("[", number, ";", std::to_string(modifier), "~"), movement_key(key.movement, modifiers_of(modifier)));
    }
    // rxvt's Ctrl with the cursor keys.
    add("Oa", movement_key(MovingKey::up, {.alt = false, .ctrl = true}));
    add("Ob", movement_key(MovingKey::down, {.alt = false, .ctrl = true}));
    add("Oc", movement_key(MovingKey::right, {.alt = false, .ctrl = true}));
    add("Od", movement_key(MovingKey::left, {.alt = false, .ctrl = true}));

    add("[Z", Key::of(KeyCode::shift_tab));
    add("OM", Key::of(KeyCode::enter));  // the keypad's Enter in application mode

    // Function keys: F1-F4 as SS3 P-S (CSI 1;m P-S modified), F5-F12 as
    // CSI n ~; the Linux console sends F1-F5 as CSI [ A-E, old xterms and
    // rxvt F1-F4 as CSI 11-14 ~.
    for (int f = 1; f <= 4; ++f) {
        char final_byte = static_cast<char>('P' + f - 1);
        add(std::string("O") + final_byte, function_key(f, false));
        add(joined("[", std::to_string(10 + f), "~"), function_key(f, false));
        for (int modifier = 2; modifier <= 8; ++modifier)
            add(joined("[1;", std::to_string(modifier), final_byte), function_key(f, true));
    }
    for (int f = 1; f <= 5; ++f) add(std::string("[[") + static_cast<char>('A' + f - 1), function_key(f, false));
    constexpr std::array<int, 8> tilde_numbers = {15, 17, 18, 19, 20, 21, 23, 24};
    for (int f = 5; f <= 12; ++f) {
        std::string number = std::to_string(tilde_numbers[static_cast<std::size_t>(f - 5)]);
        add("[" + number + "~", function_key(f, false));
        for (int modifier = 2; modifier <= 8; ++modifier)
            add(joined("[", number, ";", std::to_string(modifier), "~"), function_key(f, true));
    }
    return sequences;
}

void TerminalKeyDecoder::feed_byte(std::uint8_t byte, std::vector<Key>& keys) {
    if (state_ == State::in_sequence) {
        if (byte >= 0x20 && byte <= 0x3F) return;  // a parameter or intermediate byte
        state_ = State::plain;
        keys.push_back(Key::of(KeyCode::unsupported));
        if (byte >= 0x40 && byte <= 0x7E) return;  // the final byte
        // No sequence after all: the byte is a key of its own.
    }
    Decoded decoded = utf8_.feed(byte);
    if (!utf8_.in_sequence()) character_deadline_.reset();
    for (std::size_t i = 0; i < decoded.count; ++i) take_character(decoded.characters[i], keys);
}

void TerminalKeyDecoder::take_character(char32_t c, std::vector<Key>& keys) {
    if (state_ == State::after_escape) {
        state_ = State::plain;
        if (c == ESC) {
            keys.push_back(Key::of(KeyCode::escape));
            state_ = State::after_escape;  // the next Esc waits for what follows it
        } else if (c == U'[' || c == U'O') {
            state_ = State::in_sequence;
        } else {
            keys.push_back(key_for_alt_character(c));
        }
        return;
    }
    if (c == ESC) {
        state_ = State::after_escape;
        return;
    }
    keys.push_back(key_for_typed_character(c));
}

void TerminalKeyDecoder::feed_key(Key key, std::vector<Key>& keys) {
    // A character cut short by the key is refused first.
    character_deadline_.reset();
    Decoded cut = utf8_.finish();
    for (std::size_t i = 0; i < cut.count; ++i) take_character(cut.characters[i], keys);
    if (state_ == State::after_escape) {
        // Esc right before a key: Alt with it. Only Alt with a function key
        // means something.
        state_ = State::plain;
        bool function = key.code == KeyCode::function || key.code == KeyCode::modified_function;
        keys.push_back(function ? Key::of(KeyCode::modified_function, key.byte) : Key::of(KeyCode::unsupported));
        return;
    }
    if (state_ == State::in_sequence) {
        state_ = State::plain;
        keys.push_back(Key::of(KeyCode::unsupported));
    }
    keys.push_back(key);
}

void TerminalKeyDecoder::pause(std::vector<Key>& keys, Clock::time_point now) {
    if (utf8_.in_sequence()) {
        if (!character_deadline_) character_deadline_ = now + CHARACTER_GRACE;
        if (now < *character_deadline_) return;  // an Esc before it waits with it (Alt with the letter)
    }
    pause(keys);
}

int TerminalKeyDecoder::grace_left_ms(Clock::time_point now) const {
    if (!character_deadline_) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*character_deadline_ - now).count();
    return left < 1 ? 1 : static_cast<int>(left);
}

void TerminalKeyDecoder::pause(std::vector<Key>& keys) {
    // A character still cut short once its grace is over is malformed (a
    // Latin-1 "ä" typed alone is refused).
    character_deadline_.reset();
    Decoded cut = utf8_.finish();
    for (std::size_t i = 0; i < cut.count; ++i) take_character(cut.characters[i], keys);
    if (state_ == State::after_escape) keys.push_back(Key::of(KeyCode::escape));
    if (state_ == State::in_sequence) keys.push_back(Key::of(KeyCode::unsupported));
    state_ = State::plain;
}

}  // namespace matka
