// Feeds arbitrary bytes to the browser-style URL parser. A URL it accepts must serialize to
// printable ASCII (everything else is percent-encoded or turned into ASCII by IDNA), and that
// serialization must parse and serialize to itself.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "http/whatwg_url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace harbrix::http;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto url = parse_whatwg_url(text);
    if (!url) return 0;
    const std::string href = serialize_whatwg_url(*url);
    for (const unsigned char c : href) {
        if (c < 0x20 || c > 0x7E) std::abort();
    }
    for (const char c : url->scheme) {
        if (c >= 'A' && c <= 'Z') std::abort();
    }
    const auto again = normalize_whatwg_url(href);
    if (!again || *again != href) std::abort();
    return 0;
}
