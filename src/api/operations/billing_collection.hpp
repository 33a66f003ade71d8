#pragma once
// The collection operations: the provider's readiness, a company's and an invoice's standing on
// the operator and the client surface, the company's own method setup and revocation, and the
// operator's receipts, reconciliations and releases.

#include "api/client/operation_names.hpp"
#include "model/billing/collection.hpp"
#include "model/billing/collection_requests.hpp"
#include "model/billing/payment_methods.hpp"

namespace harbrix::operations {

using PlatformBillingCollectionStatus =
    Operation<"platformBillingCollection.status", Method::Get, "/platform/billing/collection/status",
              Ok<api::BillingCollectionStatusData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformBillingCollectionShow =
    Operation<"platformBillingCollection.show", Method::Get, "/platform/companies/{company}/billing/collection",
              Ok<api::BillingCollectionSummaryData, 200>, Errors<Message<401>, Message<403>>>;

using CompanyBillingCollectionIndex =
    Operation<"companyBillingCollection.index", Method::Get, "/c/{company}/billing/collection",
              Ok<api::BillingCollectionSummaryData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformBillingCollectionInvoice =
    Operation<"platformBillingCollection.invoice", Method::Get,
              "/platform/companies/{company}/billing/collection/invoices/{invoiceUuid}",
              Ok<api::BillingInvoiceCollectionPositionData, 200>, Errors<Message<401>, Message<403>>>;

using CompanyBillingCollectionInvoice =
    Operation<"companyBillingCollection.invoice", Method::Get,
              "/c/{company}/billing/invoices/{invoiceUuid}/collection",
              Ok<api::BillingInvoiceCollectionPositionData, 200>, Errors<Message<401>, Message<403>>>;

// The answer's `action` is the provider's signed form for the browser: the handler drops it.
using CompanyBillingCollectionStore =
    Operation<"companyBillingCollection.store", Method::Post, "/c/{company}/billing/collection/setup",
              Ok<api::BillingPaymentMethodSetupData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreBillingCollectionMethodRequest>>;

using CompanyBillingCollectionRevoke =
    Operation<"companyBillingCollection.revoke", Method::Post,
              "/c/{company}/billing/collection/methods/{methodUuid}/revoke", Ok<api::BillingPaymentMethodData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::RevokeBillingCollectionMethodRequest>>;

using PlatformBillingCollectionReleaseLock =
    Operation<"platformBillingCollection.releaseLock", Method::Post,
              "/platform/companies/{company}/billing/collection/lock/release",
              Ok<api::BillingCollectionSummaryData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ReleaseBillingCollectionRequest>>;

using PlatformBillingCollectionReleaseReversalHold =
    Operation<"platformBillingCollection.releaseReversalHold", Method::Post,
              "/platform/companies/{company}/billing/collection/invoices/{invoiceUuid}/reversal-hold/release",
              Ok<api::BillingInvoiceCollectionPositionData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::ReleaseBillingCollectionRequest>>;

using PlatformBillingCollectionRefundReceipt =
    Operation<"platformBillingCollection.refundReceipt", Method::Post,
              "/platform/companies/{company}/billing/collection/invoices/{invoiceUuid}/receipts/{receiptUuid}/refund",
              Ok<api::BillingCollectionReceiptData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RefundBillingCollectionReceiptRequest>>;

using PlatformBillingCollectionRecordReceipt =
    Operation<"platformBillingCollection.recordReceipt", Method::Post,
              "/platform/companies/{company}/billing/collection/invoices/{invoiceUuid}/receipts",
              Ok<api::BillingCollectionReceiptData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RecordBillingCollectionReceiptRequest>>;

using PlatformBillingCollectionReconcileCharged =
    Operation<"platformBillingCollection.reconcileCharged", Method::Post,
              "/platform/companies/{company}/billing/collection/attempts/{attemptUuid}/charged",
              Ok<api::BillingCollectionReceiptData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::BillingCollectionReconcileRequest>>;

using PlatformBillingCollectionReconcileNotCharged =
    Operation<"platformBillingCollection.reconcileNotCharged", Method::Post,
              "/platform/companies/{company}/billing/collection/attempts/{attemptUuid}/not-charged",
              Ok<api::BillingCollectionAttemptData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::BillingCollectionReconcileRequest>>;

using BillingCollectionOperations =
    OperationList<PlatformBillingCollectionStatus, PlatformBillingCollectionShow, CompanyBillingCollectionIndex,
                  PlatformBillingCollectionInvoice, CompanyBillingCollectionInvoice, CompanyBillingCollectionStore,
                  CompanyBillingCollectionRevoke, PlatformBillingCollectionReleaseLock,
                  PlatformBillingCollectionReleaseReversalHold, PlatformBillingCollectionRefundReceipt,
                  PlatformBillingCollectionRecordReceipt, PlatformBillingCollectionReconcileCharged,
                  PlatformBillingCollectionReconcileNotCharged>;

}  // namespace harbrix::operations
