#pragma once
// The text of one invoice document, shared by the operator's view and the company's own view,
// and the one line an invoice write answers with. Each is its lines joined by single line
// breaks, without a final one (the answer printer adds it).

#include <string>

#include "model/billing/documents.hpp"
#include "output/text.hpp"

namespace harbrix::billing {

// Number, date and state; due date and tax point; the customer when there is one; one line per
// document line with its gross amount; the totals; the payment state; the void reason when one
// is recorded. The figures are the document's own: nothing is added up here.
Text render_billing_invoice(const api::BillingInvoiceData& invoice);

// "{number} is {state}, gross {amount} {currency}."
Text render_invoice_state_line(const api::BillingInvoiceData& invoice);

}  // namespace harbrix::billing
