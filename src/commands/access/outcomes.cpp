/*
 * Turns the outcome of an access write into one answer holding text, JSON and a carried-out flag,
 * and prints it in the mode the caller chose. The print functions build that answer through a
 * shared template, which takes a renderer for the mutation type and an optional kind that decides
 * the JSON shape. The last three functions format logins and connection details as text for the
 * read commands. Nothing here keeps state between calls, so the result depends on the arguments
 * alone.
 */
#include "commands/access/outcomes.hpp"

#include <vector>

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace access_outcomes {
namespace {

// Text and JSON are both built from the same outcome, so the two modes cannot disagree about what
// happened. With kind "write" the JSON is {"kind": "write", "outcome": ...}; with std::nullopt it
// is the inner outcome alone. The kind affects only the JSON, not the text.
template <typename T, typename Render>
RenderedAnswer outcome_answer(std::optional<std::string_view> kind, const WriteOutcome<T>& outcome,
                              Render&& render) {
    // Generic over T, so a new mutation type needs a json::to_json_value overload as well as a
    // text renderer.
    auto to_json = [](const T& answer) { return json::to_json_value(answer); };
    Json value = kind ? kind_tagged_write_json(*kind, outcome, to_json) : write_outcome_json(outcome, to_json);
    // The carried-out flag is taken from the outcome itself, so whoever receives the answer need
    // not infer it from the text or JSON.
    return RenderedAnswer{write_outcome_text(outcome, render), std::move(value),
                          outcome.carried_out()};
}

// The order of the checks matters: a grant in the answer wins even if a revoked id is present too.
// A revoked id of g-7 alone gives "withdrawn g-7", and an answer with neither gives "recorded", so
// the line never ends without a word for the act.
Text grant_act(const api::HostingAccessGrantMutationData& answer) {
    if (answer.grant) return text::format("granted {} ({})", answer.grant->username, answer.grant->userEmail);
    if (answer.revokedGrantUuid) return text::format("withdrawn {}", *answer.revokedGrantUuid);
    return "recorded";
}

}  // namespace
}  // namespace access_outcomes

// This is a fragment for write_outcome_text to place, not a whole message, hence the two-space
// indent and no line break at the end.
Text render_access_settings_write(const api::HostingAccessMutationData& answer) {
    return text::format("  status {}  generation {}  revision {}", answer.status.status, answer.desiredGeneration,
                        answer.revision);
}

// The label comes first and the username in brackets, the reverse of the heading in
// render_access_user_text.
Text render_access_user_write(const api::HostingAccessUserMutationData& answer) {
    return text::format("  status {}  user {} ({})", answer.status.status, answer.user.name, answer.user.username);
}

Text render_access_grant_write(const api::HostingAccessGrantMutationData& answer) {
    using namespace access_outcomes;
    return text::format("  status {}  generation {}  revision {}  {}", answer.status.status, answer.desiredGeneration,
                        answer.revision, grant_act(answer));
}

// The caller picks the kind because the commands differ: settings-set and key remove pass "write",
// while recover and user remove pass std::nullopt. Changing it alters the JSON that scripts read.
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

// Takes no kind, so a caller cannot choose the plain shape for a grant.
RenderedAnswer access_grant_write_answer(const WriteOutcome<api::HostingAccessGrantMutationData>& outcome) {
    using namespace access_outcomes;
    return outcome_answer("write", outcome, render_access_grant_write);
}

// The returned status is that of print_answer_record, which receives the complete answer and so
// can choose between text and JSON by mode.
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

// Key writes have no answer function of their own. The renderer is given inline and the kind is
// fixed to "write".
Status print_access_key_write_outcome(platform::Context& context, OutputMode mode,
                                      const WriteOutcome<api::HostingAccessKeyMutationData>& outcome) {
    using namespace access_outcomes;
    return print_answer_record(context, mode,
                               outcome_answer("write", outcome, [](const api::HostingAccessKeyMutationData& answer) {
                                   return text::format("  status {}  key {}  {}", answer.status.status, answer.key.name,
                                                       answer.key.fingerprint);
                               }));
}

// Lines are collected and then joined, so the text has no line break at its end. A login without
// keys ends with the count line showing 0.
Text render_access_user_text(const api::HostingAccessUserData& user) {
    std::vector<Text> lines;
    lines.push_back(text::format("{} ({})", user.username, user.name));
    lines.push_back(
        text::format("  enabled {}  read-only {}  password {}", user.enabled, user.readOnly, user.passwordSet));
    lines.push_back(text::format("  keys    {}", user.keys.size()));
    // Only the names of the keys are listed; the rest of each key's data is left to the JSON
    // answer.
    for (const auto& key : user.keys) lines.push_back(text::format("    {}", key.name));
    return text::join(lines, "\n");
}

// The read-only part carries its own leading space, so leaving it out adds no gap. An enabled,
// read-only login u1 with a password and 2 keys gives "  u1  enabled  password read-only  2
// key(s)".
Text access_user_line(const api::HostingAccessUserSummaryData& user) {
    return text::format("  {}  {}  {}{}  {} key(s)", user.username, user.enabled ? Text("enabled") : Text("disabled"),
                        user.passwordSet ? Text("password") : Text("no password"),
                        user.readOnly ? Text(" read-only") : Text(), user.keyCount);
}

// The checks run from the least to the most known, and each one guards the dereference that
// follows it. Host h with port 22 gives "Connection: h:22", and without a port just "Connection:
// h". The note is shown only when there is no address to print.
Text access_connection_line(const api::HostingAccessConnectionData& connection) {
    if (!connection.available) return text::format("Connection: unavailable \u2014 {}", connection.note);
    if (!connection.host) return text::format("Connection: not published \u2014 {}", connection.note);
    if (!connection.port) return text::format("Connection: {}", *connection.host);
    return text::format("Connection: {}:{}", *connection.host, *connection.port);
}

}  // namespace harbrix
