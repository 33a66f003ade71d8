#pragma once
// The billing operations: the operator's price book, issuer, runs, payment states, credit and
// provider records, the company's own profile and discount redemption, and the priced month,
// refunds and list-price preview that several billing commands share.

#include "api/client/operation_names.hpp"
#include "model/billing/collection.hpp"
#include "model/billing/customer_profile.hpp"
#include "model/billing/discounts.hpp"
#include "model/billing/documents.hpp"
#include "model/billing/exports.hpp"
#include "model/billing/invoice_pages.hpp"
#include "model/billing/issuer.hpp"
#include "model/billing/ledger.hpp"
#include "model/billing/one_off_invoices.hpp"
#include "model/billing/paid_activation.hpp"
#include "model/billing/payment_methods.hpp"
#include "model/billing/provider_records.hpp"
#include "model/billing/rates.hpp"
#include "model/billing/refunds.hpp"
#include "model/billing/requests.hpp"
#include "model/billing/runs.hpp"
#include "model/billing/tax_rates.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The local period (such as "2026-11") is passed on as given. A month without a run answers
// 404, which this operation lists no body for.
using PlatformBillingRunShow =
    Operation<"platformBillingRun.show", Method::Get, "/platform/companies/{company}/billing/runs/{localPeriod}",
              Ok<api::BillingRunData, 200>, Errors<Message<401>, Message<403>>>;

// Every refund at once: the list carries no paging.
using PlatformBillingRefundIndex =
    Operation<"platformBillingRefund.index", Method::Get, "/platform/companies/{company}/billing/refunds",
              Ok<api::BillingRefundListData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using PlatformBillingPriceChangePreview =
    Operation<"platformBillingPriceChange.preview", Method::Post, "/platform/billing/price-changes/preview",
              Ok<api::BillingPriceChangeData, 200>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::ScheduleBillingPriceChangeRequest>>;

using PlatformBillingIssuerShow =
    Operation<"platformBillingIssuer.show", Method::Get, "/platform/billing/issuer", Ok<api::BillingIssuerData, 200>,
              Errors<Message<401>, Message<403>>>;

using PlatformBillingIssuerUpdate =
    Operation<"platformBillingIssuer.update", Method::Put, "/platform/billing/issuer", Ok<api::BillingIssuerData, 200>,
              Errors<Message<401>, Message<403>>, Body<api::UpdateBillingIssuerRequest>>;

using PlatformBillingIssuerActivate =
    Operation<"platformBillingIssuer.activate", Method::Post, "/platform/billing/issuer/activation",
              Ok<api::BillingIssuerData, 200>, Errors<Message<401>, Message<403>>,
              Body<api::ActivateBillingIssuerRequest>>;

using CompanyBillingProfileShow =
    Operation<"companyBillingProfile.show", Method::Get, "/c/{company}/billing/profile",
              Ok<api::BillingCustomerProfileData, 200>, Errors<Message<401>, Message<403>>>;

using CompanyBillingProfileUpdate =
    Operation<"companyBillingProfile.update", Method::Put, "/c/{company}/billing/profile",
              Ok<api::BillingCustomerProfileData, 200>, Errors<Message<401>, Message<403>>,
              Body<api::UpdateBillingProfileRequest>>;

using PlatformBillingRateIndex =
    Operation<"platformBillingRate.index", Method::Get, "/platform/billing/rates",
              Ok<api::BillingRateCollectionData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformBillingTaxRateIndex =
    Operation<"platformBillingTaxRate.index", Method::Get, "/platform/billing/tax-rates",
              Ok<api::BillingTaxRateCollectionData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformBillingTaxRateStore =
    Operation<"platformBillingTaxRate.store", Method::Post, "/platform/billing/tax-rates",
              Ok<api::BillingTaxRateData, 201>, Errors<Message<401>, Message<403>>,
              Body<api::StoreBillingTaxRateRequest>>;

using PlatformBillingDiscountIndex =
    Operation<"platformBillingDiscount.index", Method::Get, "/platform/billing/discounts",
              Ok<api::BillingDiscountCodeCollectionData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformBillingDiscountStore =
    Operation<"platformBillingDiscount.store", Method::Post, "/platform/billing/discounts",
              Ok<api::BillingDiscountCodeData, 200, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StoreBillingDiscountCodeRequest>>;

// Without a body: the request carries only `content-length: 0`.
using PlatformBillingDiscountEnd =
    Operation<"platformBillingDiscount.end", Method::Post, "/platform/billing/discounts/{codeUuid}/end",
              Ok<api::BillingDiscountCodeData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using CompanyBillingDiscountRedeem =
    Operation<"companyBillingDiscount.redeem", Method::Post, "/c/{company}/billing/discounts/redeem",
              Ok<api::BillingDiscountCodeRedemptionData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RedeemBillingDiscountCodeRequest>>;

using PlatformBillingPaidActivationStore =
    Operation<"platformBillingPaidActivation.store", Method::Post,
              "/platform/companies/{company}/hosting-environments/{environmentUuid}/paid-activation",
              Ok<api::BillingPaidActivationResultData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreBillingPaidActivationRequest>>;

using PlatformBillingRunBuild =
    Operation<"platformBillingRun.build", Method::Post, "/platform/companies/{company}/billing/runs",
              Ok<api::BillingRunData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::BuildBillingRunRequest>>;

using PlatformBillingInvoiceIssue =
    Operation<"platformBillingInvoice.issue", Method::Post,
              "/platform/companies/{company}/billing/runs/{runUuid}/invoices", Ok<api::BillingInvoiceData, 201>,
              Errors<Message<401>, Message<403>>, Body<api::IssueBillingInvoiceRequest>>;

using PlatformBillingInvoiceIndex =
    Operation<"platformBillingInvoice.index", Method::Get, "/platform/companies/{company}/billing/invoices",
              Ok<api::BillingInvoicePageData, 200>, Errors<Message<401>, Message<403>>, Query<"page">>;

using PlatformBillingPaymentStateSummary =
    Operation<"platformBillingPaymentState.summary", Method::Get,
              "/platform/companies/{company}/billing/payment-summary", Ok<api::BillingPaymentSummaryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformBillingPaymentStateCompanyUnpaidPreview =
    Operation<"platformBillingPaymentState.companyUnpaidPreview", Method::Post,
              "/platform/companies/{company}/billing/payment-state/preview",
              Ok<api::BillingPaymentSelectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::InvoicePaymentStateRequest>>;

using PlatformBillingPaymentStateCompanyUnpaid =
    Operation<"platformBillingPaymentState.companyUnpaid", Method::Post,
              "/platform/companies/{company}/billing/payment-state/unpaid", Ok<api::BillingPaymentSummaryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::InvoicePaymentStateRequest>>;

using PlatformBillingCreditApply =
    Operation<"platformBillingCredit.apply", Method::Post,
              "/platform/companies/{company}/billing/collection/invoices/{invoiceUuid}/credit",
              Ok<api::BillingInvoiceCollectionPositionData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ApplyBillingCreditRequest>>;

using PlatformBillingCreditReverse =
    Operation<"platformBillingCredit.reverse", Method::Post,
              "/platform/companies/{company}/billing/collection/invoices/{invoiceUuid}/credit/{applicationUuid}/reverse",
              Ok<api::BillingInvoiceCollectionPositionData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ReverseBillingCreditRequest>>;

using PlatformBillingProviderPayoutStore =
    Operation<"platformBillingProviderPayout.store", Method::Post, "/platform/billing/provider-payouts",
              Ok<api::BillingProviderPayoutData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RecordBillingProviderPayoutRequest>>;

using PlatformBillingProviderSettlementStore =
    Operation<"platformBillingProviderSettlement.store", Method::Post,
              "/platform/companies/{company}/billing/receipts/{receiptUuid}/provider-settlements",
              Ok<api::BillingProviderSettlementData, 201>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::RecordBillingProviderSettlementRequest>>;

using PlatformBillingAccountIndex =
    Operation<"platformBillingAccount.index", Method::Get, "/platform/companies/{company}/billing/account",
              Ok<api::BillingAccountStatementData, 200>, Errors<Message<401>, Message<403>, Validation<422>>>;

using PlatformBillingExportIndex =
    Operation<"platformBillingExport.index", Method::Get, "/platform/billing/exports",
              Ok<api::BillingExportCollectionData, 200>, Errors<Message<401>, Message<403>>>;

using BillingOperations =
    OperationList<PlatformBillingRunShow, PlatformBillingRefundIndex, PlatformBillingPriceChangePreview,
                  PlatformBillingIssuerShow, PlatformBillingIssuerUpdate, PlatformBillingIssuerActivate,
                  CompanyBillingProfileShow, CompanyBillingProfileUpdate, PlatformBillingRateIndex,
                  PlatformBillingTaxRateIndex, PlatformBillingTaxRateStore, PlatformBillingDiscountIndex,
                  PlatformBillingDiscountStore, PlatformBillingDiscountEnd, CompanyBillingDiscountRedeem,
                  PlatformBillingPaidActivationStore, PlatformBillingRunBuild, PlatformBillingInvoiceIssue,
                  PlatformBillingInvoiceIndex, PlatformBillingPaymentStateSummary,
                  PlatformBillingPaymentStateCompanyUnpaidPreview, PlatformBillingPaymentStateCompanyUnpaid,
                  PlatformBillingCreditApply, PlatformBillingCreditReverse, PlatformBillingProviderPayoutStore,
                  PlatformBillingProviderSettlementStore, PlatformBillingAccountIndex, PlatformBillingExportIndex>;

}  // namespace harbrix::operations
