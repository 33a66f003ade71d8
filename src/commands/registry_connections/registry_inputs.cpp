/*
 * Turns the flags and environment of the registry connection commands into checked values, or into
 * an Unusable failure. A credential can come from two sources: the environment variable is read
 * first, then the flag decides between a conflict, standard input and the variable itself. The
 * text options are trimmed before they are judged, and absence is a success with no value for the
 * expiry but a failure for a required option.
 */
#include "commands/registry_connections/registry_inputs.hpp"

#include <fmt/format.h>

#include "cli/inputs.hpp"
#include "cli/secret_input.hpp"
#include "clock/date_time_json.hpp"
#include "clock/timestamp.hpp"
#include "core/optional_text.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "output/unicode_case.hpp"

namespace harbrix {
namespace registry_connections_registry_inputs {
namespace {

// The position of a word in this list is used below as the enum value, so the two orders must
// match.
constexpr auto kProviders = wire_words(api::RegistryProvider{});

std::string provider_word_list() { return join_texts(kProviders.list, ", "); }

}  // namespace
}  // namespace registry_connections_registry_inputs

std::string read_registry_credential_variable(const platform::Context& context) {
    std::optional<std::string> value = context.env.get(kRegistryCredentialVariable);
    // An unset variable and one that is not valid UTF-8 both come back as empty text, so callers
    // treat them alike.
    if (!value || !utf8::is_valid(*value)) return {};
    // Copied into a string, since the trimmed view points into the local value.
    return std::string(cli::trim_secret_line_end(*value));
}

Result<std::string> read_registry_credential(platform::Context& context, bool credential_stdin) {
    std::string variable = read_registry_credential_variable(context);
    if (credential_stdin) {
        // Refused before standard input is touched, so nothing is consumed for nothing.
        if (!variable.empty()) {
            return make_unusable_failure(
                "Pass the registry credential one way only: --credential-stdin or HARBRIX_REGISTRY_CREDENTIAL.");
        }
        // The size cap is passed along, because this path does not reach the size test below.
        return cli::read_secret_input(context, "credential", std::nullopt, true, kRegistryCredentialMaximum);
    }
    if (variable.empty()) {
        return make_unusable_failure(
            "The registry credential must come from --credential-stdin or HARBRIX_REGISTRY_CREDENTIAL; it is never "
            "taken from an argument and never printed.");
    }
    // Counted in bytes after the line end is trimmed; a value of exactly the maximum is accepted.
    if (variable.size() > kRegistryCredentialMaximum) {
        return make_unusable_failure(
            failure_format("The registry credential is larger than {} bytes.", kRegistryCredentialMaximum));
    }
    return variable;
}

Result<std::optional<json::DateTime>> parse_expires_at_option(const std::optional<std::string>& text) {
    std::optional<std::string> trimmed = trim_optional_owned_text(text);
    // No option is a success without a value, so the caller can tell it from a bad date.
    if (!trimmed) return std::optional<json::DateTime>();
    // This parser decides what is valid; its instant is also what the UTC fallback at the end is
    // made from.
    auto instant = parse_rfc3339_timestamp(*trimmed);
    if (!instant) {
        return make_unusable_failure(failure_format(
            "--expires-at must be an ISO 8601 instant such as 2026-12-31T23:59:59Z (got \"{}\").", *trimmed));
    }
    // The body carries the instant at the offset the user wrote it in; the one form the wire
    // reader has no place for (a leap second) goes as the same instant in UTC.
    if (auto as_written = json::DateTime::parse(*trimmed)) return std::optional<json::DateTime>(*as_written);
    return std::optional<json::DateTime>(utc_wire_date_time(*instant));
}

Status require_auth_relationship_confirmation(bool confirmed, std::string_view action) {
    if (confirmed) return {};
    return make_unusable_failure(failure_format(
        "{} needs --confirm-auth-relationship: confirm that this account may read this registry host and scope.",
        action));
}

Result<api::RegistryProvider> parse_registry_provider_option(std::string_view text) {
    using namespace registry_connections_registry_inputs;
    // Trimmed and lowercased before the lookup, so case and surrounding spaces don't matter; the
    // failure below shows this form, not the typed text.
    const std::string word = lowercase_unicode(utf8::trim_white_space(text));
    for (std::size_t at = 0; at < kProviders.list.size(); ++at) {
        // A match at index 2, for example, becomes the enumerator whose value is 2.
        if (kProviders.list[at] == word) return static_cast<api::RegistryProvider>(at);
    }
    return make_unusable_failure(
        failure_format("--provider must be one of {} (got \"{}\").", provider_word_list(), word));
}

Result<std::string> require_option_value(const std::optional<std::string>& text, std::string_view label) {
    if (auto trimmed = trim_optional_owned_text(text)) return std::move(*trimmed);
    return make_unusable_failure(failure_format("{} is required.", label));
}

std::string_view registry_provider_word(api::RegistryProvider provider) { return json::wire_word(provider); }

}  // namespace harbrix
