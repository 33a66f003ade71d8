/*
 * Runs the operator's single-record reads of the platform and prints each result as JSON or text.
 * Every handler opens a client first, makes at most one API call, and on failure returns the error
 * rendered with words that name what was being read. On success it gives print_read_answer a JSON
 * value and a text form, with the mode taken from globals.json. The render functions here build
 * some of those texts from the API records, and the schema command picks its operation from a
 * table keyed by --kind. The handlers share no mutable state.
 */
#include "commands/platform/platform_reads.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/platform_reads.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/operator_lines.hpp"
#include "commands/platform/operator_text.hpp"
#include "commands/platform/platform_client.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/missing_values.hpp"
#include "output/text.hpp"
#include "output/unicode_case.hpp"

namespace harbrix {
namespace platform_reads {
namespace {

Text render_github_app(const api::GitHubAppStatusData& app) {
    // Anything but the exact string "ok" counts, so an unfamiliar status, or the same word in
    // capitals, is reported as not ok rather than passed over.
    const auto not_ok = std::count_if(app.checks.begin(), app.checks.end(),
                                      [](const api::DiagnosticsCheckData& check) { return check.status != "ok"; });
    // Five checks of which two are not "ok" end the text with "5 (2 not ok)". Labels are padded to
    // twelve characters so the values line up; a new row needs the same padding.
    return text::format("Configured: {}\nApp:        {}\nCallback:   {}\nWebhook:    {}\nChecks:     {} ({} not ok)",
                        app.configured, format_optional_text_or_dash(app.appSlug), app.callbackUrl, app.webhookUrl,
                        app.checks.size(), not_ok);
}

// The text gives only the number of eligible mailboxes, not which they are. Labels are padded to
// twenty characters, the width of "Eligible mailboxes: ", so a longer label would mean padding
// every row again.
Text render_yahoo_feedback(const api::YahooFeedbackSettingsData& feedback) {
    return text::format(
        "Enabled:            {}\nEligible mailboxes: {}\nLast polled:        {}\nLast complaint:     {}\n"
        "Last error:         {}",
        feedback.enabled, feedback.eligibleMailboxes.size(), format_optional_text_or_dash(feedback.lastPolledAt),
        format_optional_text_or_dash(feedback.lastComplaintAt), format_optional_text_or_dash(feedback.lastError));
}

// The declarations heading is printed even for an empty list, while the refusals section appears
// only when there is something in it. No declarations and one refusal give "Declarations (0)", "
// none", "Refused (1)" and the refused key with its reason. Each added line brings its own leading
// newline, so the text ends without one.
Text render_consumer_declarations(const api::HostingConsumerDeclarationListingData& listing) {
    Text text = text::format("Declarations ({})", listing.declarations.size());
    for (const auto& declaration : listing.declarations) {
        text += text::format("\n  {}  {}  {} role(s)", declaration.consumerKey, declaration.label,
                             declaration.platformRoles.size());
    }
    // This has to come before the early return below, or a listing with neither declarations nor
    // refusals would be a bare heading.
    if (listing.declarations.empty()) text += "\n  none";
    if (listing.refusals.empty()) return text;
    text += text::format("\nRefused ({})", listing.refusals.size());
    for (const auto& refusal : listing.refusals)
        text += text::format("\n  {}  {}", refusal.consumerKey, refusal.reason);
    return text;
}

// The two published documents: the operation each is read with and the words that name it.
struct SchemaKind {
    // Matched against --kind, then reused in the error wording, the JSON answer and the text, so
    // changing it changes all four.
    std::string_view word;
    // A plain function pointer lets instantiations of read_schema for different operations sit in
    // one array.
    ApiResult<std::string> (*read)(const ApiClient&, std::string_view version);
};

// Calls the operation with the version as its one path argument and moves the document text out of
// the result. The version is not checked here; run_platform_schema refuses the values that would
// alter the path.
template <typename Op>
ApiResult<std::string> read_schema(const ApiClient& client, std::string_view version) {
    auto document = client::call<Op>(client, {version});
    if (document) return std::move(*document);
    // The error is rebuilt as the default ApiCallError, keeping the failure and leaving the second
    // member empty, so that each instantiation has the return type SchemaKind::read expects.
    return ApiCallError<>{std::move(document).error().failure, std::nullopt};
}

}  // namespace
}  // namespace platform_reads

// The hostname is lower-cased in full (a final capital sigma becomes ς) and otherwise sent as
// typed: a leading space or an empty name is the API's to judge.
Status run_platform_domain_lookup(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::DomainLookup& args) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The lowered name is used for the request and the error wording alike: "Example.COM" is
    // looked up, and reported on failure, as "example.com".
    const std::string hostname = lowercase_unicode(args.hostname);
    // The first braces hold path arguments, of which this operation has none; the hostname goes in
    // the group after them.
    auto claim = client::call<operations::PlatformDomainOwnershipLookup>(client, {}, {hostname});
    if (!claim) return render_api_error(claim.error(), failure_format("the domain claim for {}", hostname));
    // The JSON value and the text are both built whatever the mode, since they are ordinary
    // arguments, so neither may rely on its own form having been chosen.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("domain-claim", "claim", json::to_json_value(*claim)),
                             render_platform_domain_claim(*claim));
}

Status run_platform_github_app(platform::Context& context, const GlobalOptions& globals,
                               const cli::platform_command::GithubApp&) {
    using namespace platform_reads;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto app = client::call<operations::PlatformGithubAppStatus>(client, {});
    if (!app) return render_api_error(app.error(), "the github app status");
    // Checks that are not ok show only in the output; they do not turn this read into a failure.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("github-app", "app", json::to_json_value(*app)), render_github_app(*app));
}

Status run_platform_yahoo_feedback(platform::Context& context, const GlobalOptions& globals,
                                   const cli::platform_command::YahooFeedback&) {
    using namespace platform_reads;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto feedback = client::call<operations::YahooFeedbackShow>(client, {});
    if (!feedback) return render_api_error(feedback.error(), "the yahoo feedback settings");
    // A recorded last error is printed as data and leaves the command's status alone.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("yahoo-feedback", "feedback", json::to_json_value(*feedback)),
                             render_yahoo_feedback(*feedback));
}

// The kind is checked once the client is built, so a missing credential is reported first.
// A version of "", "." or ".." would not stay one path segment of its own (the request would
// ask for the list, or for a parent path), so it is refused before anything is sent.
Status run_platform_schema(platform::Context& context, const GlobalOptions& globals,
                           const cli::platform_command::Schema& args) {
    using namespace platform_reads;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // A new kind needs an entry here and a change to the refusal below, which spells the accepted
    // words out.
    static constexpr SchemaKind kKinds[] = {{"hosting", read_schema<operations::HostingSchema>},
                                            {"portable-site", read_schema<operations::HostingPortableSiteSchema>}};
    // The comparison is exact, so "Hosting" is not found. The end pointer must be ruled out before
    // kind is dereferenced.
    const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [&](const SchemaKind& known) { return known.word == args.kind; });
    if (kind == std::end(kKinds)) {
        return make_unusable_failure(failure_format("--kind must be hosting or portable-site, not {}.", args.kind));
    }
    if (args.version.empty() || args.version == "." || args.version == "..") {
        return make_unusable_failure(
            failure_format("--version cannot be \"{}\": a schema version must name one document.", args.version));
    }
    auto document = kind->read(client, args.version);
    if (!document) {
        return render_api_error(document.error(), failure_format("the {} schema at {}", kind->word, args.version));
    }
    // Here "kind" is fixed to "schema" and the operator's choice goes under "document": --kind
    // hosting --version 3 gives document "hosting" and version "3".
    Json value = Json::object();
    value["kind"] = "schema";
    value["document"] = kind->word;
    value["version"] = args.version;
    // The text is moved in whole, without being parsed here, so document must not be read after
    // this line.
    value["body"] = std::move(*document);
    return print_read_answer(
        context, output_mode(globals.json), value,
        text::format("{} schema at version {}. Use --json for the document body.", kind->word, args.version));
}

Status run_platform_consumer_declarations(platform::Context& context, const GlobalOptions& globals,
                                          const cli::platform_command::ConsumerDeclarations&) {
    using namespace platform_reads;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto listing = client::call<operations::PlatformHostingConsumerDeclarations>(client, {});
    if (!listing) return render_api_error(listing.error(), "the consumer declarations");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("consumer-declarations", "listing", json::to_json_value(*listing)),
                             render_consumer_declarations(*listing));
}

Status run_platform_postgres_extensions(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::PostgresExtensions&) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto report = client::call<operations::PlatformHostingPostgresExtensions>(client, {});
    if (!report) return render_api_error(report.error(), "the PostgreSQL extension usage report");
    // The text covers only the report's extensions, one rendered line under another, while the
    // JSON value is made from the whole report.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("postgres-extensions", "report", json::to_json_value(*report)),
                             text::join(render_postgres_extension_usage_lines(report->extensions), "\n"));
}

}  // namespace harbrix
