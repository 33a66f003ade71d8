#pragma once
// The mode an operator's repair move or deletion decision is sent in, and that its answer
// carries back: a review only, or the change carried out.

#include <cstdint>

#include "json/record.hpp"

namespace harbrix::api {

enum class PlatformWriteMode : std::uint8_t { dry_run, confirm };
constexpr auto wire_words(PlatformWriteMode) { return json::words("dry-run", "confirm"); }

}  // namespace harbrix::api
