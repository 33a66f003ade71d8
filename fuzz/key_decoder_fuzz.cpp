// Feeds arbitrary terminal bytes to the key decoder, once whole and once cut into slices whose
// sizes the first byte chooses. The events must not depend on the slicing; a character key
// carries a Unicode scalar value and a paste is UTF-8 no longer than its limit allows.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "core/utf8.hpp"
#include "tui/keys.hpp"

namespace {

using namespace harbrix;
using tui::KeyDecoder;
using tui::TerminalEvent;

std::vector<TerminalEvent> decode_whole(std::string_view bytes) {
    KeyDecoder decoder;
    std::vector<TerminalEvent> events;
    decoder.feed(bytes, events);
    decoder.flush(events);
    return events;
}

// Slice sizes from 1 to 16, walked through by a small generator seeded with `seed`.
std::vector<TerminalEvent> decode_sliced(std::string_view bytes, unsigned seed) {
    KeyDecoder decoder;
    std::vector<TerminalEvent> events;
    unsigned state = seed * 2654435761U + 1;
    while (!bytes.empty()) {
        state = state * 1103515245U + 12345U;
        const std::size_t take = std::min<std::size_t>(bytes.size(), 1 + ((state >> 16) % 16));
        decoder.feed(bytes.substr(0, take), events);
        bytes.remove_prefix(take);
    }
    decoder.flush(events);
    return events;
}

void check_event(const TerminalEvent& event) {
    if (const auto* key = std::get_if<tui::KeyEvent>(&event)) {
        if (key->ch > 0x10FFFF || (key->ch >= 0xD800 && key->ch <= 0xDFFF)) std::abort();
        if (key->code != tui::KeyCode::Char && key->ch != 0) std::abort();
    } else if (const auto* paste = std::get_if<tui::PasteEvent>(&event)) {
        if (!utf8::is_valid(paste->text) || paste->text.size() > 3 * KeyDecoder::kPasteLimit) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto whole = decode_whole(bytes);
    if (whole.size() > bytes.size()) std::abort();
    for (const auto& event : whole) check_event(event);
    if (decode_sliced(bytes, data[0]) != whole) std::abort();
    return 0;
}
