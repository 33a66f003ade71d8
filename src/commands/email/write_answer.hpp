#pragma once
// The road every email write takes, and the short summary of what the API answered.
//
//   return run_email_write(context, globals, description,
//                          [&]() -> Result<Record> { ... send ... },
//                          api::write_record_json);
//
// The description comes first; the gate decides (a dry run wins over --confirm; neither refuses
// with the description); only a confirmed write sends. The answer is the envelope
// {sent, description[, result]} under --json, else "Would: ..." or the description, a line
// break and the summary of the result.

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "commands/common/secret_write.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "write/gated_write.hpp"

namespace harbrix::email {

// Which switch of a name's monitoring a write changed; the answer carries both.
enum class MonitoringSwitch { None, Dmarc, Blocklist };

// The summary chosen by the members the answer carries; "Done." when no rule fits. Never fails.
// A password or secret in the answer is shown once, here, with its warning line.
Text render_email_write_answer(const Json& answer,
                                      MonitoringSwitch changed = MonitoringSwitch::None);

// Whether the answer holds a password or secret that render_email_write_answer shows once.
bool answer_holds_secret(const Json& answer);

// The answer's `destinations`: the strings and the `address` texts of object elements, in
// order; nothing when the member is missing or not an array.
std::optional<std::vector<std::string>> read_answer_destinations(const Json& answer);

template <typename Send, typename ToJson, typename Summarize>
Status run_email_write(platform::Context& context, const GlobalOptions& globals,
                       Text description, Send&& send, ToJson&& answer_json,
                       Summarize&& summarize) {
    return run_gated_write(context, globals, std::move(description), std::forward<Send>(send),
                           [&](const auto& outcome) {
                               return print_write_outcome(context, output_mode(globals.json),
                                                          outcome, answer_json, summarize);
                           });
}

// The summary is render_email_write_answer of the result's JSON.
template <typename Send, typename ToJson>
Status run_email_write(platform::Context& context, const GlobalOptions& globals,
                       Text description, Send&& send, ToJson&& answer_json) {
    return run_email_write(context, globals, std::move(description), std::forward<Send>(send),
                           answer_json, [&](const auto& record) {
                               return render_email_write_answer(answer_json(record));
                           });
}

// An email write whose answer holds a secret shown once (a password, a token, a reset link),
// where `holds_secret(answer)` says it does: the same road, its request `call()` (an API
// call, whose failure is worded with `subject`) sent through its note
// (commands/common/secret_write.hpp).
template <typename Call, typename ToJson, typename Summarize, typename HoldsSecret>
Status run_email_secret_write(platform::Context& context, const GlobalOptions& globals,
                              Text description, const FailureMessage& subject, Call&& call,
                              ToJson&& answer_json, Summarize&& summarize,
                              HoldsSecret&& holds_secret) {
    return run_secret_write(context, globals, std::move(description), subject,
                            std::forward<Call>(call), std::forward<HoldsSecret>(holds_secret),
                            [&](const auto& outcome) {
                                return print_write_outcome(context, output_mode(globals.json),
                                                           outcome, answer_json, summarize);
                            });
}

// Every answer of the write holds its secret.
template <typename Call, typename ToJson, typename Summarize>
Status run_email_secret_write(platform::Context& context, const GlobalOptions& globals,
                              Text description, const FailureMessage& subject, Call&& call,
                              ToJson&& answer_json, Summarize&& summarize) {
    return run_secret_write(context, globals, std::move(description), subject,
                            std::forward<Call>(call), [&](const auto& outcome) {
                                return print_write_outcome(context, output_mode(globals.json),
                                                           outcome, answer_json, summarize);
                            });
}

// The summary is render_email_write_answer of the result's JSON, which holds the secret where
// it holds a password or secret.
template <typename Call, typename ToJson>
Status run_email_secret_write(platform::Context& context, const GlobalOptions& globals,
                              Text description, const FailureMessage& subject, Call&& call,
                              ToJson&& answer_json) {
    return run_email_secret_write(
        context, globals, std::move(description), subject, std::forward<Call>(call), answer_json,
        [&](const auto& record) { return render_email_write_answer(answer_json(record)); },
        [&](const auto& record) { return answer_holds_secret(answer_json(record)); });
}

}  // namespace harbrix::email
