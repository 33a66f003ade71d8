#pragma once
// The home folder of the account running the program, as the system's user database records
// it: the fallback for "~/" when HOME is not set.

#include <optional>
#include <string>

namespace harbrix::platform {

// Nothing when the account has no entry or the entry names no folder.
std::optional<std::string> account_home_folder();

}  // namespace harbrix::platform
