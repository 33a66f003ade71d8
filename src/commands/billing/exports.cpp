/*
 * Answers the operator's export commands against the billing API. Each handler opens the client
 * first, then settles whatever arguments it checks, and a failure on the way ends it before the
 * export call. Reads call the API once and hand the decoded answer to the printer as JSON and as
 * text. Writes first build the whole request and its description, then give run_gated_write a send
 * callback and a print callback. Those callbacks hold references to the handler's locals, so they
 * are valid only until the handler returns.
 */
#include "commands/billing/exports.hpp"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing_exports.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/export_read.hpp"
#include "commands/billing/inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_exports {
namespace {

using api::BillingExportProfileData;

// Names the subject of an API failure for both create and update, so the two writes report under
// the same phrase.
constexpr char kProfile[] = "the billing export profile";

// Collects the window with its counts, then the totals, then the issues in the order the API gave
// them. Joining puts newlines only between lines: a preview with two issues is four lines, and one
// with none is three.
Text render_export_preview_text(const api::BillingExportPreviewData& preview) {
    std::vector<Text> lines;
    lines.push_back(text::format("{} to {}  {}  {} invoice(s), {} credit note(s), {} line(s)", preview.from,
                                 preview.to, api::get_billing_export_format_text(preview.format),
                                 preview.invoiceCount, preview.creditNoteCount, preview.lineCount));
    lines.push_back(text::format("  net {}  VAT {}  gross {}", format_cents_as_decimal(preview.netCents),
                                 format_cents_as_decimal(preview.vatCents),
                                 format_cents_as_decimal(preview.grossCents)));
    // blocksBuild alone picks the lead word. Blocking issues and warnings are listed together,
    // unsorted, so the word is what tells them apart.
    for (const auto& issue : preview.issues) {
        lines.push_back(text::format("  {}: {} \u2014 {}", issue.blocksBuild ? Text("blocks") : Text("warns"),
                                     issue.kind, issue.label));
    }
    // The test is on the list being empty, not on blocksBuild, so a preview holding just a warning
    // does not get this line.
    if (preview.issues.empty()) lines.push_back("  nothing blocks the pack.");
    return text::join(lines, "\n");
}

Text render_export_profiles_text(const std::vector<BillingExportProfileData>& profiles) {
    // An empty list gets a sentence of its own, because the loop below would leave no lines to
    // join.
    if (profiles.empty()) return "No export profile is saved.";
    std::vector<Text> lines;
    for (const auto& profile : profiles) {
        // Folds the three mapping lists into one figure: 2 tax, 3 product and 1 customer mappings
        // print as "6 mapping(s)".
        const std::size_t mappings =
            profile.taxMappings.size() + profile.productMappings.size() + profile.customerMappings.size();
        lines.push_back(text::format("  {}  {}{}  {}  revision {}  {} mapping(s)", profile.uuid, profile.name,
                                     profile.isDefault ? Text(" (default)") : Text(),
                                     api::get_billing_export_format_text(profile.format), profile.revision,
                                     mappings));
    }
    return text::join(lines, "\n");
}

// Narrows a chrono date into the request's field types, so 9 March 2024 becomes {2024, 3, 9}. The
// double casts are needed because the chrono parts convert explicitly, and only to int or
// unsigned. Nothing here checks that the date exists; the caller passes one that has already been
// parsed.
json::CalendarDate calendar_date(const std::chrono::year_month_day& day) {
    return json::CalendarDate{static_cast<std::int16_t>(static_cast<int>(day.year())),
                              static_cast<std::uint8_t>(static_cast<unsigned>(day.month())),
                              static_cast<std::uint8_t>(static_cast<unsigned>(day.day()))};
}

// Create and update share everything but the operation, the description and the status.
template <typename Send>
Status send_export_profile_write(platform::Context& context, const GlobalOptions& globals, Text description,
                                 Send&& send) {
    // The description is moved and the send callback forwarded, so neither may be used after this
    // call. The print callback goes through render_export_profile_write_answer, which keeps the
    // printed record identical to what that public function returns.
    return run_gated_write(context, globals, std::move(description), std::forward<Send>(send),
                           [&](const WriteOutcome<BillingExportProfileData>& outcome) {
                               return print_answer_record(context, output_mode(globals.json),
                                                          billing::render_export_profile_write_answer(outcome));
                           });
}

}  // namespace
}  // namespace billing_exports

namespace billing {

// Supplies the two parts that are specific to a profile: its JSON form and the sentence for a
// saved one. It sits outside the unnamed namespace because the header declares it, while
// send_export_profile_write above calls it through that declaration.
RenderedAnswer render_export_profile_write_answer(const WriteOutcome<api::BillingExportProfileData>& outcome) {
    using namespace billing_exports;
    return kind_tagged_write_answer(
        "write", outcome, [](const BillingExportProfileData& profile) { return json::to_json_value(profile); },
        [](const BillingExportProfileData& profile) {
            // The name, uuid and revision come from the profile the API returned, not from the
            // request document.
            return text::format("Export profile {} ({}) saved at revision {}.", profile.name, profile.uuid,
                                profile.revision);
        });
}

}  // namespace billing

// Without a verb the pack's --uuid is optional to the command line, so it is required here.
Status run_billing_export(platform::Context& context, const GlobalOptions& globals,
                          const cli::billing_command::Export& args) {
    using namespace billing_exports;
    // The client is opened before --uuid is looked at, so when both would fail, the client's
    // failure is the one returned.
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    HARBRIX_TRY(RenderedAnswer answer, billing::read_billing_export(client, uuid));
    return print_answer_record(context, output_mode(globals.json), std::move(answer));
}

// `show` takes the --uuid the command line requires, as typed.
Status run_billing_export_show(platform::Context& context, const GlobalOptions& globals,
                               const billing_export_args::Show& args) {
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Shares read_billing_export with the bare verb, so the same pack gives the same answer either
    // way; what differs is that no presence check runs on the uuid here.
    HARBRIX_TRY(RenderedAnswer answer, billing::read_billing_export(client, args.uuid));
    return print_answer_record(context, output_mode(globals.json), std::move(answer));
}

// The dates go out as typed: the API judges a window it is only asked about.
Status run_billing_export_preview(platform::Context& context, const GlobalOptions& globals,
                                  const billing_export_args::Preview& args) {
    using namespace billing_exports;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(std::string profile, billing::require_export_profile_option(args.window));
    // The empty braces mean this call has no path segments. The three values after them are
    // matched by position, so they must stay in the order profile, from, to. The profile is the
    // checked value from the line above, unlike the two dates.
    auto preview = client::call<operations::PlatformBillingExportPreview>(client, {},
                                                                          {profile, args.window.from, args.window.to});
    if (!preview) return render_api_error(preview.error(), "the billing export preview");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("exportPreview", "preview", json::to_json_value(*preview)),
                             render_export_preview_text(*preview));
}

// Every check runs before the gate, so a dry run is refused by them too. The body carries the
// dates and the profile in their canonical forms; the description keeps them as typed.
Status run_billing_export_request(platform::Context& context, const GlobalOptions& globals,
                                  const billing_export_args::Request& args) {
    using namespace billing_exports;
    // The order of the checks decides which failure is seen: a missing profile first, then --from,
    // then --to, and the profile's uuid form last. A bad --from is therefore reported even when
    // the profile is malformed too.
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(std::string profile, billing::require_export_profile_option(args.window));
    HARBRIX_TRY(std::chrono::year_month_day from, billing::parse_billing_calendar_date("--from", args.window.from));
    HARBRIX_TRY(std::chrono::year_month_day to, billing::parse_billing_calendar_date("--to", args.window.to));
    // Presence was settled above; this settles the form. The parsed value goes into the body,
    // while the profile string is kept for the description.
    auto profile_uuid = json::Uuid::parse(profile);
    if (!profile_uuid) {
        return make_unusable_failure(
            failure_format("--export-profile must be the export profile's uuid.\n\n{}", billing::kBillingUsageLine));
    }
    // The members are filled by position: start date, profile, end date. Both dates have the same
    // type, so swapping them would still compile and would send a reversed window.
    const api::StoreBillingExportRequest body{calendar_date(from), *profile_uuid, calendar_date(to)};
    return run_gated_write(
        context, globals,
        text::format("Request an export pack for {} to {} using profile {}. It is queued, not written here, and it "
                     "covers only the documents the request selects.",
                     args.window.from, args.window.to, profile),
        [&]() -> Result<api::BillingExportData> {
            // The body is passed by address and lives in the enclosing function, so it must stay
            // in scope until run_gated_write has returned.
            auto queued = client::call<operations::PlatformBillingExportStore>(client, {}, {}, &body);
            if (!queued) return render_api_error(queued.error(), "the export");
            // Moves the pack out of the local result instead of copying it; the result is not read
            // again.
            return std::move(*queued);
        },
        [&](const WriteOutcome<api::BillingExportData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::BillingExportData& pack) { return json::to_json_value(pack); },
                [](const api::BillingExportData& pack) {
                    // The state word is taken from the pack in the API's answer rather than
                    // assumed to be queued, so the sentence follows whatever state came back.
                    return text::format("Export {} is {}.", pack.uuid,
                                        billing::get_billing_export_state_text(pack.state));
                });
        });
}

// The arguments are left unnamed because this listing reads no option of its own; the global
// options still choose the output mode.
Status run_billing_export_profiles(platform::Context& context, const GlobalOptions& globals,
                                   const billing_export_args::Profiles& /*args*/) {
    using namespace billing_exports;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    auto profiles = client::call<operations::PlatformBillingExportProfiles>(client, {});
    if (!profiles) return render_api_error(profiles.error(), "the billing export profiles");
    // Starts as an explicit array, so a platform with no saved profile still answers with an empty
    // "items" list. The text form handles the same case with its own sentence.
    json::Json items = json::Json::array();
    for (const auto& profile : profiles->items) items.push_back(json::to_json_value(profile));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("exportProfiles", "items", std::move(items)),
                             render_export_profiles_text(profiles->items));
}

// The document is read before the gate, so a dry run of a broken file fails in its words.
Status run_billing_export_profile_create(platform::Context& context, const GlobalOptions& globals,
                                         const billing_export_args::profile::Create& args) {
    using namespace billing_exports;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // The parser passed in fixes the type of the result, so create and update share the file
    // reader while each gets its own request type.
    HARBRIX_TRY(api::StoreBillingExportProfileRequest document,
                billing::read_billing_request_file("export profile", args.file,
                                                   &api::parse_store_billing_export_profile_request));
    return send_export_profile_write(
        context, globals,
        text::format("Create export profile {} in {} format. The JSON file contains the accountant mappings to save.",
                     document.name, json::wire_word(document.format)),
        [&]() -> Result<BillingExportProfileData> {
            // Sends the document read before the gate; the file is not opened a second time, so an
            // edit made in between has no effect.
            auto saved = client::call<operations::PlatformBillingExportStoreProfile>(client, {}, {}, &document);
            if (!saved) return render_api_error(saved.error(), kProfile);
            return std::move(*saved);
        });
}

// The profile's --uuid goes out as typed, as one path segment.
Status run_billing_export_profile_update(platform::Context& context, const GlobalOptions& globals,
                                         const billing_export_args::profile::Update& args) {
    using namespace billing_exports;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Uses the update parser, not the create one: the two request types are separate, and the body
    // must match the operation called below.
    HARBRIX_TRY(api::UpdateBillingExportProfileRequest document,
                billing::read_billing_request_file("export profile", args.file,
                                                   &api::parse_update_billing_export_profile_request));
    return send_export_profile_write(
        context, globals,
        text::format("Update export profile {} to revision with name {}. The JSON file replaces its mappings.",
                     args.uuid, document.name),
        [&]() -> Result<BillingExportProfileData> {
            // The uuid chooses the profile through the path, while the document travels as the
            // body. The uuid on the command line is therefore what decides which profile is
            // changed.
            auto saved =
                client::call<operations::PlatformBillingExportUpdateProfile>(client, {args.uuid}, {}, &document);
            if (!saved) return render_api_error(saved.error(), kProfile);
            return std::move(*saved);
        });
}

}  // namespace harbrix
