// The GitHub App hand-off: `connect` asks the platform for an installation URL and prints it;
// after the browser step, `complete` reads the callback URL back from a private file or standard
// input and posts what its query carried. The program opens no browser, listens on no port and
// keeps nothing between the two: the platform binds the state to its hand-off.

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "api/client/frame.hpp"
#include "api/operations/repository_connections.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/repository.hpp"
#include "commands/common/company_client.hpp"
#include "commands/repository/repository.hpp"
#include "http/whatwg_url.hpp"
#include "json/write_record.hpp"
#include "oauth/callback_url.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace repository_handoff {
namespace {

constexpr std::uint64_t kCallbackMaximum = 4096;

// A signed decimal with an optional sign of either kind; nothing for anything else.
std::optional<std::int64_t> parse_installation_id(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The code, state and installation id a callback URL carries in its query, read as a browser
// form: the last pair of a name decides, "+" is a space. The fragment is never looked at.
Result<api::CompleteHostingRepositoryConnectionRequest> parse_handoff_callback(
    std::string_view text) {
    auto url = http::parse_whatwg_url(text);
    if (!url)
        return make_unusable_failure("That is not a callback URL.");
    api::CompleteHostingRepositoryConnectionRequest callback;
    for (auto& [name, value] : oauth::decode_form_pairs(url->query.value_or(""))) {
        if (name == "code") {
            callback.code = std::move(value);
        } else if (name == "state") {
            callback.state = std::move(value);
        } else if (name == "installation_id") {
            auto id = parse_installation_id(value);
            callback.installationId.reset();
            if (id)
                callback.installationId.emplace(*id);
        }
    }
    if (callback.code.empty() || callback.state.empty()) {
        return make_unusable_failure("The callback carried no code and state.");
    }
    return callback;
}

}  // namespace
}  // namespace repository_handoff

Status run_repository_connect(platform::Context& context, const GlobalOptions& globals,
                              const cli::repository::Connect&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const api::StartHostingRepositoryConnectionRequest body;
    auto start = client::call<operations::HostingRepositoryConnectionStart>(
        open.client, {open.company}, {}, &body);
    if (!start)
        return render_api_error(start.error(), "the GitHub connection handoff");
    // The state goes only into the JSON answer, for a caller that completes the hand-off itself.
    Text text = text::format(
        "Open this URL to install the GitHub App and choose repositories:\n"
        "  {}\n"
        "  Its state expires at {}.\n"
        "Then run `harbrix repository complete` with the callback GitHub redirects to.",
        start->url, start->expiresAt);
    Json answer{
        {"kind", "start"},
        {"start",
         Json{{"expiresAt", start->expiresAt}, {"state", start->state}, {"url", start->url}}}};
    return print_read_answer(context, output_mode(globals.json), answer, std::move(text));
}

Status run_repository_complete(platform::Context& context, const GlobalOptions& globals,
                               const cli::repository::Complete& args) {
    using namespace repository_handoff;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(std::string callback_text,
                cli::read_secret_input(context, "callback", args.callback_file, args.callback_stdin,
                                       kCallbackMaximum));
    HARBRIX_TRY(api::CompleteHostingRepositoryConnectionRequest body,
                parse_handoff_callback(callback_text));
    auto connection = client::call<operations::HostingRepositoryConnectionComplete>(
        open.client, {open.company}, {}, &body);
    if (!connection)
        return render_api_error(connection.error(), "the completion of the GitHub connection");
    Text text = text::format("  {}  {}  {} repository(ies)", connection->uuid,
                                   connection->accountLogin, connection->repositories.size());
    // Sent without the gate, and a write all the same: the connection is made.
    return print_answer(
        context, output_mode(globals.json),
        Json{{"kind", "connection"},
             {"connection", json::to_json_value(*connection)}},
        std::move(text), CarriedOut::Change);
}

}  // namespace harbrix
