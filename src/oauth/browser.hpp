#pragma once
// Opening the authorization page in the person's browser.

#include <string>
#include <string_view>
#include <vector>

#include "platform/io.hpp"

namespace harbrix::oauth {

// The launchers to try, in order: the programs that $BROWSER lists (separated by ":"), else
// xdg-open.
std::vector<std::string> browser_launchers(const platform::Environment& env);

// Runs each launcher with the URL as its one argument (no shell ever sees the URL) until one
// ends with status 0; false when none does. Waits for each launcher to finish, but for ten
// seconds at most on the context's clock: one still running then counts as not opened.
bool open_in_browser(std::string_view url, platform::Context& context);

}  // namespace harbrix::oauth
