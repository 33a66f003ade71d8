#pragma once
// The rules the guided setup follows between its attempts: which of the wizard's candidate kinds
// may be tried at all, which wizard field a refused request member points to and what to tell
// the user about it, how a retained draft is updated for the next kind, and what a failed check
// leads to.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.hpp"
#include "core/result.hpp"
#include "model/connections/provider_check.hpp"
#include "model/connections/provider_connection.hpp"
#include "tui/wizard/connection.hpp"
#include "tui/wizard/connection_answers.hpp"

namespace harbrix {

// "Sftp", "Ftps", "Ftp", "Webdav" or "S3", as the progress lines name a kind.
std::string_view setup_protocol_word(std::uint8_t kind);

// The candidate kinds that may be tried, in order: SFTP always; FTP only when allowed and with a
// password; every other kind only with a password. Nothing usable is refused (exit 1).
Result<std::vector<std::uint8_t>> usable_candidate_kinds(const tui::AddressLoginAnswers& answers);

// The wizard field that a member the platform refused points to.
std::optional<tui::AddressLoginField> repair_field_for_rejected_member(std::string_view member, tui::CredentialKind credential);
// The first refused member, in sorted order, that points to a field.
std::optional<tui::AddressLoginField> first_repair_field(const std::map<std::string, std::vector<std::string>>& field_errors,
                                               tui::CredentialKind credential);
std::string_view repair_hint_for_field(std::uint8_t field, tui::CredentialKind credential);

// `failure` as the user saw it, then the recovery paragraph when there is one; Unusable stays
// Unusable, every other kind becomes Refused.
CommandFailure append_connection_recovery(const CommandFailure& failure, std::optional<std::string_view> recovery);
// `failure` as the user saw it, then the hint that says how to mend it: what a repair the user
// stops at ends with. Unusable stays Unusable, every other kind becomes Refused.
CommandFailure append_repair_hint(const CommandFailure& failure, std::string_view hint);
// A failure's message with its request id, as it was displayed.
std::string displayed_failure(const CommandFailure& failure);

// This kind's request as an update of the retained draft: the draft's name, certificate host and
// retention, and each limit the answers leave unsaid taken from the draft.
api::UpdateHostingProviderConnectionRequest update_retained_draft_request(
    api::StoreHostingProviderConnectionRequest kind_request, const api::HostingProviderConnectionData& draft);

// What a finished, failed check leads to (an unreachable host with kinds left is the caller's).
struct FailedCheckOutcome {
    enum class Kind : std::uint8_t { Refused, ConnectionLimited, NeedsRepair };
    Kind kind = Kind::Refused;
    std::optional<tui::AddressLoginField> field;  // with NeedsRepair
    std::string hint;
};
FailedCheckOutcome classify_failed_check(const api::HostingProviderCheckData& check,
                                         const api::HostingProviderConnectionData& draft,
                                         tui::CredentialKind credential);

}  // namespace harbrix
