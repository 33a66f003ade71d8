#pragma once
// The local checks of the company commands: the slug a new company is created with, the
// `--role` word, and the invitation token.

#include <optional>
#include <string>
#include <string_view>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/tenant/company_requests.hpp"
#include "platform/io.hpp"

namespace harbrix {

// The slug a name gives: ASCII letters lower-cased, letters and digits kept, every run of
// anything else one "-"; then the first 63 characters, without "-" at either end. It may be
// too short, or empty, and is then refused by check_company_slug.
std::string derive_company_slug(std::string_view name);

// Nothing when the slug is 3 to 63 bytes of a-z, 0-9 and single "-" inside; else the refusal
// quoting it.
std::optional<CommandFailure> check_company_slug(std::string_view slug);

// "--role must be admin or member (got "{}")." with the text as typed.
CommandFailure make_role_failure(std::string_view typed);

// The role of a `--role` text: trimmed, then exactly "admin" or "member".
Result<api::CompanyRole> parse_company_role_option(std::string_view text);

// "Company Admin" or "Company Member".
std::string_view company_role_word(api::CompanyRole role);

// The invitation token from --token-file or --token-stdin, at most 4096 bytes.
inline constexpr std::uint64_t kInvitationTokenMaximum = 4096;
Result<std::string> read_invitation_token(platform::Context& context, const GlobalOptions& globals);

}  // namespace harbrix
