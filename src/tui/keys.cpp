#include "tui/keys.hpp"

#include <algorithm>
#include <charconv>

#include "core/utf8.hpp"

namespace harbrix::tui {
namespace tui_keys {
namespace {

constexpr std::string_view kPasteEnd = "\x1b[201~";
// A control sequence longer than this is not one we asked for; what came of it is dropped and
// what follows reads as keys. Reports run far longer than keys do (a DA1 answer listing its
// features takes some 100 bytes), and the bytes of an open sequence are kept until it ends.
constexpr std::size_t kLongestSequence = 1024;
// Esc, "[", "M" and the report's three bytes.
constexpr std::size_t kMouseReportLength = 6;
constexpr char kEscape = 0x1B;
constexpr char kBell = 0x07;
// After Esc inside a control string, the byte that makes the pair its terminator (ST).
constexpr char kStringTerminatorEnd = '\\';

// The bytes that open a control string after Esc: OSC "]", DCS "P", APC "_", PM "^" and SOS
// "X". Its body runs to the string terminator (Esc and a backslash) or to BEL, which xterm
// takes after OSC and puts after its answer to a query that ended so.
bool opens_control_string(char second) {
    return second == ']' || second == 'P' || second == '_' || second == '^' || second == 'X';
}

// A byte that no answer of a terminal holds inside a string: a key the user typed (Enter,
// Tab, Backspace, Ctrl-C and the other control keys). Esc and BEL end a string instead.
bool is_typed_control(unsigned char byte) {
    return (byte < 0x20 && byte != static_cast<unsigned char>(kEscape) && byte != static_cast<unsigned char>(kBell)) ||
           byte == 0x7F;
}

// The control key a lone control byte reads as.
KeyEvent control_key(unsigned char byte) {
    if (byte == '\r') return make_key(KeyCode::Enter);
    if (byte == '\t') return make_key(KeyCode::Tab);
    if (byte == 0x08) return make_key(KeyCode::Backspace);
    if (byte == 0x00) return make_char_key(U' ', kControl);
    if (byte <= 0x1A) return make_char_key(U'a' + byte - 1, kControl);
    return make_char_key(U'4' + byte - 0x1C, kControl);
}

// Esc followed by "[" or "O": a sequence that has begun, held for as long as its bytes take to
// come, since a report's pieces may come far apart. (Alt with "[" or "O" cannot be told from
// its start, and is so given up.)
bool begins_sequence(std::string_view held) {
    return held.size() >= 2 && held[0] == kEscape && (held[1] == '[' || held[1] == 'O');
}

PasteEvent pasted(const std::string& bytes) {
    return PasteEvent{utf8::replace_invalid_bytes(bytes), !utf8::is_valid(bytes)};
}

// A printable ASCII character as a key; a capital says Shift.
KeyEvent ascii_key(unsigned char byte, std::uint8_t modifiers) {
    bool capital = byte >= 'A' && byte <= 'Z';
    return make_char_key(byte, capital ? modifiers | kShift : modifiers);
}

// The modifier parameter of a control sequence: 1 + Shift(1) + Alt(2) + Control(4).
std::uint8_t modifiers_from_parameter(unsigned parameter) {
    if (parameter < 2) {
        return kNoModifier;
    }
    unsigned bits = parameter - 1;
    std::uint8_t modifiers = kNoModifier;
    if ((bits & 1u) != 0) {
        modifiers |= kShift;
    }
    if ((bits & 2u) != 0) {
        modifiers |= kAlt;
    }
    if ((bits & 4u) != 0) {
        modifiers |= kControl;
    }
    return modifiers;
}

// Splits "1;5" into its numbers; a missing or malformed number reads as 0.
std::vector<unsigned> parameters_of(std::string_view text) {
    std::vector<unsigned> numbers;
    while (true) {
        std::size_t end = text.find(';');
        std::string_view part = text.substr(0, end);
        unsigned number = 0;
        std::from_chars(part.data(), part.data() + part.size(), number);
        numbers.push_back(number);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return numbers;
}

std::optional<KeyCode> cursor_key(char final_byte) {
    switch (final_byte) {
        case 'A':
            return KeyCode::Up;
        case 'B':
            return KeyCode::Down;
        case 'C':
            return KeyCode::Right;
        case 'D':
            return KeyCode::Left;
        case 'H':
            return KeyCode::Home;
        case 'F':
            return KeyCode::End;
        default:
            return std::nullopt;
    }
}

std::optional<KeyCode> tilde_key(unsigned number) {
    switch (number) {
        case 1:
        case 7:
            return KeyCode::Home;
        case 4:
        case 8:
            return KeyCode::End;
        case 3:
            return KeyCode::Delete;
        default:
            return std::nullopt;
    }
}

}  // namespace
}  // namespace tui_keys

KeyEvent make_key(KeyCode code, std::uint8_t modifiers) {
    KeyEvent key;
    key.code = code;
    key.modifiers = modifiers;
    return key;
}

KeyEvent make_char_key(char32_t ch, std::uint8_t modifiers) {
    KeyEvent key = make_key(KeyCode::Char, modifiers);
    key.ch = ch;
    return key;
}

bool is_control_key(const KeyEvent& key, char32_t letter) {
    return key.code == KeyCode::Char && key.modifiers == kControl && key.ch == letter;
}

bool is_interrupt_key(const KeyEvent& key) {
    return is_control_key(key, U'c');
}

bool is_typed_char(const KeyEvent& key) {
    return key.code == KeyCode::Char && !key.has(kControl) && !key.has(kAlt);
}

ControlBytes control_bytes_alone_after_escape(const QuitKeys& quit) {
    using namespace tui_keys;
    ControlBytes alone = 0;
    for (unsigned char byte = 0; byte < 0x20; ++byte) {
        // Esc itself is a key of its own after an Esc anyway; Backspace after Esc is how
        // terminals send Alt-Backspace, whichever of its two bytes they use.
        if (byte == static_cast<unsigned char>(kEscape) || byte == 0x08) continue;
        const KeyEvent key = control_key(byte);
        if (is_interrupt_key(key) || (quit && quit(key))) alone |= ControlBytes{1} << byte;
    }
    return alone;
}

void KeyDecoder::feed(std::string_view bytes, std::vector<TerminalEvent>& events) {
    pending_.append(bytes);
    decode_pending(events, false);
}

bool KeyDecoder::waiting() const {
    using namespace tui_keys;
    // Only a lone Esc (alone or before a character still arriving) and a partial character are
    // settled by the short wait. An open control string or sequence is held however long its
    // pieces take, since the answers of a busy or remote terminal come far apart; a key typed
    // meanwhile is never part of an answer and ends it (skip_string, decode_escape).
    return !in_paste_ && !in_string_ && !pending_.empty() && !begins_sequence(pending_);
}

void KeyDecoder::flush(std::vector<TerminalEvent>& events) {
    if (!waiting()) {
        return;
    }
    decode_pending(events, true);
    if (!in_paste_ && !in_string_) {
        pending_.clear();
    }
}

bool KeyDecoder::in_paste() const { return in_paste_; }

void KeyDecoder::end_open_paste(std::vector<TerminalEvent>& events) {
    if (!in_paste_) {
        return;
    }
    // What is held back could only have been the end marker's start: it is text too.
    paste_.append(pending_.substr(0, kPasteLimit - std::min(kPasteLimit, paste_.size())));
    pending_.clear();
    events.emplace_back(tui_keys::pasted(paste_));
    paste_.clear();
    in_paste_ = false;
}

std::size_t KeyDecoder::paste_part(std::string_view next) const {
    using namespace tui_keys;
    if (!in_paste_) {
        return 0;
    }
    // The end marker may have begun in the few bytes held back.
    const std::string joined = pending_ + std::string(next);
    const std::size_t end = joined.find(kPasteEnd);
    if (end == std::string::npos) {
        return next.size();
    }
    return std::min(next.size(), end + kPasteEnd.size() - pending_.size());
}

std::size_t KeyDecoder::paste_room() const {
    using namespace tui_keys;
    if (!in_paste_) {
        return 0;
    }
    const std::string_view held(pending_);
    for (std::size_t begun = std::min(held.size(), kPasteEnd.size() - 1); begun > 0; --begun) {
        if (held.substr(held.size() - begun) == kPasteEnd.substr(0, begun)) {
            return kPasteEnd.size() - begun;
        }
    }
    return kPasteEnd.size();
}

void KeyDecoder::decode_pending(std::vector<TerminalEvent>& events, bool at_end) {
    std::size_t at = 0;
    while (at < pending_.size()) {
        if (in_paste_) {
            pending_.erase(0, at);
            at = 0;
            feed_paste(events);
            if (in_paste_) {
                return;
            }
            continue;
        }
        std::string_view rest = std::string_view(pending_).substr(at);
        std::size_t used = 0;
        if (in_string_) {
            Step step = skip_string(rest, used, events);
            at += used;
            if (step == Step::NeedMore) {
                break;
            }
            continue;
        }
        if (decode_one(rest, used, events, at_end) == Step::NeedMore) {
            break;
        }
        at += std::max<std::size_t>(used, 1);
    }
    pending_.erase(0, at);
}

KeyDecoder::Step KeyDecoder::skip_string(std::string_view input, std::size_t& used,
                                         std::vector<TerminalEvent>& events) {
    using namespace tui_keys;
    std::size_t at = 0;
    while (at < input.size() && input[at] != kEscape && input[at] != kBell &&
           !is_typed_control(static_cast<unsigned char>(input[at]))) {
        ++at;
    }
    string_has_body_ = string_has_body_ || at > 0;
    used = at;
    if (at == input.size()) {
        return Step::Done;
    }
    if (input[at] == kBell) {
        used = at + 1;
        in_string_ = false;
        return Step::Done;
    }
    if (input[at] != kEscape) {
        // A key typed while a string was open (a late answer's start, or Esc and "]" typed
        // as Alt-]): the string is given up and the key reads.
        end_string_cut_short(events);
        return Step::Done;
    }
    if (at + 1 == input.size()) {
        // Esc at the end of what came: the terminator's first half, or not; its next byte
        // tells, however late it comes.
        return Step::NeedMore;
    }
    if (input[at + 1] == kStringTerminatorEnd) {
        used = at + 2;
        in_string_ = false;
        return Step::Done;
    }
    // Esc with anything else cancels the string and starts a sequence of its own, as
    // terminals read it: the Esc key pressed while an answer was cut short still reads.
    end_string_cut_short(events);
    return Step::Done;
}

void KeyDecoder::end_string_cut_short(std::vector<TerminalEvent>& events) {
    using namespace tui_keys;
    if (!string_has_body_) {
        // Nothing came after the introducer: the user typed Alt with that key.
        events.emplace_back(ascii_key(static_cast<unsigned char>(string_introducer_), kAlt));
    }
    in_string_ = false;
}

void KeyDecoder::feed_paste(std::vector<TerminalEvent>& events) {
    using namespace tui_keys;
    auto keep = [&](std::string_view part) {
        if (paste_.size() >= kPasteLimit) {
            return;
        }
        paste_.append(part.substr(0, kPasteLimit - paste_.size()));
    };
    std::size_t end = pending_.find(kPasteEnd);
    if (end == std::string::npos) {
        // Hold back a tail that may be the start of the end marker.
        std::size_t hold = std::min(pending_.size(), kPasteEnd.size() - 1);
        keep(std::string_view(pending_).substr(0, pending_.size() - hold));
        pending_.erase(0, pending_.size() - hold);
        return;
    }
    keep(std::string_view(pending_).substr(0, end));
    pending_.erase(0, end + kPasteEnd.size());
    events.emplace_back(pasted(paste_));
    paste_.clear();
    in_paste_ = false;
}

KeyDecoder::Step KeyDecoder::decode_one(std::string_view input, std::size_t& used,
                                        std::vector<TerminalEvent>& events, bool at_end) {
    auto byte = static_cast<unsigned char>(input[0]);
    used = 1;
    if (byte == tui_keys::kEscape) {
        return decode_escape(input, used, events, at_end);
    }
    if (byte == 0x7F) {
        events.emplace_back(make_key(KeyCode::Backspace));
    } else if (byte < 0x20) {
        events.emplace_back(tui_keys::control_key(byte));
    } else if (byte < 0x80) {
        events.emplace_back(tui_keys::ascii_key(byte, kNoModifier));
    } else {
        bool cut_short = false;
        auto ch = utf8::decode(input, &cut_short);
        if (!ch) {
            // A character still arriving waits for its bytes; a malformed byte is no key.
            if (cut_short && !at_end) {
                return Step::NeedMore;
            }
            events.emplace_back(UndecodableEvent{});
            return Step::Done;
        }
        used = ch->length;
        events.emplace_back(make_char_key(ch->value));
    }
    return Step::Done;
}

KeyDecoder::Step KeyDecoder::decode_escape(std::string_view input, std::size_t& used,
                                           std::vector<TerminalEvent>& events, bool at_end) {
    using namespace tui_keys;
    used = 1;
    if (input.size() == 1) {
        if (!at_end) {
            return Step::NeedMore;
        }
        events.emplace_back(make_key(KeyCode::Esc));
        return Step::Done;
    }
    char second = input[1];
    const auto second_byte = static_cast<unsigned char>(second);
    if (second == kEscape || (second_byte < 0x20 && (alone_after_escape_ & (ControlBytes{1} << second_byte)) != 0)) {
        // Typed one after the other, or queued together while a screen was busy: the control
        // key still does what it does (Ctrl-C always interrupts) after the Esc key.
        events.emplace_back(make_key(KeyCode::Esc));
        return Step::Done;
    }
    if (opens_control_string(second)) {
        used = 2;
        in_string_ = true;
        string_introducer_ = second;
        string_has_body_ = false;
        return Step::Done;
    }
    if (second == '[' && input.size() > 2 && input[2] == 'M') {
        // An old-style mouse report: three raw bytes (button, column, row) follow, any of which
        // may look like a key; read them as part of the report and drop it whole.
        if (input.size() < kMouseReportLength) {
            return Step::NeedMore;
        }
        used = kMouseReportLength;
        return Step::Done;
    }
    if (second == '[' || second == 'O') {
        std::size_t at = 2;
        if (second == '[') {
            while (at < input.size() && at < kLongestSequence) {
                auto c = static_cast<unsigned char>(input[at]);
                if (c < 0x20 || c > 0x7E) {
                    break;
                }
                if (c >= 0x40) {
                    break;
                }
                ++at;
            }
        }
        if (at >= kLongestSequence) {
            used = at;
            return Step::Done;
        }
        if (at >= input.size()) {
            // Held however long its next byte takes (begins_sequence).
            return Step::NeedMore;
        }
        auto final_byte = static_cast<unsigned char>(input[at]);
        if (final_byte < 0x40 || final_byte > 0x7E) {
            // Broken off by something that cannot end a sequence: drop what came so far.
            used = at;
            return Step::Done;
        }
        used = at + 1;
        std::string_view parameters = input.substr(2, at - 2);
        std::vector<unsigned> numbers = parameters_of(parameters);
        std::uint8_t modifiers = modifiers_from_parameter(numbers.size() > 1 ? numbers[1] : 0);
        if (auto code = cursor_key(static_cast<char>(final_byte))) {
            events.emplace_back(make_key(*code, modifiers));
        } else if (second == '[' && final_byte == 'Z') {
            events.emplace_back(make_key(KeyCode::BackTab, kShift | modifiers));
        } else if (second == '[' && final_byte == '~') {
            if (numbers[0] == 200 && parameters == "200") {
                in_paste_ = true;
                paste_.clear();
            } else if (auto key = tilde_key(numbers[0])) {
                events.emplace_back(make_key(*key, modifiers));
            }
        }
        // Function keys, page keys, focus and mouse reports were not asked for: dropped.
        return Step::Done;
    }
    // Esc before a key is how terminals send Alt with that key.
    std::vector<TerminalEvent> inner;
    std::size_t inner_used = 0;
    if (decode_one(input.substr(1), inner_used, inner, at_end) == Step::NeedMore) {
        return Step::NeedMore;
    }
    used = 1 + inner_used;
    for (TerminalEvent& event : inner) {
        if (auto* key = std::get_if<KeyEvent>(&event)) {
            key->modifiers |= kAlt;
        }
        events.push_back(std::move(event));
    }
    return Step::Done;
}

}  // namespace harbrix::tui
