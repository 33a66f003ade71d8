/*
 * Carries out the operator's administration writes and one read of a cluster's database pools.
 * Most writes go through run_reviewed_request_write, which is given a description, the request
 * file, a parser for it, a callable that yields the path segments and a printer for the outcome.
 * Five of them differ only in operation, parser and segments, so they share
 * run_administration_kind. Resolving a notice has no file and uses run_gated_write directly. Each
 * command opens the platform client first, so a failure to open it is reported before any fault in
 * the file or the options.
 */
#include "commands/platform/administration.hpp"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "api/operations/platform_administration.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/account_closure_outcome.hpp"
#include "commands/platform/company_option.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/reviewed_request.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/typed_output.hpp"

namespace harbrix {
namespace platform_administration {
namespace {

// Prints any typed write's outcome: the answer record whole, in declared order.
auto typed_outcome_printer(platform::Context& context, const GlobalOptions& globals) {
    // The output mode is computed now and kept by value, while the context is held by reference
    // and must outlive the printer. The parameter is generic so that one printer serves the
    // outcome type of each operation.
    return [&context, mode = output_mode(globals.json)](const auto& outcome) {
        return print_typed_write_outcome(context, mode, outcome,
                                         [](const auto& record) { return json::to_json_value(record); });
    };
}

template <class Op>
auto no_segments() {
    // For operations whose path has no variable part. It returns a callable, not a value, so that
    // it fits the same slot as company_segments, and it cannot fail.
    return []() -> Result<typename Op::PathArgs> { return typename Op::PathArgs{}; };
}

// The company acted on is named only when the write is really sent, and only after its file
// has parsed: a dry run needs neither.
template <class Op>
auto company_segments(const GlobalOptions& globals) {
    // The globals are held by reference and read only when the callable runs, so they must live
    // until the write has finished. A missing company comes back as the callable's failure.
    return [&globals]() -> Result<typename Op::PathArgs> {
        HARBRIX_TRY(std::string_view company, require_company_option(globals));
        return typename Op::PathArgs{company};
    };
}

// The five kinds whose kind name is their file word, their context phrase and the head of
// their description.
template <class Op, class Parse, class Segments>
Status run_administration_kind(platform::Context& context, const GlobalOptions& globals, Layout kind,
                               const std::string& file, Parse&& parse, Segments&& segments) {
    // The kind is used three times: as the head of the description, as the word for the file and
    // as the context of an API error. "CompanyAdd" gives the description "CompanyAdd: apply the
    // reviewed typed request." Writes that need different words for these, such as the account
    // closure, call run_reviewed_request_write themselves.
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    return run_reviewed_request_write<Op>(context, globals, client,
                                          text::format("{}: apply the reviewed typed request.", kind),
                                          {kind.view(), file}, std::forward<Parse>(parse),
                                          std::forward<Segments>(segments), kind,
                                          typed_outcome_printer(context, globals));
}

}  // namespace
}  // namespace platform_administration

Status run_platform_company_add(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::CompanyAdd& args) {
    using namespace platform_administration;
    using Op = operations::PlatformCompanyStore;
    // The path has no company segment, so --company is not asked for here; what the API needs
    // comes from the file.
    return run_administration_kind<Op>(context, globals, "CompanyAdd", args.file,
                                       api::parse_store_platform_company_request, no_segments<Op>());
}

Status run_platform_company_member_add(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::CompanyMemberAdd& args) {
    using namespace platform_administration;
    using Op = operations::PlatformCompanyMemberStore;
    // Unlike CompanyAdd, this acts on an existing company, which is taken from --company and not
    // from the file. The parser and Op must belong together, since the parsed record is the body
    // that Op sends.
    return run_administration_kind<Op>(context, globals, "CompanyMemberAdd", args.file,
                                       api::parse_attach_platform_company_member_request,
                                       company_segments<Op>(globals));
}

Status run_platform_alert_settings_set(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::AlertSettingsSet& args) {
    using namespace platform_administration;
    using Op = operations::PlatformAlertUpdateSettings;
    // The settings are platform-wide, so no segment narrows the path. This reader has another name
    // prefix than the other parsers but fills the same slot.
    return run_administration_kind<Op>(context, globals, "AlertSettingsSet", args.file,
                                       api::read_update_platform_alert_settings_request, no_segments<Op>());
}

Status run_platform_yahoo_feedback_set(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::YahooFeedbackSet& args) {
    using namespace platform_administration;
    using Op = operations::YahooFeedbackUpdate;
    // The kind passed here is what the user sees in the description and in errors, so it follows
    // the command's name and not that of the request record.
    return run_administration_kind<Op>(context, globals, "YahooFeedbackSet", args.file,
                                       api::parse_update_email_reporting_mailbox_request, no_segments<Op>());
}

Status run_platform_security_compromise_raise(platform::Context& context, const GlobalOptions& globals,
                                              const cli::platform_command::SecurityCompromiseRaise& args) {
    using namespace platform_administration;
    using Op = operations::SecurityCompromiseStore;
    // Raising a notice needs the company it is raised on, hence the company segments;
    // run_platform_security_compromise_resolve later needs the same option together with the
    // notice.
    return run_administration_kind<Op>(context, globals, "SecurityCompromiseRaise", args.file,
                                       api::parse_raise_security_compromise_request, company_segments<Op>(globals));
}

// No file and no body: the notice and its company are the whole request. The company is asked
// for only when the write is sent, so a dry run shows the description without one.
Status run_platform_security_compromise_resolve(platform::Context& context, const GlobalOptions& globals,
                                                const cli::platform_command::SecurityCompromiseResolve& args) {
    using namespace platform_administration;
    using Op = operations::SecurityCompromiseResolve;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // Only the notice appears in the description, because the company has not been looked up when
    // this text is built.
    return run_gated_write(
        context, globals, text::format("Resolve security compromise notice {}.", args.notice),
        [&]() -> Result<api::ComplianceCompromiseData> {
            HARBRIX_TRY(std::string_view company, require_company_option(globals));
            // The segments are positional: the company first, then the notice.
            auto notice = client::call<Op>(client, {company, args.notice});
            if (!notice) return render_api_error(notice.error(), "notice resolution");
            return std::move(*notice);
        },
        typed_outcome_printer(context, globals));
}

// The file carries the digest that `platform user-closure` printed; it travels as written, and
// the API alone compares it with the inventory it holds.
Status run_platform_user_close(platform::Context& context, const GlobalOptions& globals,
                               const cli::platform_command::UserClose& args) {
    using Op = operations::PlatformUserClosureStore;
    // The closure does not use run_administration_kind, because its description names the account,
    // its file and error phrase is "account closure", and its outcome has a printer of its own.
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The path segment is the account given on the command line, so --company is not read here.
    // The segment callable has nothing to look up and cannot fail.
    return run_reviewed_request_write<Op>(
        context, globals, client, text::format("Close account {} against its reviewed inventory.", args.user),
        {"account closure", args.file}, api::parse_close_account_request,
        [&]() -> Result<Op::PathArgs> { return Op::PathArgs{args.user}; }, "account closure",
        [&](const WriteOutcome<api::AccountClosureResultData>& outcome) {
            // The closure result goes to the shared account closure printer and not to
            // typed_outcome_printer, so its output is laid out there.
            return print_account_closure_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status run_platform_database_pools_show(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::database_pools::Show& args) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // A plain read: there is no gate, and the cluster from the command line is the whole request.
    auto pools = client::call<operations::PlatformSystemDatabasePoolShow>(client, {args.cluster});
    if (!pools) return render_api_error(pools.error(), "the system database pools");
    return print_read_api_document(context, output_mode(globals.json), json::to_json_value(*pools));
}

Status run_platform_database_pools_set(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::database_pools::Set& args) {
    using namespace platform_administration;
    using Op = operations::PlatformSystemDatabasePoolUpdate;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The description names the cluster, so a dry run shows the target as well as the action:
    // cluster 7 gives "Set database pool management on cluster 7." The cluster comes from the
    // command line while the settings come from the file, and nothing here compares the two.
    return run_reviewed_request_write<Op>(
        context, globals, client, text::format("Set database pool management on cluster {}.", args.cluster),
        {"database pool management", args.file}, api::parse_set_hosting_system_database_pool_management_request,
        [&]() -> Result<Op::PathArgs> { return Op::PathArgs{args.cluster}; }, "database pool management",
        typed_outcome_printer(context, globals));
}

}  // namespace harbrix
