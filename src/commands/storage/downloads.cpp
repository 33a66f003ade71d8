/*
 * Shows a month of download accounting, and shows, sets or removes the company's ceiling on
 * download overage. The ceiling travels as an optional number of cents, where no value means no
 * ceiling and zero is a ceiling of its own; every step from the option to the request keeps the
 * two apart. Setting and removing share one gated write, while showing is a plain read. All
 * ceiling answers go through the same JSON and text functions.
 */
#include "commands/storage/downloads.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/storage.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/storage/answer_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace storage_downloads {
namespace {

using api::HostingStorageCeilingData;

// Used for reading and for writing, so a failure is worded alike in both.
FailureMessage ceiling_what(std::string_view company) {
    return failure_format("the download overage ceiling of {}", company);
}

Json ceiling_answer_json(const HostingStorageCeilingData& ceiling) {
    return make_kind_answer("ceiling", "ceiling", json::to_json_value(ceiling));
}

// The missing value has to be tested first, since the later branches dereference it. For example,
// no value describes a removal, 0 describes full absorption, and 25000 describes a ceiling of 250
// rand with the overage above it absorbed.
Text describe_ceiling_write(std::string_view company, const std::optional<std::int64_t>& ceiling_cents) {
    if (!ceiling_cents) {
        return text::format(
            "Remove the download overage ceiling for {}: measured overage above the included allowance is then "
            "charged in full.",
            company);
    }
    if (*ceiling_cents == 0) {
        return text::format(
            "Set the download overage ceiling for {} to {} a month, which is a ceiling of its own: no overage is "
            "allowed above the included allowance and every chargeable block is absorbed.",
            company, format_rand_amount(*ceiling_cents));
    }
    return text::format(
        "Set the download overage ceiling for {} to {} a month, including VAT. Overage above it is absorbed by "
        "Hosting rather than charged.",
        company, format_rand_amount(*ceiling_cents));
}

// An amount records that ceiling; none records that no ceiling applies.
Status run_storage_ceiling_command(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                                   const std::optional<std::int64_t>& ceiling_cents) {
    // The description is made from the same optional that the lambda sends, so the text and the
    // request cannot speak of different ceilings.
    return run_gated_write(
        context, globals, describe_ceiling_write(open.company, ceiling_cents),
        [&]() -> Result<HostingStorageCeilingData> {
            api::UpdateHostingStorageDownloadCeilingRequest body;
            // This tests whether there is a value, not whether it is nonzero, so a ceiling of 0 is
            // sent as an amount. For a removal the field stays as the new body has it, unset.
            if (ceiling_cents) body.ceilingCents.emplace(*ceiling_cents);
            auto ceiling =
                client::call<operations::HostingStorageDownloadCeilingUpdate>(open.client, {open.company}, {}, &body);
            if (!ceiling) return render_api_error(ceiling.error(), ceiling_what(open.company));
            return std::move(*ceiling);
        },
        [&](const WriteOutcome<HostingStorageCeilingData>& outcome) {
            return print_write_outcome(context, output_mode(globals.json), outcome, ceiling_answer_json,
                                       render_storage_ceiling);
        });
}

}  // namespace
}  // namespace storage_downloads

// Works in whole cents to keep fractions of a rand exact: "250.00" becomes 25000. The text is
// trimmed before parsing, and the failure quotes the trimmed form.
Result<std::int64_t> read_storage_ceiling_amount(std::string_view text) {
    const std::string_view trimmed = utf8::trim_white_space(text);
    if (auto cents = cli::parse_amount_cents(trimmed)) return *cents;
    return make_unusable_failure(failure_format(
        "--set must be an amount of rand with at most two decimal places, e.g. 250.00 (got {}).", trimmed));
}

// The period is handed over as it was given, with no check or default applied here, so which
// months are valid is for the API to say.
Status run_storage_downloads(platform::Context& context, const GlobalOptions& globals,
                             const cli::object_storage::Downloads& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto downloads = client::call<operations::HostingStorageDownloadsShow>(open.client, {open.company}, {args.period});
    if (!downloads) {
        return render_api_error(downloads.error(), failure_format("the download accounting of {}", open.company));
    }
    return print_read_answer(
        context, output_mode(globals.json),
        make_kind_answer("downloads", "downloads", json::to_json_value(*downloads)),
        render_storage_downloads(*downloads));
}

Status run_storage_ceiling(platform::Context& context, const GlobalOptions& globals,
                           const cli::object_storage::Ceiling& args) {
    using namespace storage_downloads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // An amount is looked at before removal, so it wins if both are present at this point. It is
    // parsed before the gate, which means a malformed amount is reported in a dry run as well.
    if (args.set) {
        HARBRIX_TRY(std::int64_t cents, read_storage_ceiling_amount(*args.set));
        // The number turns into an optional that holds a value, even for 0, so setting a ceiling
        // of zero never becomes a removal.
        return run_storage_ceiling_command(context, globals, open, cents);
    }
    if (args.remove) return run_storage_ceiling_command(context, globals, open, std::nullopt);
    // With neither option the command only reads, and skips the gate.
    auto ceiling = client::call<operations::HostingStorageDownloadCeilingShow>(open.client, {open.company});
    if (!ceiling) return render_api_error(ceiling.error(), ceiling_what(open.company));
    return print_read_answer(context, output_mode(globals.json), ceiling_answer_json(*ceiling),
                             render_storage_ceiling(*ceiling));
}

}  // namespace harbrix
