/*
 * Serves the operator's commercial commands: a company's pool and its activation, its NVMe
 * holding, a discount preview and storage accounting. Reads call the API and go through
 * print_commercial_answer, which tags the JSON form "commercial"; writes go through
 * run_gated_write with the printer from commercial_write_printer, which tags it
 * "commercial-write". Both take their text form mostly from commercial_text, the record as pretty
 * JSON. The client is opened before --company is checked, so a failure to open it is the one
 * reported when both would fail.
 */
#include "commands/platform/commercial.hpp"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_administration.hpp"
#include "api/operations/pool.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "clock/date_time_json.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/company_option.hpp"
#include "commands/platform/operator_lines.hpp"
#include "commands/platform/platform_client.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/record_json.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace platform_commercial {
namespace {

// The record as pretty JSON; the stand-in sentence when it cannot be written, which does not
// fail the command: the JSON form is unaffected.
template <class R>
Text commercial_text(const R& record) {
    auto text = render_record_pretty_json(record);
    return text ? Text::block(*text) : Text("The answer could not be rendered.");
}

template <class R>
Status print_commercial_answer(platform::Context& context, const GlobalOptions& globals, const R& record, Text text) {
    // The caller supplies the text because not every read uses commercial_text: the NVMe holding
    // has its own lines. The JSON form is built from the record in the same way for each.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("commercial", "data", json::to_json_value(record)), std::move(text));
}

auto commercial_write_printer(platform::Context& context, const GlobalOptions& globals) {
    // One generic printer covers the activation and the NVMe holding, whose records have different
    // types. The mode is kept by value, and the context by reference, so the context must outlive
    // the returned printer.
    return [&context, mode = output_mode(globals.json)](const auto& outcome) {
        return print_kind_tagged_write_outcome(
            context, mode, "commercial-write", outcome, [](const auto& record) { return json::to_json_value(record); },
            [](const auto& record) { return commercial_text(record); });
    };
}

}  // namespace
}  // namespace platform_commercial

// The four company subcommands take their company from --company alone, checked before the
// gate: a dry run of a write on another company must name it too.
Status run_platform_company_pool(platform::Context& context, const GlobalOptions& globals,
                                 const cli::platform_command::CompanyPool&) {
    using namespace platform_commercial;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    HARBRIX_TRY(std::string_view company, require_company_option(globals));
    // The view of the company is the only path segment, and the call completes before anything is
    // printed.
    auto pool = client::call<operations::HostingPlatformCompanyPool>(client, {company});
    if (!pool) return render_api_error(pool.error(), "the company pool");
    return print_commercial_answer(context, globals, *pool, commercial_text(*pool));
}

// Starts billing: nothing is read first, and the request has no body.
Status run_platform_company_pool_activate(platform::Context& context, const GlobalOptions& globals,
                                          const cli::platform_command::CompanyPoolActivate&) {
    using namespace platform_commercial;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    HARBRIX_TRY(std::string_view company, require_company_option(globals));
    // The description names the company and says the pool is paid, since this is the text a user
    // sees before confirming. For company acme it reads "Activate the paid pool for acme."
    return run_gated_write(
        context, globals, text::format("Activate the paid pool for {}.", company),
        [&]() -> Result<api::HostingCompanyPoolActivationData> {
            // The call sits inside the callable so that it is made only when the gate runs it;
            // moving it out would activate the pool on a dry run.
            auto activation = client::call<operations::HostingPlatformCompanyPoolActivation>(client, {company});
            if (!activation) return render_api_error(activation.error(), "pool activation");
            return std::move(*activation);
        },
        commercial_write_printer(context, globals));
}

Status run_platform_company_nvme_blocks(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::CompanyNvmeBlocks&) {
    using namespace platform_commercial;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    HARBRIX_TRY(std::string_view company, require_company_option(globals));
    auto holding = client::call<operations::PlatformCompanyNvmeBlocksShow>(client, {company});
    if (!holding) return render_api_error(holding.error(), "the NVMe holding");
    // The read has laid-out lines of its own, whereas run_platform_company_nvme_blocks_set prints
    // the same kind of holding as pretty JSON through the shared write printer.
    return print_commercial_answer(context, globals, *holding, render_nvme_blocks_answer(*holding));
}

// The holding never decreases, but that rule is the API's: the current holding is not read
// and BLOCKS is sent as given. The usable-from instant goes out in UTC.
Status run_platform_company_nvme_blocks_set(platform::Context& context, const GlobalOptions& globals,
                                            const cli::platform_command::CompanyNvmeBlocksSet& args) {
    using namespace platform_commercial;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    HARBRIX_TRY(std::string_view company, require_company_option(globals));
    // The fields are filled by position, blocks first. The date starts out empty and stays so
    // unless the option was given.
    api::StorePlatformCompanyNvmeBlocksRequest body{args.blocks, std::nullopt};
    // Converted before the gate, so the callable below only has to send a finished body.
    if (args.usable_from) body.usableFrom = utc_wire_date_time(*args.usable_from);
    return run_gated_write(
        context, globals,
        text::format("Set {}'s purchased NVMe holding to {} blocks.", company, args.blocks),
        [&]() -> Result<api::HostingCompanyNvmeBlocksData> {
            // The body is passed by address and belongs to this function, which stays on the stack
            // until the gate returns.
            auto holding = client::call<operations::PlatformCompanyNvmeBlocksStore>(client, {company}, {}, &body);
            if (!holding) return render_api_error(holding.error(), "the NVMe holding");
            return std::move(*holding);
        },
        commercial_write_printer(context, globals));
}

// A POST that records nothing: no gate, sent whatever --dry-run or --confirm say.
Status run_discount_preview(platform::Context& context, const GlobalOptions& globals,
                            const cli::platform_command::DiscountPreview& args) {
    using namespace platform_commercial;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // Code and package are passed on as typed; whether they exist or fit together is left to the
    // API, whose refusal comes back as the error below.
    const api::PreviewPlatformDiscountRequest body{args.code, args.package};
    auto preview = client::call<operations::HostingPlatformDiscountPreview>(client, {}, {}, &body);
    if (!preview) return render_api_error(preview.error(), "the discount preview");
    // Printed with the "commercial" tag of the reads and not "commercial-write", in keeping with a
    // call that changes nothing.
    return print_commercial_answer(context, globals, *preview, commercial_text(*preview));
}

Status run_storage_accounting(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::StorageAccounting& args) {
    using namespace platform_commercial;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The first list, for path segments, is empty, and the period goes in the second. --company
    // plays no part, so the command does not ask for it.
    auto accounting = client::call<operations::PlatformPlatformStorageAccounting>(client, {}, {args.period});
    if (!accounting) return render_api_error(accounting.error(), "storage accounting");
    // The same record feeds both forms, so text and JSON show the same accounting data.
    return print_commercial_answer(context, globals, *accounting, commercial_text(*accounting));
}

}  // namespace harbrix
