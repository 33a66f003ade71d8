#pragma once
// The human text that several billing answers share: a company's account statement, its
// returns, the list of issued documents, the line naming what a refund asked for, the words of
// a cost-basis assessment and the size of a storage purchase. Each block is its lines joined by
// single line breaks, without a final one (the answer printer adds it).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/billing/cost_basis.hpp"
#include "model/billing/invoice_pages.hpp"
#include "model/billing/ledger.hpp"
#include "model/billing/refunds.hpp"
#include "output/text.hpp"

namespace harbrix::billing {

Text render_account_statement(const api::BillingAccountStatementData& statement);

// The block of each return, in list order, appended after whatever `lines` already holds.
void render_billing_refund_timeline(std::vector<Text>& lines, const std::vector<api::BillingRefundData>& refunds);

// A heading, each return's block in the API's order (never sorted), and the hint on recording
// an outcome.
Text render_company_refunds(std::string_view company, const std::vector<api::BillingRefundData>& refunds);

Text render_billing_documents(const std::vector<api::BillingInvoiceSummaryData>& documents);

Text render_refund_request_line(const api::BillingRefundData& refund);

// One line per problem, in order, or the single line saying nothing blocks a sale.
std::vector<Text> render_cost_basis_problems(const std::vector<api::BillingCostAssessmentIssue>& problems);

// "unknown", or the amount with its currency.
std::string format_optional_currency_amount(std::optional<std::int64_t> cents,
                                            std::string_view currency);
// "unknown", or hundredths of a percent as "12.50%".
std::string format_optional_percent(std::optional<std::int64_t> hundredths);

// "{count × size} GB in {count} block(s)", the product exact whatever its size.
std::string render_storage_blocks_size(std::uint64_t block_count, std::uint64_t block_size_gb);

}  // namespace harbrix::billing
