/*
 * Trims the address given for an account and refuses one left empty, returning an owned copy of
 * the rest.
 */
#include "commands/common/account_email.hpp"

#include "core/utf8.hpp"

namespace harbrix {

Result<std::string> require_account_email(std::string_view email) {
    std::string_view address = utf8::trim_white_space(email);
    if (address.empty()) return make_unusable_failure("--email must name the address the account uses.");
    return std::string(address);
}

}  // namespace harbrix
