/*
 * Turns connection and check records into the text a command prints, the advice shown after a
 * failure, and an update request that repeats a connection's settings. A single predicate,
 * provider_check_failed, decides what counts as a failure; the outcome word in the check text and
 * the command failure both go through it, so they cannot disagree. The text builders stack: the
 * one-line summary opens the detailed view, and the stage and database lines follow the check's
 * headline. Only the Gentle hint writes to a stream; the other functions build and return values.
 */
#include "commands/provider_connections/output.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "json/write_record.hpp"

namespace harbrix {
namespace provider_connections_output {
namespace {

using api::ProviderFailureReason;

// The running test must come first: provider_check_failed is also false for an unfinished check,
// so without it a running check would read "passed".
std::string check_outcome(const api::HostingProviderCheckData& check) {
    if (!check.finished) return "still running";
    if (!provider_check_failed(check)) return "passed";
    // Reached when a stage did not pass but no reason was recorded. It has to stay ahead of the
    // next line, which dereferences the reason.
    if (!check.failureReason) return "failed";
    return fmt::format("failed ({})", json::wire_word(*check.failureReason));
}

// Says only whether a password was found, so the value itself stays out of the text.
Text site_database_lines(const api::HostingProviderSiteDatabaseData& database) {
    // The prefix brings its own comma, so a missing one leaves no gap: name "shop" with prefix
    // "wp_" gives "shop, table prefix wp_; password", without it "shop; password".
    const Text prefix =
        database.tablePrefix ? text::format(", table prefix {}", *database.tablePrefix) : Text();
    Text text = text::format(
        "Site database ({}, {}): {} {}@{}:{}/{}{}; password {}.", database.application,
        database.configFile, json::wire_word(database.kind), database.username, database.host,
        database.port, database.name, prefix, database.password ? "found" : "not found");
    // Returns early because a database that listens only on the old server cannot be added with
    // the bare details the last line offers.
    if (database.sshNeeded) {
        return text +
               "\nIt listens only on the old server, so add it through SSH: a database connection with "
               "sshConnectionUuid set to the site's SFTP connection.";
    }
    return text + "\nAdd it as a database connection with these details; the password is in --json.";
}

}  // namespace
}  // namespace provider_connections_output

// False means "not failed so far", not "passed": an unfinished check gives false even when one of
// its stages has already failed. Once finished, a reason or a single failed stage is enough, and a
// check with neither a reason nor any stages counts as passed.
bool provider_check_failed(const api::HostingProviderCheckData& check) {
    if (!check.finished) return false;
    return check.failureReason.has_value() ||
           std::any_of(check.stages.begin(), check.stages.end(), [](const auto& stage) { return !stage.passed; });
}

std::vector<std::string> render_check_stage_lines(const std::vector<api::HostingProviderCheckStageData>& stages) {
    std::vector<std::string> lines;
    lines.reserve(stages.size());
    for (const auto& stage : stages) {
        // Both words are four letters long, so the stage names line up in one column.
        lines.push_back(fmt::format("  {}  {}", stage.passed ? "pass" : "FAIL", json::wire_word(stage.stage)));
    }
    return lines;
}

// Collects the parts in reading order and joins them with line feeds, so a part that does not
// apply leaves no blank line. A running check with two stages gives four lines: headline, two
// stages, and the command to follow it.
Text render_provider_connection_check(const api::HostingProviderCheckData& check) {
    using namespace provider_connections_output;
    std::vector<Text> lines{text::format("Check {} of connection {}: {}.", check.uuid,
                                         check.connectionUuid, check_outcome(check))};
    for (const auto& line : render_check_stage_lines(check.stages))
        lines.push_back(Text::value(line));
    if (!check.finished) {
        lines.push_back(text::format("Follow it with `harbrix provider-connections check-show {}`.",
                                     check.uuid));
    }
    // Depends only on the record carrying a database, not on the outcome, so the details also
    // appear under a failed check.
    if (check.siteDatabase) lines.push_back(site_database_lines(*check.siteDatabase));
    return text::join(lines, "\n");
}

// A connection without a name is shown as "(single use)". The encryption note is glued to the
// status word and appears only when the connection is not encrypted, so the usual line stays
// short.
Text render_provider_connection_line(const api::HostingProviderConnectionData& connection) {
    return text::format(
        "  {}  {}  {} {}@{}:{}  {}{}", connection.uuid, connection.name.value_or("(single use)"),
        json::wire_word(connection.kind), connection.username, connection.host, connection.port,
        json::wire_word(connection.status), connection.encrypted ? "" : ", not encrypted");
}

// Each optional part starts with its own line feed, so parts can be left out freely and the text
// never ends in one. Keep that pattern when adding a part.
Text render_provider_connection(const api::HostingProviderConnectionData& connection) {
    Text text = render_provider_connection_line(connection);
    // An absent speed or request limit reads "off". Two connections, one import and neither limit
    // give "limits: 2 at once, speed off, requests a second off, 1 import(s) at once".
    text += text::format(
        "\n  start folder {}; limits: {} at once, speed {}, requests a second {}, {} import(s) at "
        "once",
        connection.startPath, connection.connections, connection.speedLimit.value_or("off"),
        connection.requestsPerSecond ? std::to_string(*connection.requestsPerSecond) : "off",
        connection.hostImports);
    if (connection.sshConnectionUuid)
        text += text::format("\n  through SSH connection {}", *connection.sshConnectionUuid);
    if (connection.lastFailureReason) {
        text += text::format("\n  last check failed: {}",
                             json::wire_word(*connection.lastFailureReason));
    }
    if (connection.publicKey)
        text +=
            text::format("\n  Add this public key on the old host:\n  {}", *connection.publicKey);
    // Names the two statuses that get no check command, so any other status, including one added
    // to the enum later, gets it by default.
    if (connection.status != api::ProviderConnectionStatus::verified &&
        connection.status != api::ProviderConnectionStatus::revoked) {
        text += text::format(
            "\n  Check it: `harbrix provider-connections check {} --environment <uuid> --wait "
            "--confirm`",
            connection.uuid);
    }
    return text;
}

// An empty result covers both a passed and a running check; a caller that needs to tell them apart
// has to look at `finished`.
std::optional<CommandFailure> make_failed_check_failure(const api::HostingProviderCheckData& check) {
    if (!provider_check_failed(check)) return std::nullopt;
    return make_refused_failure(failure_format("Check {} failed.", check.uuid));
}

std::string describe_connection_recovery(std::string_view connection, std::optional<std::string_view> check) {
    // The sentence ends in a space because it is placed directly before "After the check
    // finishes"; with no check the empty string leaves the single space already in the format.
    const std::string progress =
        check ? fmt::format("Read progress with `harbrix provider-connections check-show {}`. ", *check) : std::string();
    return fmt::format(
        "Connection {}. {}After the check finishes, retry with `provider-connections check {} --environment <uuid> "
        "--confirm`, or revoke then remove it with `provider-connections revoke {} --confirm` and "
        "`provider-connections remove {} --confirm`. Use the same --company and API settings.",
        connection, progress, connection, connection, connection);
}

std::string describe_gentle_retry(std::string_view connection) {
    return fmt::format(
        "Your old host is limiting connections. Switch to Gentle and retry: `harbrix provider-connections update {} "
        "--preset gentle --confirm`, then check it again.",
        connection);
}

void print_gentle_retry_hint(platform::Context& context, const api::HostingProviderCheckData& check) {
    using namespace provider_connections_output;
    // An optional without a value never equals an enum value, so a check with no reason also
    // returns here.
    if (check.failureReason != ProviderFailureReason::connection_limited) return;
    // The line feed is added here because describe_gentle_retry returns its text without one.
    show_text(context.err, text::format("{}\n", describe_gentle_retry(check.connectionUuid)));
}

// Every return is a string literal, so the view stays valid for the whole run. A branch that
// formatted its text into a local string would return a dangling view.
std::string_view describe_check_failure_repair(std::optional<api::ProviderFailureReason> reason,
                                               api::ProviderCredentialType credential_type) {
    using namespace provider_connections_output;
    // A missing reason is treated as unknown. The switch has no default, which lets a compiler
    // with enum warnings point out a reason that has no case yet.
    switch (reason.value_or(ProviderFailureReason::unknown)) {
        case ProviderFailureReason::wrong_credentials:
            // The credential type matters for this reason alone. Any type other than password gets
            // the SSH key advice below.
            if (credential_type == api::ProviderCredentialType::password) {
                return "The old host rejected the login. Check the username and reset or copy the correct password "
                       "in your old host's FTP Accounts or SSH Access settings, then edit the connection and check "
                       "again. These details are often also in the host's welcome email; do not send your password "
                       "to support.";
            }
            return "The old host rejected the SSH login. Check the username and that the public key is authorized "
                   "for that user in the old host's SSH Access settings; for an existing key, also check its "
                   "private-key file. Edit the connection and check again. Never send a private key to support.";
        case ProviderFailureReason::host_unreachable:
            return "The old host could not be reached. Check its server address, protocol and port in the host's "
                   "FTP/SSH connection settings or welcome email. If those are correct, ask the old host whether "
                   "outside connections are allowed, then run setup again.";
        // The same reason also triggers print_gentle_retry_hint, so a command that uses both shows
        // this general advice as well as the exact command that switches the preset.
        case ProviderFailureReason::connection_limited:
            return "The old host refused another connection. Wait for other transfers to finish or reduce the "
                   "connection limit, then check again. Find the allowed connection count in the old host's FTP "
                   "settings or ask its support team.";
        case ProviderFailureReason::host_key_changed:
            return "The old host's SSH identity has changed. Get the current SSH host-key fingerprint from its "
                   "control panel or support team and confirm the change before replacing the saved connection. Do "
                   "not bypass the identity check.";
        case ProviderFailureReason::certificate_invalid:
            return "The old host's secure certificate does not match or is invalid. Find the server hostname in its "
                   "FTP connection settings or ask its support team for the correct secure address. Use that address "
                   "or have the host repair the certificate; do not disable verification.";
        case ProviderFailureReason::path_not_found:
            return "The start folder could not be read. Open the old host's File Manager and copy the site's folder "
                   "path, often public_html or httpdocs. Update the connection's startPath using that path, then "
                   "check again.";
        case ProviderFailureReason::not_enough_space:
            return "There is not enough free space for this operation. Check the destination environment's storage "
                   "usage and the source size in the old host's File Manager, then add enough storage or choose a "
                   "smaller source before trying again.";
        case ProviderFailureReason::private_address_refused:
            return "The address points to a private network that Hosting cannot access. Use the public server "
                   "hostname from the old host's FTP/SSH settings or welcome email; ask its support team for the "
                   "public connection details if none are shown.";
        // Speaks of an import and its --max-delete rather than of connection settings: the reason
        // enum also covers failures that arise outside a login check.
        case ProviderFailureReason::too_many_deletes:
            return "The mirror stopped before deleting more files than its delete cap allows. Check that the old "
                   "host's folder is the right one and still holds the site, then raise --max-delete for this import "
                   "or start it again.";
        case ProviderFailureReason::not_enough_privileges:
            return "The database login can read the database but cannot back it up: it lacks a privilege the backup "
                   "needs, often SHOW VIEW or TRIGGER. Ask the old host to grant it, or use the database's main user, "
                   "then check again.";
        // Leaves the switch for the general text after it, which also serves a value that matches
        // no case.
        case ProviderFailureReason::unknown:
            break;
    }
    // The wording refers to a check-show command "below", so a caller that prints this text has to
    // print that command after it.
    return "The connection check could not identify the failure. Read the check stages with the check-show command "
           "below. If the failed stage does not explain the repair, give support the check ID and the failed stage, "
           "never your password or private key.";
}

// Starting from the present settings lets a caller change one member and send the rest as they
// were. A setting added to the connection record has to be copied here too, or the request will
// leave it unsaid.
api::UpdateHostingProviderConnectionRequest restate_provider_connection_request(
    const api::HostingProviderConnectionData& connection) {
    api::UpdateHostingProviderConnectionRequest request;
    // An absent value becomes an explicit null instead of an untouched member, so the request
    // states "none". With a certificate host the member holds that name; without one it holds
    // null. The other optional settings below follow the same rule.
    request.certificateHost = connection.certificateHost ? json::Tristate<std::string>(*connection.certificateHost)
                                                         : json::Tristate<std::string>::null();
    request.connections = connection.connections;
    request.credentialType = connection.credentialType;
    request.host = connection.host;
    request.hostImports = connection.hostImports;
    request.kind = connection.kind;
    request.name = connection.name ? json::Tristate<std::string>(*connection.name) : json::Tristate<std::string>::null();
    request.port = connection.port;
    request.requestsPerSecond = connection.requestsPerSecond
                                    ? json::Tristate<std::int64_t>(*connection.requestsPerSecond)
                                    : json::Tristate<std::int64_t>::null();
    request.retention = connection.retention;
    request.retryWaitSeconds = connection.retryWaitSeconds
                                   ? json::Tristate<std::int64_t>(*connection.retryWaitSeconds)
                                   : json::Tristate<std::int64_t>::null();
    request.speedLimit = connection.speedLimit ? json::Tristate<std::string>(*connection.speedLimit)
                                               : json::Tristate<std::string>::null();
    // The record holds this identifier as text while the request takes a json::Uuid, so it is
    // parsed first; a connection without one sends null.
    std::optional<json::Uuid> ssh;
    if (connection.sshConnectionUuid) ssh = json::Uuid::parse(*connection.sshConnectionUuid);
    request.sshConnectionUuid = ssh ? json::Tristate<json::Uuid>(*ssh) : json::Tristate<json::Uuid>::null();
    request.startPath = connection.startPath;
    request.username = connection.username;
    return request;
}

}  // namespace harbrix
