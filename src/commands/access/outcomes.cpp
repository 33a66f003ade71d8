#include "commands/access/outcomes.hpp"

#include <vector>

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace access_outcomes {
namespace {

template <typename T, typename Render>
RenderedAnswer outcome_answer(std::optional<std::string_view> kind, const WriteOutcome<T>& outcome,
                              Render&& render) {
    auto to_json = [](const T& answer) { return json::to_json_value(answer); };
    Json value = kind ? kind_tagged_write_json(*kind, outcome, to_json) : write_outcome_json(outcome, to_json);
    return RenderedAnswer{write_outcome_text(outcome, render), std::move(value)};
}

std::string grant_act(const api::HostingAccessGrantMutationData& answer) {
    if (answer.grant)
        return fmt::format("granted {} ({})", inline_value(answer.grant->username),
                           inline_value(answer.grant->userEmail));
    if (answer.revokedGrantUuid) return fmt::format("withdrawn {}", inline_value(*answer.revokedGrantUuid));
    return "recorded";
}

}  // namespace
}  // namespace access_outcomes

std::string render_access_settings_write(const api::HostingAccessMutationData& answer) {
    return fmt::format("  status {}  generation {}  revision {}", inline_value(answer.status.status),
                       answer.desiredGeneration, answer.revision);
}

std::string render_access_user_write(const api::HostingAccessUserMutationData& answer) {
    return fmt::format("  status {}  user {} ({})", inline_value(answer.status.status), inline_value(answer.user.name),
                       inline_value(answer.user.username));
}

std::string render_access_grant_write(const api::HostingAccessGrantMutationData& answer) {
    using namespace access_outcomes;
    return fmt::format("  status {}  generation {}  revision {}  {}", inline_value(answer.status.status),
                       answer.desiredGeneration, answer.revision, grant_act(answer));
}

RenderedAnswer access_write_answer(std::optional<std::string_view> kind,
                                   const WriteOutcome<api::HostingAccessMutationData>& outcome) {
    using namespace access_outcomes;
    return outcome_answer(kind, outcome, render_access_settings_write);
}

RenderedAnswer access_user_write_answer(std::optional<std::string_view> kind,
                                        const WriteOutcome<api::HostingAccessUserMutationData>& outcome) {
    using namespace access_outcomes;
    return outcome_answer(kind, outcome, render_access_user_write);
}

RenderedAnswer access_grant_write_answer(const WriteOutcome<api::HostingAccessGrantMutationData>& outcome) {
    using namespace access_outcomes;
    return outcome_answer("write", outcome, render_access_grant_write);
}

Status print_access_write_outcome(platform::Context& context, OutputMode mode, std::optional<std::string_view> kind,
                                  const WriteOutcome<api::HostingAccessMutationData>& outcome) {
    return print_answer_record(context, mode, access_write_answer(kind, outcome));
}

Status print_access_user_write_outcome(platform::Context& context, OutputMode mode,
                                       std::optional<std::string_view> kind,
                                       const WriteOutcome<api::HostingAccessUserMutationData>& outcome) {
    return print_answer_record(context, mode, access_user_write_answer(kind, outcome));
}

Status print_access_grant_write_outcome(platform::Context& context, OutputMode mode,
                                        const WriteOutcome<api::HostingAccessGrantMutationData>& outcome) {
    return print_answer_record(context, mode, access_grant_write_answer(outcome));
}

Status print_access_key_write_outcome(platform::Context& context, OutputMode mode,
                                      const WriteOutcome<api::HostingAccessKeyMutationData>& outcome) {
    using namespace access_outcomes;
    return print_answer_record(
        context, mode, outcome_answer("write", outcome, [](const api::HostingAccessKeyMutationData& answer) {
            return fmt::format("  status {}  key {}  {}", inline_value(answer.status.status),
                               inline_value(answer.key.name), inline_value(answer.key.fingerprint));
        }));
}

std::string render_access_user_text(const api::HostingAccessUserData& user) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("{} ({})", inline_value(user.username), inline_value(user.name)));
    lines.push_back(
        fmt::format("  enabled {}  read-only {}  password {}", user.enabled, user.readOnly, user.passwordSet));
    lines.push_back(fmt::format("  keys    {}", user.keys.size()));
    for (const auto& key : user.keys) lines.push_back(fmt::format("    {}", inline_value(key.name)));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string access_user_line(const api::HostingAccessUserSummaryData& user) {
    return fmt::format("  {}  {}  {}{}  {} key(s)", inline_value(user.username), user.enabled ? "enabled" : "disabled",
                       user.passwordSet ? "password" : "no password", user.readOnly ? " read-only" : "", user.keyCount);
}

std::string access_connection_line(const api::HostingAccessConnectionData& connection) {
    if (!connection.available) return fmt::format("Connection: unavailable \u2014 {}", inline_value(connection.note));
    if (!connection.host) return fmt::format("Connection: not published \u2014 {}", inline_value(connection.note));
    if (!connection.port) return fmt::format("Connection: {}", inline_value(*connection.host));
    return fmt::format("Connection: {}:{}", inline_value(*connection.host), *connection.port);
}

}  // namespace harbrix
