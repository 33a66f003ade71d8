#pragma once

namespace harbrix {

// The running copy's version: printed by --version and compared by the self-update.
inline constexpr const char* kVersion = "1.0.888";

}  // namespace harbrix
