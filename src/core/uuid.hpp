#pragma once
// A UUID held as its 16 bytes: the command line's arguments and the API records' members are
// the same value. Written as 36 lower-case hyphenated characters; read in every standard form.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix {

struct Uuid {
    std::array<std::uint8_t, 16> bytes{};

    // The hyphenated 8-4-4-4-12 form, 32 digits without hyphens, the hyphenated form in braces
    // or after "urn:uuid:"; digits in either case, nothing trimmed. Sets `reason` to the
    // parser's words when the text is no UUID; without `quote_found` they name a wrong
    // character by its place alone.
    static std::optional<Uuid> parse(std::string_view text, std::string* reason = nullptr,
                                     bool quote_found = true);
    [[nodiscard]] std::string to_string() const;
    friend bool operator==(const Uuid&, const Uuid&) = default;
};

// A fresh version-4 UUID from the kernel's generator. When the generator fails, an Unusable
// failure says that the random bytes for `purpose` (as "the request key") could not be drawn.
Result<Uuid> random_uuid_v4(std::string_view purpose);

}  // namespace harbrix
