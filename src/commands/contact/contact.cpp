/*
 * Sends one support message taken from a typed request file to the API, behind the write gate.
 * run_gated_write gets two callbacks: the first reads the file, resolves the API address, builds
 * an anonymous client and makes the call, and the second prints the outcome as JSON or text.
 */
#include "commands/contact/contact.hpp"

#include "api/client/frame.hpp"
#include "api/operations/top_level.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/contact.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {

Status run_contact(platform::Context& context, const GlobalOptions& globals, const cli::Contact& args) {
    return run_gated_write(
        context, globals, "Send the contact message in the request file to support.",
        [&]() -> Result<api::MessageData> {
            // The file is read only for a send: an unconfirmed or dry run never opens it.
            HARBRIX_TRY(api::SendContactMessageRequest request,
                        cli::read_typed_request_file("contact request", args.file,
                                                     api::parse_send_contact_message_request));
            // The file is parsed before the address is resolved, so a malformed request ends the
            // send before a client is built.
            HARBRIX_TRY(std::string api_url, resolve_api_url(context, globals));
            HARBRIX_TRY(ApiClient client, build_anonymous_api_client(api_url));
            auto answer = client::call<operations::PublicContact>(client, {}, {}, &request);
            if (!answer) return render_api_error(answer.error(), "the contact message");
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
                [](const api::MessageData& answer) {
                    // Text mode shows the same JSON value, pretty-printed. If rendering fails the
                    // block is empty, because by then the message has been answered and should not
                    // be reported as failed.
                    return Text::block(render_pretty_json(write_message_data_json(answer.message)).value_or(""));
                });
        });
}

}  // namespace harbrix
