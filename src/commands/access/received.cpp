// `access received` and `access logins`: the logins other companies granted to this account,
// and the recent login attempts on one environment.

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/access.hpp"
#include "api/render_error.hpp"
#include "cli/tree/access.hpp"
#include "commands/access/handlers.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace access_received {
namespace {

using namespace operations;

// Gives one line per granted login, or a full sentence when there are none, so the text is never
// blank.
Text received_text(const api::HostingAccessReceivedPageData& page) {
    if (page.items.empty()) return "No environment logins are granted to this account.";
    std::vector<Text> lines;
    for (const auto& item : page.items) {
        // The host is optional and is replaced by a word when absent, which keeps the columns in
        // place. Environment prod of company c1 with login u1 and no host starts "  c1/prod  u1
        // unavailable".
        lines.push_back(text::format("  {}/{}  {}  {}  {}", item.companySlug, item.environmentName, item.username,
                                     item.connection.host.value_or("unavailable"), item.status.status));
    }
    return text::join(lines, "\n");
}

// Source and detail always come first, so the reader still learns where the answer came from when
// there are no attempts. Two attempts make four lines; none make three, the last being the fixed
// sentence.
Text logins_text(const api::HostingAccessLoginAttemptsData& logins) {
    std::vector<Text> lines{text::format("Source: {}", logins.source), text::format("Detail: {}", logins.detail)};
    if (logins.lines.empty()) lines.push_back("No login attempts recorded.");
    for (const auto& line : logins.lines) lines.push_back(text::format("  {}", line));
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace access_received

// The command takes no options of its own, so its argument is left unnamed. The client is made
// directly from the context and the global options.
Status run_access_received(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::Received&) {
    using namespace access_received;
    // Not about any one company, so no company is resolved: it works for an account in many.
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto page = client::call<HostingAccessReceivedIndex>(client, {});
    if (!page) return render_api_error(page.error(), "the environment logins granted to this account");
    // Starting from an explicit array keeps "grants" an array even when nothing was granted, so
    // JSON readers need no special case for the empty answer.
    Json grants = Json::array();
    for (const auto& item : page->items) grants.push_back(json::to_json_value(item));
    // The text is built from the page, not from the JSON array, so moving the array into the
    // answer does not affect it.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("received", "grants", std::move(grants)), received_text(*page));
}

// The reply is printed as JSON without a kind around it, unlike the received command. It is a
// plain read, so no gate or generation is involved.
Status run_access_logins(platform::Context& context, const GlobalOptions& globals, const cli::access::Logins& args) {
    using namespace access_received;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto logins = client::call<HostingAccessLogins>(open.client, {open.company, args.environment});
    if (!logins) return render_api_error(logins.error(), failure_format("environment {} logins", args.environment));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*logins), logins_text(*logins));
}

}  // namespace harbrix
