/*
 * Turns the raw flags of a registrar order into checked values, or into an Unusable failure that
 * the caller can return. The DNS mode is settled first, because check_nameservers_for_dns_mode is
 * told by a bool whether that mode is external nameservers and judges the list by it. The terms
 * and registrant checks stand alone and work on one flag each.
 */
#include "commands/registrar/registrar_options.hpp"

#include <fmt/format.h>

#include "cli/inputs.hpp"

namespace harbrix {

api::DnsMode dns_mode_from_text(std::string_view text) {
    if (text == "external-nameservers") return api::DnsMode::external_nameservers;
    if (text == "provider-default") return api::DnsMode::provider_default;
    return api::DnsMode::hosting_managed;
}

api::DnsMode resolve_dns_mode(api::RegistrarAction action, const std::optional<std::string>& dns) {
    if (dns) return dns_mode_from_text(*dns);
    return action == api::RegistrarAction::register_ ? api::DnsMode::hosting_managed
                                                     : api::DnsMode::provider_default;
}

std::vector<std::string> split_nameserver_list(std::string_view text) {
    return cli::read_comma_list(std::string(text));
}

Result<std::optional<std::vector<std::string>>> check_nameservers_for_dns_mode(
    bool external_nameservers, const std::optional<std::string>& nameservers) {
    // An absent flag is read as empty text, so it and a value of nothing but commas both end as an
    // empty list.
    std::vector<std::string> names = split_nameserver_list(nameservers.value_or(std::string()));
    if (external_nameservers) {
        // The count is taken after empty pieces are dropped: "ns1.example.com,,ns2.example.com" is
        // two names and passes.
        if (names.size() < 2 || names.size() > 5) {
            return make_unusable_failure("--dns external-nameservers needs 2 to 5 comma-separated --nameservers.");
        }
        return std::optional<std::vector<std::string>>(std::move(names));
    }
    if (!names.empty()) {
        return make_unusable_failure("--nameservers only applies with --dns external-nameservers.");
    }
    // Success with no list, which a caller can tell from a list with nothing in it.
    return std::optional<std::vector<std::string>>();
}

Status require_accept_terms(bool accept_terms, const FailureMessage& message) {
    if (accept_terms) return {};
    return make_unusable_failure(message);
}

Result<std::string> require_registrant_flag(const std::optional<std::string>& value, std::string_view flag) {
    if (value && !value->empty()) return *value;
    return make_unusable_failure(
        failure_format("{} is required here, because a register or a transfer names the registrant.", flag));
}

CommandFailure make_contact_file_unreadable_failure(std::string_view path) {
    return make_unusable_failure(failure_format("The contact file [{}] could not be read.", path));
}

}  // namespace harbrix
