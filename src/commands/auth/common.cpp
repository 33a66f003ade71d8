/*
 * Gives the account commands a client that needs no session, and shared ways to print write
 * outcomes. The printers differ in what the text form shows: the API's message, a fixed word, or
 * the message as pretty JSON. Each passes its outcome and two converters on to
 * print_write_outcome.
 */
#include "commands/auth/common.hpp"

#include <utility>

#include "core/utf8.hpp"
#include "output/answer.hpp"
#include "output/json.hpp"
#include "store/access.hpp"

namespace harbrix::auth {

// Only the address is resolved here, so a missing sign-in cannot make this fail.
Result<ApiClient> open_sessionless_client(platform::Context& context, const GlobalOptions& globals) {
    HARBRIX_TRY(std::string api_url, resolve_api_url(context, globals));
    return build_anonymous_api_client(api_url);
}

Status print_message_outcome(platform::Context& context, const GlobalOptions& globals,
                             const WriteOutcome<api::MessageData>& outcome) {
    return print_write_outcome(
        context, output_mode(globals.json), outcome,
        [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
        [](const api::MessageData& answer) { return Text::value(answer.message); });
}

// std::monostate stands for success without a payload, so both converters ignore their argument.
Status print_done_outcome(platform::Context& context, const GlobalOptions& globals,
                          const WriteOutcome<std::monostate>& outcome) {
    return print_write_outcome(
        context, output_mode(globals.json), outcome, [](std::monostate) { return Json(nullptr); },
        [](std::monostate) { return Text("Done."); });
}

Status print_bodyless_outcome(platform::Context& context, const GlobalOptions& globals,
                              const WriteOutcome<std::monostate>& outcome) {
    return print_write_outcome(
        context, output_mode(globals.json), outcome, [](std::monostate) { return Json(nullptr); },
        [](std::monostate) { return Text("null"); });
}

Status print_message_json_outcome(platform::Context& context, const GlobalOptions& globals,
                                  const WriteOutcome<api::MessageData>& outcome) {
    Text text;
    // Rendering can fail, and the text callback below can only return a Text, so it is done
    // beforehand where a failure can be returned. The result is read only for a sent outcome;
    // otherwise text stays empty.
    if (outcome.is_sent()) {
        auto rendered = render_pretty_json(write_message_data_json(outcome.result().message));
        if (!rendered) return make_unusable_failure("The write answer could not be rendered.");
        text = Text::block(*rendered);
    }
    return print_write_outcome(
        context, output_mode(globals.json), outcome,
        [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
        [&](const api::MessageData&) { return text; });
}


}  // namespace harbrix::auth
