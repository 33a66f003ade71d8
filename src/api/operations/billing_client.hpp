#pragma once
// What a company member reads of the company's own billing: its account statement, returns,
// receivables standing and held credit, its invoices and credit notes, and the grants with which
// a document's PDF is fetched. The PDF itself comes from a plain GET of the grant, not through a
// declared operation, so that it streams to disk.

#include "api/client/operation_names.hpp"
#include "model/billing/credit_notes.hpp"
#include "model/billing/documents.hpp"
#include "model/billing/exports.hpp"
#include "model/billing/invoice_pages.hpp"
#include "model/billing/ledger.hpp"
#include "model/billing/refunds.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using CompanyBillingAccountIndex =
    Operation<"companyBillingAccount.index", Method::Get, "/c/{company}/billing/account",
              Ok<api::BillingAccountStatementData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>>;

// Every return at once: the list carries no paging.
using CompanyBillingRefundIndex =
    Operation<"companyBillingRefund.index", Method::Get, "/c/{company}/billing/refunds",
              Ok<api::BillingRefundListData, 200>, Errors<Message<401>, Message<403>>>;

using BillingCompanyBillingStanding =
    Operation<"billing.companyBillingStanding", Method::Get, "/c/{company}/billing/standing",
              Ok<api::BillingReceivablesStandingData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using CompanyBillingCreditIndex =
    Operation<"companyBillingCredit.index", Method::Get, "/c/{company}/billing/credit",
              Ok<api::BillingCreditBalanceData, 200>, Errors<Message<401>, Message<403>>>;

// The first page only: the optional page size is never sent.
using CompanyBillingInvoiceIndex =
    Operation<"companyBillingInvoice.index", Method::Get, "/c/{company}/billing/invoices",
              Ok<api::BillingInvoicePageData, 200>, Errors<Message<401>, Message<403>>>;

using CompanyBillingInvoiceShow =
    Operation<"companyBillingInvoice.show", Method::Get, "/c/{company}/billing/invoices/{invoiceUuid}",
              Ok<api::BillingInvoiceData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using CompanyBillingInvoiceDownload =
    Operation<"companyBillingInvoice.download", Method::Post, "/c/{company}/billing/invoices/{invoiceUuid}/download",
              Ok<api::BillingDownloadGrantData, 201>, Errors<Message<401>, Message<403>, Message<422>>>;

// The first page only: the optional page size is never sent.
using CompanyBillingCreditNoteIndex =
    Operation<"companyBillingCreditNote.index", Method::Get, "/c/{company}/billing/credit-notes",
              Ok<api::BillingCreditNotePageData, 200>, Errors<Message<401>, Message<403>>>;

using CompanyBillingCreditNoteShow =
    Operation<"companyBillingCreditNote.show", Method::Get, "/c/{company}/billing/credit-notes/{creditNoteUuid}",
              Ok<api::BillingCreditNoteData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// Unlike the invoice's grant, a credit note's grant answers 200.
using CompanyBillingCreditNoteDownload =
    Operation<"companyBillingCreditNote.download", Method::Post,
              "/c/{company}/billing/credit-notes/{creditNoteUuid}/download", Ok<api::BillingDownloadGrantData, 200>,
              Errors<Message<401>, Message<403>, Message<422>>>;

using BillingClientOperations =
    OperationList<CompanyBillingAccountIndex, CompanyBillingRefundIndex, BillingCompanyBillingStanding,
                  CompanyBillingCreditIndex, CompanyBillingInvoiceIndex, CompanyBillingInvoiceShow,
                  CompanyBillingInvoiceDownload, CompanyBillingCreditNoteIndex, CompanyBillingCreditNoteShow,
                  CompanyBillingCreditNoteDownload>;

}  // namespace harbrix::operations
