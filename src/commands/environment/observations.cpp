/*
 * Activates paid hosting for an environment and prints three records: its budget, its storage
 * journal and the storage classes of a cluster. The reads go through one template, which opens the
 * company client, makes the call and prints the record, so each command only chooses the
 * operation, the identifier and the words for an error. Activation takes its own path through a
 * gated write, with one callback that sends and one that prints.
 */
#include "commands/environment/observations.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_runtime.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_runtime.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_observations {
namespace {

using namespace operations;

// One GET whose record is the whole answer in both output modes.
template <class Op>
Status print_document_read(platform::Context& context, const GlobalOptions& globals, std::string_view argument,
                           const FailureMessage& subject) {
    // The operation type fixes both the endpoint and the record that is converted to JSON. The
    // argument follows the company in the call and may name an environment or a cluster, whichever
    // the operation expects; the subject is used only when the call fails.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto record = client::call<Op>(open.client, {open.company, argument});
    if (!record) return render_api_error(record.error(), subject);
    return print_read_api_document(context, output_mode(globals.json), json::to_json_value(*record));
}

}  // namespace
}  // namespace environment_observations

Status run_activate(platform::Context& context, const GlobalOptions& globals,
                    const cli::environment::Activate& args) {
    using namespace environment_observations;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Activate paid hosting for environment {}.", args.environment),
        [&]() -> Result<api::BillingPaidActivationResultData> {
            // Sends no body: the company and the environment are all the request carries. The call
            // sits in the callback, so the gated write decides whether and when it is made.
            auto result = client::call<HostingEnvironmentsActivation>(open.client, {open.company, args.environment});
            if (!result) return render_api_error(result.error(), "paid activation");
            return std::move(*result);
        },
        [&](const WriteOutcome<api::BillingPaidActivationResultData>& outcome) {
            // The text names no value of the answer: the period and charge are in the JSON.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "activation", outcome,
                [](const api::BillingPaidActivationResultData& result) { return json::to_json_value(result); },
                [](const api::BillingPaidActivationResultData&) { return Text("Paid activation recorded."); });
        });
}

Status run_budget(platform::Context& context, const GlobalOptions& globals, const cli::environment::Budget& args) {
    using namespace environment_observations;
    return print_document_read<HostingEnvironmentsBudget>(context, globals, args.environment,
                                                          "the environment budget");
}

Status run_storage_journal(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::StorageJournal& args) {
    using namespace environment_observations;
    return print_document_read<HostingEnvironmentsStorageJournal>(context, globals, args.environment,
                                                                  "the storage journal");
}

// Takes a cluster instead of an environment, the one command here that does; the template passes
// the identifier on in the same position.
Status run_storage_classes(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::StorageClasses& args) {
    using namespace environment_observations;
    return print_document_read<HostingClusterStorageClassesIndex>(context, globals, args.cluster,
                                                                  "the cluster storage offers");
}

}  // namespace harbrix
