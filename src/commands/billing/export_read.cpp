/*
 * Fetches one billing export pack and turns it into an answer with a text form and a JSON form.
 * read_billing_export makes the API call and returns early with a rendered failure if it fails;
 * otherwise both forms are built from the same decoded pack, so they cannot disagree.
 */
#include "commands/billing/export_read.hpp"

#include "api/client/frame.hpp"
#include "api/operations/billing_cost_basis.hpp"
#include "api/render_error.hpp"
#include "commands/common/kind_answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"

namespace harbrix::billing {

std::string_view get_billing_export_state_text(api::BillingExportState state) {
    return json::wire_word(state);
}

Text render_billing_export_text(const api::BillingExportData& pack) {
    // The three fixed lines end without a newline; each optional line below brings its own leading
    // one. A pack with no reason and neither timestamp is three lines, and one with a failure
    // reason and a completion time is five.
    Text text = text::format(
        "{}  {} to {}  {}  {}\n"
        "  profile {} revision {}  {} document(s)\n"
        "  net {}  VAT {}  gross {}",
        pack.uuid, pack.from, pack.to,
        get_billing_export_state_text(pack.state), api::get_billing_export_format_text(pack.format),
        pack.profileName, pack.profileRevision, pack.documentCount,
        format_cents_as_decimal(pack.netCents), format_cents_as_decimal(pack.vatCents),
        format_cents_as_decimal(pack.grossCents));
    // Which lines follow depends on the members present, not on the state: a failed pack that
    // still completed shows both, and a purged one never offers the download.
    if (pack.failureReason) text += text::format("\n  failed: {}", *pack.failureReason);
    if (pack.purgedAt) {
        text += text::format("\n  the file was purged at {}", *pack.purgedAt);
    } else if (pack.completedAt) {
        // Repeats the pack's own uuid inside the command, so the hint can be run as printed.
        text += text::format("\n  ready since {}; save it with `billing export download --uuid {}`",
                             *pack.completedAt, pack.uuid);
    }
    return text;
}

Result<RenderedAnswer> read_billing_export(const ApiClient& client, std::string_view export_uuid) {
    auto pack = client::call<operations::PlatformBillingExportShow>(client, {export_uuid});
    if (!pack) return render_api_error(pack.error(), "the billing export");
    return RenderedAnswer::read(render_billing_export_text(*pack),
                                make_kind_answer("export", "export", json::to_json_value(*pack)));
}

}  // namespace harbrix::billing
