#pragma once
// The read of one billing export pack: where it stands, the window and accountant profile it was
// built for, its totals, and what to do next. The export command prints what it gives.

#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/billing/exports.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"

namespace harbrix::billing {

// The word of a pack's state, as its JSON form writes it.
std::string_view get_billing_export_state_text(api::BillingExportState state);

// Three lines, then the failure line when there is a reason and, last, the purge line or else
// the line naming the download when the pack has completed.
Text render_billing_export_text(const api::BillingExportData& pack);

// One GET of the pack named by `export_uuid` (sent as one path segment, not checked here): the
// text above and {"kind": "export", "export": {...}}, or the failure of "the billing export".
Result<RenderedAnswer> read_billing_export(const ApiClient& client, std::string_view export_uuid);

}  // namespace harbrix::billing
