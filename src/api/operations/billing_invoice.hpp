#pragma once
// The operator's work on one issued document of a company (show, one-off issue, re-render, PDF
// retry, resend, void, full credit, replacement, payment state, write-off) and the company's
// own hosted checkout for one of its invoices.

#include "api/client/operation_names.hpp"
#include "model/billing/credit_notes.hpp"
#include "model/billing/customer_profile.hpp"
#include "model/billing/documents.hpp"
#include "model/billing/invoice_corrections.hpp"
#include "model/billing/ledger.hpp"
#include "model/billing/one_off_invoices.hpp"
#include "model/billing/payment_methods.hpp"
#include "model/billing/requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using PlatformBillingInvoiceShow =
    Operation<"platformBillingInvoice.show", Method::Get,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}", Ok<api::BillingInvoiceData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// Reserves a number and queues the PDF; no payment is taken.
using PlatformBillingOneOffInvoiceStore =
    Operation<"platformBillingOneOffInvoice.store", Method::Post,
              "/platform/companies/{company}/billing/one-off-invoices", Ok<api::BillingInvoiceData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreBillingOneOffInvoiceRequest>>;

using PlatformBillingInvoiceReRender =
    Operation<"platformBillingInvoice.reRender", Method::Post,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/re-render",
              Ok<api::BillingInvoiceData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ReRenderBillingInvoiceRequest>>;

// Without a body: the request carries only `content-length: 0`.
using PlatformBillingInvoiceRetry =
    Operation<"platformBillingInvoice.retry", Method::Post,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/retry", Ok<api::BillingInvoiceData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

// Without a body, like the retry.
using PlatformBillingInvoiceSend =
    Operation<"platformBillingInvoice.send", Method::Post,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/send", Ok<api::BillingInvoiceData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using PlatformBillingInvoiceVoid =
    Operation<"platformBillingInvoice.void", Method::Post,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/void", Ok<api::BillingInvoiceData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::VoidBillingInvoiceRequest>>;

// Answers with the new credit note.
using PlatformBillingInvoiceCredit =
    Operation<"platformBillingInvoice.credit", Method::Post,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/credit",
              Ok<api::BillingCreditNoteData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::CreditBillingInvoiceRequest>>;

// Answers with the replacement, a new numbered document.
using PlatformBillingInvoiceReplace =
    Operation<"platformBillingInvoice.replace", Method::Post,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/replace",
              Ok<api::BillingInvoiceData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::IssueBillingInvoiceRequest>>;

using PlatformBillingPaymentStateMark =
    Operation<"platformBillingPaymentState.mark", Method::Post,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/payment-state",
              Ok<api::BillingPaymentStateData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::InvoicePaymentStateRequest>>;

using PlatformBillingInvoiceShowWriteOff =
    Operation<"platformBillingInvoice.showWriteOff", Method::Get,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/write-off",
              Ok<api::BillingInvoiceWriteOffData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformBillingInvoiceWriteOff =
    Operation<"platformBillingInvoice.writeOff", Method::Post,
              "/platform/companies/{company}/billing/invoices/{invoiceUuid}/write-off",
              Ok<api::BillingInvoiceWriteOffData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::WriteOffBillingInvoiceRequest>>;

// Without a body. The answer's `action` is the provider form the customer submits to pay.
using CompanyBillingCollectionCheckout =
    Operation<"companyBillingCollection.checkout", Method::Post,
              "/c/{company}/billing/invoices/{invoiceUuid}/checkout", Ok<api::BillingManualCheckoutData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>>;

using BillingInvoiceOperations =
    OperationList<PlatformBillingInvoiceShow, PlatformBillingOneOffInvoiceStore, PlatformBillingInvoiceReRender,
                  PlatformBillingInvoiceRetry, PlatformBillingInvoiceSend, PlatformBillingInvoiceVoid,
                  PlatformBillingInvoiceCredit, PlatformBillingInvoiceReplace, PlatformBillingPaymentStateMark,
                  PlatformBillingInvoiceShowWriteOff, PlatformBillingInvoiceWriteOff,
                  CompanyBillingCollectionCheckout>;

}  // namespace harbrix::operations
