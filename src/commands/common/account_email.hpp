#pragma once
// The address an account signs in with, as the account commands take it.

#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix {

// The text trimmed of Unicode white space; a blank one is refused with "--email must name the
// address the account uses.". Its form is the API's to judge.
Result<std::string> require_account_email(std::string_view email);

}  // namespace harbrix
