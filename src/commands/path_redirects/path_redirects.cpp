/*
 * Shows the company's ordered path redirects, previews a draft of them and replaces them with one.
 * Each command first opens a client bound to the company; preview and apply then read their draft
 * through read_draft, which yields a typed record or a failure that names the draft. Show and
 * preview call the API directly and print the answer, while apply passes its call and its printer
 * to run_gated_write, which decides whether the call is made.
 */
#include "commands/path_redirects/path_redirects.hpp"

#include <cstring>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/top_level.hpp"
#include "api/render_error.hpp"
#include "cli/tree/path_redirects.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "platform/files.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace path_redirects {
namespace {

using namespace operations;

// Names the subject in the API errors of both show and apply, so the two commands word a failure
// alike.
constexpr char kRulesWhat[] = "company path redirects";
// A draft is a few rules; the bound keeps a huge or endless file from being read whole.
constexpr std::uint64_t kDraftLimit = 8 * 1024 * 1024;

// The draft file read whole, then parsed by the request record's reader.
template <typename Parse>
auto read_draft(const std::filesystem::path& path, Parse&& parse) -> decltype(parse(std::string_view())) {
    // The path may be a symbolic link, but what it leads to must be a regular file: a directory or
    // a pipe ends in NotRegular.
    auto read = platform::read_regular_file(path, kDraftLimit, platform::Links::Follow);
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        case platform::FileReadStatus::NotRegular:
            return make_unusable_failure("Could not read the path redirect draft: not a regular file");
        case platform::FileReadStatus::TooLarge:
            // The limit is printed as a plain byte count: 8 * 1024 * 1024 shows as 8388608.
            return make_unusable_failure(
                failure_format("Could not read the path redirect draft: larger than {} bytes", kDraftLimit));
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::ReadFailed:
            // strerror expects an errno value, so these two statuses are the ones where read.error
            // is used.
            return make_unusable_failure(
                failure_format("Could not read the path redirect draft: {}", std::strerror(read.error)));
    }
    // The parser gets a view into read.bytes, which is destroyed when this function returns, so
    // the parsed record must own its text.
    auto draft = parse(std::string_view(read.bytes));
    if (!draft) {
        // The parser's own failure is rewrapped to say that the draft was at fault, keeping its
        // message as the detail.
        return make_unusable_failure(failure_format("Invalid path redirect draft: {}", draft.failure().typed_message()));
    }
    return draft;
}

template <typename Record>
Status print_document(platform::Context& context, const GlobalOptions& globals, const Record& record) {
    return print_read_api_document(context, output_mode(globals.json), json::to_json_value(record));
}

}  // namespace
}  // namespace path_redirects

Status run_path_redirects_show(platform::Context& context, const GlobalOptions& globals,
                               const cli::path_redirects::Show& /*args*/) {
    using namespace path_redirects;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto page = client::call<HostingWebDeliveryRulesIndex>(open.client, {open.company});
    if (!page) return render_api_error(page.error(), kRulesWhat);
    return print_document(context, globals, *page);
}

Status run_path_redirects_preview(platform::Context& context, const GlobalOptions& globals,
                                  const cli::path_redirects::Preview& args) {
    using namespace path_redirects;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::PreviewHostingWebDeliveryRulesRequest draft,
                read_draft(args.file, api::parse_preview_hosting_web_delivery_rules_request));
    // Sent without a gate, as this only asks for a preview; run_path_redirects_apply is the one
    // that replaces rules.
    auto preview = client::call<HostingWebDeliveryRulesPreview>(open.client, {open.company}, {}, &draft);
    if (!preview) return render_api_error(preview.error(), "the path redirect preview");
    return print_document(context, globals, *preview);
}

Status run_path_redirects_apply(platform::Context& context, const GlobalOptions& globals,
                                const cli::path_redirects::Apply& args) {
    using namespace path_redirects;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Parsed ahead of the gate, so a malformed draft fails a dry run too, and the description can
    // state the number of rules.
    HARBRIX_TRY(api::UpdateHostingWebDeliveryRulesRequest draft,
                read_draft(args.file, api::parse_update_hosting_web_delivery_rules_request));
    // The whole list is replaced, not merged: a draft with 3 rules for company acme is described
    // as "Replace the ordered path redirects for acme with 3 rules." and rules left out of it are
    // not carried over by this command.
    return run_gated_write(
        context, globals,
        text::format("Replace the ordered path redirects for {} with {} rules.", open.company, draft.rules.size()),
        [&]() -> Result<api::HostingWebDeliveryRulesPageData> {
            auto page = client::call<HostingWebDeliveryRulesUpdate>(open.client, {open.company}, {}, &draft);
            if (!page) return render_api_error(page.error(), kRulesWhat);
            return std::move(*page);
        },
        [&](const WriteOutcome<api::HostingWebDeliveryRulesPageData>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::HostingWebDeliveryRulesPageData& page) { return json::to_json_value(page); },
                [](const api::HostingWebDeliveryRulesPageData& page) {
                    // The text form is the returned page as pretty JSON; a page that cannot be
                    // rendered gives an empty block and does not turn a finished write into a
                    // failure.
                    return Text::block(render_pretty_json(json::to_json_value(page)).value_or(""));
                });
        });
}

}  // namespace harbrix
