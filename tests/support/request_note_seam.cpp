// The test build's seam of the request note (api/request_note.hpp), linked into its harbrix in
// the place of the program's own, which does nothing: a test ends the run by a signal at a
// moment of a request's answer on its way to where it is kept, where nothing else could time
// one: HARBRIX_TEST_SIGNAL_AFTER_REQUEST=<moment>:<number>, the moment "answered", "parsed"
// or "kept".

#include <charconv>
#include <string_view>
#include <system_error>

#include "api/request_note.hpp"
#include "platform/io.hpp"
#include "platform/signals.hpp"

namespace harbrix::request_note_seam {

void at(std::string_view moment) {
    const auto seam = platform::ProcessEnvironment{}.get("HARBRIX_TEST_SIGNAL_AFTER_REQUEST");
    if (!seam)
        return;
    const std::string_view asked(*seam);
    const auto colon = asked.find(':');
    int number = 0;
    if (colon == std::string_view::npos || asked.substr(0, colon) != moment ||
        std::from_chars(asked.data() + colon + 1, asked.data() + asked.size(), number).ec !=
            std::errc{}) {
        return;
    }
    platform::raise_signal(number);
}

}  // namespace harbrix::request_note_seam
