// Feeds arbitrary bytes to the content-type reader. What it accepts has a lower-case essence
// and lower-case, non-empty parameter names.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "api/client/media_type.hpp"

namespace {

bool has_upper_ascii(std::string_view text) {
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto type = harbrix::parse_media_type(text);
    if (!type) return 0;
    if (has_upper_ascii(type->essence) || type->essence.size() > size) std::abort();
    for (const auto& [name, value] : type->parameters) {
        if (name.empty() || has_upper_ascii(name) || name.size() + value.size() > size) std::abort();
    }
    return 0;
}
