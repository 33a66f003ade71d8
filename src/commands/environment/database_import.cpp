/*
 * Reviews the import of a backup into an application's database and, on a second command, confirms
 * it. Both commands open the company client and read the review through the same helper. The first
 * prints that review; the second uses it to refuse a blocked import, to word the description and
 * to fill the request body, and only then enters the write gate. What comes back from a confirmed
 * import is a recovery record, printed below the description.
 */
#include "commands/environment/database_import.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_databases.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_exports.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/environment/database_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/failure_text.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_database_import {
namespace {

using namespace operations;

// Shared by the read and the confirmation, so a failure of either names the backup in the same
// words.
FailureMessage import_what(std::string_view export_) { return failure_format("the import of backup {}", export_); }

Result<api::HostingDatabaseImportReviewData> read_import_review(const CompanyClient& open, std::string_view environment,
                                                                std::string_view export_,
                                                                std::string_view application) {
    // Filled by position: company, environment, backup, application. The confirmation below uses
    // the same order.
    auto review = client::call<HostingDatabaseImportShow>(open.client,
                                                          {open.company, environment, export_, application});
    if (!review) return render_api_error(review.error(), import_what(export_));
    return std::move(*review);
}

}  // namespace
}  // namespace environment_database_import

Status run_database_import(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::exports::Import& args) {
    using namespace environment_database_import;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingDatabaseImportReviewData review,
                read_import_review(open, args.environment, args.export_, args.application));
    // JSON and text are made from the same review, and the text ends with the --confirmation value
    // to use or the reason the import is blocked.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("database-import-review", "review", json::to_json_value(review)),
                             render_database_import_review(review));
}

Status run_database_import_confirm(platform::Context& context, const GlobalOptions& globals,
                                   const cli::environment::exports::ImportConfirm& args) {
    using namespace environment_database_import;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingDatabaseImportReviewData review,
                read_import_review(open, args.environment, args.export_, args.application));
    // Tested before the confirmation text, so a blocked import reports its reason even when
    // --confirmation is blank, and the gate is never reached.
    if (review.blockedReason) {
        return make_unusable_failure(text::format("This import is blocked: {}", *review.blockedReason));
    }
    // Copied into a string of its own for the request body. A value of nothing but white space
    // trims to empty and is refused on the next line; any other value is passed on for the API to
    // judge.
    const std::string confirmation(utf8::trim_white_space(args.confirmation));
    if (confirmation.empty()) return make_unusable_failure("database-import-confirm needs --confirmation.");

    // The callback below passes this body by address, so it has to stay alive until
    // run_gated_write returns.
    const api::ConfirmHostingDatabaseImportRequest body{confirmation, review.recovery.desiredGeneration};
    // Laid out with the application and what it replaces as values; the outcome carries what a
    // pipe gets of it.
    const Text description =
        text::format("Import backup {} into {}: {}", args.export_, review.applicationName, review.replaces);
    return run_gated_write(
        context, globals, description,
        [&]() -> Result<api::HostingApplicationRecoveryData> {
            auto recovery = client::call<HostingDatabaseImportConfirm>(
                open.client, {open.company, args.environment, args.export_, args.application}, {}, &body);
            if (!recovery) return render_api_error(recovery.error(), import_what(args.export_));
            return std::move(*recovery);
        },
        [&](const WriteOutcome<api::HostingApplicationRecoveryData>& outcome) {
            // Built ahead of the branch because both endings print the same JSON value; only the
            // text differs.
            const Json value = kind_tagged_write_json(
                "database-import-write", outcome,
                [](const api::HostingApplicationRecoveryData& recovery) { return json::to_json_value(recovery); });
            // An unsent outcome has no recovery to show, so result() is read only past this point
            // and the text is the description alone, with a null in place of the recovery line.
            if (!outcome.is_sent()) {
                return print_read_answer(context, output_mode(globals.json), value,
                                         detail::write_text(description, nullptr));
            }
            const Text recovery =
                text::format("  recovery {}  {}", outcome.result().uuid, outcome.result().statusName);
            // Unlike the unsent ending, this one also hands over carried_out(), since a request
            // that was sent need not have been carried out.
            return print_answer(context, output_mode(globals.json), value,
                                detail::write_text(description, &recovery), outcome.carried_out());
        });
}

}  // namespace harbrix
