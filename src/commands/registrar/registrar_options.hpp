#pragma once
// The small checks the registrar writes share: which DNS mode an order records, which
// nameservers go with it, the terms flag, the registrant flags, and the unreadable contact
// file. Pure functions; every failure is Unusable and nothing has been sent when it is given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "model/domains/registrar.hpp"

namespace harbrix {

// "external-nameservers" and "provider-default" name themselves; any other text, compared
// byte for byte, is hosting-managed.
api::DnsMode dns_mode_from_text(std::string_view text);

// The order's mode: the --dns word when given, else hosting-managed for a registration and
// provider-default for anything else.
api::DnsMode resolve_dns_mode(api::RegistrarAction action, const std::optional<std::string>& dns);

// The comma-separated pieces, trimmed of Unicode white space, empty ones dropped, in order and
// with repeats kept. Nothing is checked.
std::vector<std::string> split_nameserver_list(std::string_view text);

// The list an order sends: 2 to 5 names with external nameservers, none with another mode.
Result<std::optional<std::vector<std::string>>> check_nameservers_for_dns_mode(
    bool external_nameservers, const std::optional<std::string>& nameservers);

Status require_accept_terms(bool accept_terms, const FailureMessage& message);

// The value when given and not empty (blanks count as given, and are kept as typed).
Result<std::string> require_registrant_flag(const std::optional<std::string>& value, std::string_view flag);

// "The contact file [{path}] could not be read."
CommandFailure make_contact_file_unreadable_failure(std::string_view path);

}  // namespace harbrix
