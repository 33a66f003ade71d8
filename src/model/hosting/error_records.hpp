/*
 * Gives the refusals of each operation types of their own by instantiating two shared templates
 * with the alias's name as a compile-time string. The string must repeat the alias exactly,
 * because it is what a reading failure quotes and the compiler does not compare the two. Each 422
 * type has a companion ending in Errors, which takes its type from the errors member by decltype
 * and so follows any change to the template. Operations differ in the statuses they have:
 * activation has only a 401, while the company's purchase list has 401, 403, 404 and 422. Reader
 * functions follow at the end for five operations.
 */
#pragma once
// The error bodies of the environment, environment list, budget, profile, mode, reference,
// outbound-rule, log, package, capacity-pool, NVMe block, purchase, cancellation and upcoming
// compliance operations, and of the operator's company pool, NVMe block, purchase, company
// environment and deletion operations. Like the tenant ones they differ only in the names the
// reading failures quote: a message (401, 403, 404), or a message with its field map (422).

#include <string_view>

#include "model/shared/envelopes.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// hostingEnvironment.index: GET /c/{company}/hosting/environments
using HostingEnvironmentIndexResponse401 =
    ErrorMessageResponse<"HostingEnvironmentIndexResponse401">;
using HostingEnvironmentIndexResponse403 =
    ErrorMessageResponse<"HostingEnvironmentIndexResponse403">;

// hostingEnvironment.show: GET /c/{company}/hosting/environments/{environmentUuid}
using HostingEnvironmentShowResponse401 = ErrorMessageResponse<"HostingEnvironmentShowResponse401">;
using HostingEnvironmentShowResponse403 = ErrorMessageResponse<"HostingEnvironmentShowResponse403">;

// hostingEnvironment.store: POST /c/{company}/hosting/environments
using HostingEnvironmentStoreResponse401 =
    ErrorMessageResponse<"HostingEnvironmentStoreResponse401">;
using HostingEnvironmentStoreResponse403 =
    ErrorMessageResponse<"HostingEnvironmentStoreResponse403">;

// hostingEnvironment.update: PATCH /c/{company}/hosting/environments/{environmentUuid}
using HostingEnvironmentUpdateResponse401 =
    ErrorMessageResponse<"HostingEnvironmentUpdateResponse401">;
using HostingEnvironmentUpdateResponse403 =
    ErrorMessageResponse<"HostingEnvironmentUpdateResponse403">;

// hostingEnvironment.retry: POST /c/{company}/hosting/environments/{environmentUuid}/retry
using HostingEnvironmentRetryResponse401 =
    ErrorMessageResponse<"HostingEnvironmentRetryResponse401">;
using HostingEnvironmentRetryResponse403 =
    ErrorMessageResponse<"HostingEnvironmentRetryResponse403">;

// hosting.environments.activation:
//   POST /c/{company}/hosting/environments/{environmentUuid}/activation
using HostingEnvironmentsActivationResponse401 =
    ErrorMessageResponse<"HostingEnvironmentsActivationResponse401">;

// hosting.environments.budget: GET /c/{company}/hosting/environments/{environmentUuid}/budget
using HostingEnvironmentsBudgetResponse401 =
    ErrorMessageResponse<"HostingEnvironmentsBudgetResponse401">;
using HostingEnvironmentsBudgetResponse403 =
    ErrorMessageResponse<"HostingEnvironmentsBudgetResponse403">;

// hosting.environments.profile: GET /c/{company}/hosting/environments/{environmentUuid}/profile
using HostingEnvironmentsProfileResponse401 =
    ErrorMessageResponse<"HostingEnvironmentsProfileResponse401">;
using HostingEnvironmentsProfileResponse403 =
    ErrorMessageResponse<"HostingEnvironmentsProfileResponse403">;

// hosting.environments.references:
//   GET /c/{company}/hosting/environments/{environmentUuid}/references
using HostingEnvironmentsReferencesResponse401 =
    ErrorMessageResponse<"HostingEnvironmentsReferencesResponse401">;
using HostingEnvironmentsReferencesResponse403 =
    ErrorMessageResponse<"HostingEnvironmentsReferencesResponse403">;

// hosting.environments.mode.review:
//   GET /c/{company}/hosting/environments/{environmentUuid}/mode/review
using HostingEnvironmentsModeReviewResponse401 =
    ErrorMessageResponse<"HostingEnvironmentsModeReviewResponse401">;
using HostingEnvironmentsModeReviewResponse403 =
    ErrorMessageResponse<"HostingEnvironmentsModeReviewResponse403">;
using HostingEnvironmentsModeReviewResponse422 =
    ValidationErrorResponse<"HostingEnvironmentsModeReviewResponse422">;
using HostingEnvironmentsModeReviewResponse422Errors =
    decltype(HostingEnvironmentsModeReviewResponse422::errors);

// hosting.environments.mode.update: PUT /c/{company}/hosting/environments/{environmentUuid}/mode
using HostingEnvironmentsModeUpdateResponse401 =
    ErrorMessageResponse<"HostingEnvironmentsModeUpdateResponse401">;
using HostingEnvironmentsModeUpdateResponse403 =
    ErrorMessageResponse<"HostingEnvironmentsModeUpdateResponse403">;

// hosting.environments.outbound-rules.show:
//   GET /c/{company}/hosting/environments/{environmentUuid}/outbound-rules
using HostingEnvironmentsOutboundRulesShowResponse401 =
    ErrorMessageResponse<"HostingEnvironmentsOutboundRulesShowResponse401">;
using HostingEnvironmentsOutboundRulesShowResponse403 =
    ErrorMessageResponse<"HostingEnvironmentsOutboundRulesShowResponse403">;

// hosting.environments.outbound-rules.update:
//   PUT /c/{company}/hosting/environments/{environmentUuid}/outbound-rules
using HostingEnvironmentsOutboundRulesUpdateResponse401 =
    ErrorMessageResponse<"HostingEnvironmentsOutboundRulesUpdateResponse401">;
using HostingEnvironmentsOutboundRulesUpdateResponse403 =
    ErrorMessageResponse<"HostingEnvironmentsOutboundRulesUpdateResponse403">;
using HostingEnvironmentsOutboundRulesUpdateResponse422 =
    ValidationErrorResponse<"HostingEnvironmentsOutboundRulesUpdateResponse422">;
using HostingEnvironmentsOutboundRulesUpdateResponse422Errors =
    decltype(HostingEnvironmentsOutboundRulesUpdateResponse422::errors);

// hosting.environment-packages.index: GET /c/{company}/hosting/environment-packages
using HostingEnvironmentPackagesIndexResponse401 =
    ErrorMessageResponse<"HostingEnvironmentPackagesIndexResponse401">;
using HostingEnvironmentPackagesIndexResponse403 =
    ErrorMessageResponse<"HostingEnvironmentPackagesIndexResponse403">;

// hostingEnvironmentDeletionProtection.store:
//   POST /c/{company}/hosting/environments/{environmentUuid}/deletion-protection
using HostingEnvironmentDeletionProtectionStoreResponse401 =
    ErrorMessageResponse<"HostingEnvironmentDeletionProtectionStoreResponse401">;
using HostingEnvironmentDeletionProtectionStoreResponse403 =
    ErrorMessageResponse<"HostingEnvironmentDeletionProtectionStoreResponse403">;

// hostingCancellation.show: GET /c/{company}/hosting/environments/{environmentUuid}/cancellation
using HostingCancellationShowResponse401 =
    ErrorMessageResponse<"HostingCancellationShowResponse401">;
using HostingCancellationShowResponse403 =
    ErrorMessageResponse<"HostingCancellationShowResponse403">;

// hostingCancellation.store: POST /c/{company}/hosting/environments/{environmentUuid}/cancellation
using HostingCancellationStoreResponse401 =
    ErrorMessageResponse<"HostingCancellationStoreResponse401">;
using HostingCancellationStoreResponse403 =
    ErrorMessageResponse<"HostingCancellationStoreResponse403">;

// hostingCancellation.withdraw:
//   POST /c/{company}/hosting/environments/{environmentUuid}/cancellation/{cancellationUuid}/withdraw
using HostingCancellationWithdrawResponse401 =
    ErrorMessageResponse<"HostingCancellationWithdrawResponse401">;
using HostingCancellationWithdrawResponse403 =
    ErrorMessageResponse<"HostingCancellationWithdrawResponse403">;

// hostingCancellation.reconfirm:
//   POST /c/{company}/hosting/environments/{environmentUuid}/cancellation/{cancellationUuid}/reconfirm
using HostingCancellationReconfirmResponse401 =
    ErrorMessageResponse<"HostingCancellationReconfirmResponse401">;
using HostingCancellationReconfirmResponse403 =
    ErrorMessageResponse<"HostingCancellationReconfirmResponse403">;

// hostingCancellation.deleteNow:
//   POST /c/{company}/hosting/environments/{environmentUuid}/cancellation/{cancellationUuid}/delete-now
using HostingCancellationDeleteNowResponse401 =
    ErrorMessageResponse<"HostingCancellationDeleteNowResponse401">;
using HostingCancellationDeleteNowResponse403 =
    ErrorMessageResponse<"HostingCancellationDeleteNowResponse403">;

// hostingCancellation.purge:
//   POST /c/{company}/hosting/environments/{environmentUuid}/cancellation/{cancellationUuid}/purge
using HostingCancellationPurgeResponse401 =
    ErrorMessageResponse<"HostingCancellationPurgeResponse401">;
using HostingCancellationPurgeResponse403 =
    ErrorMessageResponse<"HostingCancellationPurgeResponse403">;

// hostingLog.show: GET /c/{company}/hosting/environments/{environmentUuid}/logs
using HostingLogShowResponse401 = ErrorMessageResponse<"HostingLogShowResponse401">;
using HostingLogShowResponse403 = ErrorMessageResponse<"HostingLogShowResponse403">;

// hosting.log-history.show: GET /c/{company}/hosting/environments/{environmentUuid}/log-history
using HostingLogHistoryShowResponse401 = ErrorMessageResponse<"HostingLogHistoryShowResponse401">;
using HostingLogHistoryShowResponse403 = ErrorMessageResponse<"HostingLogHistoryShowResponse403">;
using HostingLogHistoryShowResponse422 =
    ValidationErrorResponse<"HostingLogHistoryShowResponse422">;
using HostingLogHistoryShowResponse422Errors = decltype(HostingLogHistoryShowResponse422::errors);

// compliance.upcoming.index: GET /c/{company}/compliance/upcoming
using ComplianceUpcomingIndexResponse401 =
    ErrorMessageResponse<"ComplianceUpcomingIndexResponse401">;
using ComplianceUpcomingIndexResponse403 =
    ErrorMessageResponse<"ComplianceUpcomingIndexResponse403">;

// hosting.pool.show: GET /c/{company}/hosting/pool
using HostingPoolShowResponse401 = ErrorMessageResponse<"HostingPoolShowResponse401">;
using HostingPoolShowResponse403 = ErrorMessageResponse<"HostingPoolShowResponse403">;

// hosting.pool.quote: GET /c/{company}/hosting/pool/quote
using HostingPoolQuoteResponse401 = ErrorMessageResponse<"HostingPoolQuoteResponse401">;
using HostingPoolQuoteResponse403 = ErrorMessageResponse<"HostingPoolQuoteResponse403">;
using HostingPoolQuoteResponse422 = ValidationErrorResponse<"HostingPoolQuoteResponse422">;
using HostingPoolQuoteResponse422Errors = decltype(HostingPoolQuoteResponse422::errors);

// hosting.pool.purchase: POST /c/{company}/hosting/pool/purchase
using HostingPoolPurchaseResponse401 = ErrorMessageResponse<"HostingPoolPurchaseResponse401">;
using HostingPoolPurchaseResponse403 = ErrorMessageResponse<"HostingPoolPurchaseResponse403">;
using HostingPoolPurchaseResponse422 = ValidationErrorResponse<"HostingPoolPurchaseResponse422">;
using HostingPoolPurchaseResponse422Errors = decltype(HostingPoolPurchaseResponse422::errors);

// hosting.nvme-blocks.show: GET /c/{company}/hosting/nvme-blocks
using HostingNvmeBlocksShowResponse401 = ErrorMessageResponse<"HostingNvmeBlocksShowResponse401">;
using HostingNvmeBlocksShowResponse403 = ErrorMessageResponse<"HostingNvmeBlocksShowResponse403">;

// hosting.nvme-blocks.quote: GET /c/{company}/hosting/nvme-blocks/quote
using HostingNvmeBlocksQuoteResponse401 = ErrorMessageResponse<"HostingNvmeBlocksQuoteResponse401">;
using HostingNvmeBlocksQuoteResponse403 = ErrorMessageResponse<"HostingNvmeBlocksQuoteResponse403">;

// hosting.nvme-blocks.store: POST /c/{company}/hosting/nvme-blocks
using HostingNvmeBlocksStoreResponse401 = ErrorMessageResponse<"HostingNvmeBlocksStoreResponse401">;
using HostingNvmeBlocksStoreResponse403 = ErrorMessageResponse<"HostingNvmeBlocksStoreResponse403">;

// hosting.purchases.index: GET /c/{company}/hosting/purchases
using HostingPurchasesIndexResponse401 = ErrorMessageResponse<"HostingPurchasesIndexResponse401">;
using HostingPurchasesIndexResponse403 = ErrorMessageResponse<"HostingPurchasesIndexResponse403">;
using HostingPurchasesIndexResponse404 = ErrorMessageResponse<"HostingPurchasesIndexResponse404">;
using HostingPurchasesIndexResponse422 =
    ValidationErrorResponse<"HostingPurchasesIndexResponse422">;
using HostingPurchasesIndexResponse422Errors = decltype(HostingPurchasesIndexResponse422::errors);

// hosting.platformCompanyPool: GET /platform/companies/{company}/hosting/pool
using HostingPlatformCompanyPoolResponse401 =
    ErrorMessageResponse<"HostingPlatformCompanyPoolResponse401">;
using HostingPlatformCompanyPoolResponse403 =
    ErrorMessageResponse<"HostingPlatformCompanyPoolResponse403">;
using HostingPlatformCompanyPoolResponse404 =
    ErrorMessageResponse<"HostingPlatformCompanyPoolResponse404">;

// hosting.platformCompanyPoolActivation: POST /platform/companies/{company}/hosting/pool/activation
using HostingPlatformCompanyPoolActivationResponse401 =
    ErrorMessageResponse<"HostingPlatformCompanyPoolActivationResponse401">;
using HostingPlatformCompanyPoolActivationResponse403 =
    ErrorMessageResponse<"HostingPlatformCompanyPoolActivationResponse403">;
using HostingPlatformCompanyPoolActivationResponse404 =
    ErrorMessageResponse<"HostingPlatformCompanyPoolActivationResponse404">;

// platform.hosting.pool.agreement: PUT /platform/companies/{company}/hosting/pool/agreement
using PlatformHostingPoolAgreementResponse401 =
    ErrorMessageResponse<"PlatformHostingPoolAgreementResponse401">;
using PlatformHostingPoolAgreementResponse403 =
    ErrorMessageResponse<"PlatformHostingPoolAgreementResponse403">;
using PlatformHostingPoolAgreementResponse404 =
    ErrorMessageResponse<"PlatformHostingPoolAgreementResponse404">;

// platform.hosting.pool.agreement-quote: GET /platform/companies/{company}/hosting/pool/quote
using PlatformHostingPoolAgreementQuoteResponse401 =
    ErrorMessageResponse<"PlatformHostingPoolAgreementQuoteResponse401">;
using PlatformHostingPoolAgreementQuoteResponse403 =
    ErrorMessageResponse<"PlatformHostingPoolAgreementQuoteResponse403">;
using PlatformHostingPoolAgreementQuoteResponse404 =
    ErrorMessageResponse<"PlatformHostingPoolAgreementQuoteResponse404">;
using PlatformHostingPoolAgreementQuoteResponse422 =
    ValidationErrorResponse<"PlatformHostingPoolAgreementQuoteResponse422">;
using PlatformHostingPoolAgreementQuoteResponse422Errors =
    decltype(PlatformHostingPoolAgreementQuoteResponse422::errors);

// platform.hosting.pool.allowance: PUT /platform/companies/{company}/hosting/pool/allowance
using PlatformHostingPoolAllowanceResponse401 =
    ErrorMessageResponse<"PlatformHostingPoolAllowanceResponse401">;
using PlatformHostingPoolAllowanceResponse403 =
    ErrorMessageResponse<"PlatformHostingPoolAllowanceResponse403">;
using PlatformHostingPoolAllowanceResponse404 =
    ErrorMessageResponse<"PlatformHostingPoolAllowanceResponse404">;
using PlatformHostingPoolAllowanceResponse422 =
    ValidationErrorResponse<"PlatformHostingPoolAllowanceResponse422">;
using PlatformHostingPoolAllowanceResponse422Errors =
    decltype(PlatformHostingPoolAllowanceResponse422::errors);

// platformCompanyNvmeBlocks.show: GET /platform/companies/{company}/storage/nvme-blocks
using PlatformCompanyNvmeBlocksShowResponse401 =
    ErrorMessageResponse<"PlatformCompanyNvmeBlocksShowResponse401">;
using PlatformCompanyNvmeBlocksShowResponse403 =
    ErrorMessageResponse<"PlatformCompanyNvmeBlocksShowResponse403">;
using PlatformCompanyNvmeBlocksShowResponse404 =
    ErrorMessageResponse<"PlatformCompanyNvmeBlocksShowResponse404">;

// platformCompanyNvmeBlocks.store: POST /platform/companies/{company}/storage/nvme-blocks
using PlatformCompanyNvmeBlocksStoreResponse401 =
    ErrorMessageResponse<"PlatformCompanyNvmeBlocksStoreResponse401">;
using PlatformCompanyNvmeBlocksStoreResponse403 =
    ErrorMessageResponse<"PlatformCompanyNvmeBlocksStoreResponse403">;
using PlatformCompanyNvmeBlocksStoreResponse404 =
    ErrorMessageResponse<"PlatformCompanyNvmeBlocksStoreResponse404">;

// platformHostingPurchase.index: GET /platform/hosting/purchases
using PlatformHostingPurchaseIndexResponse401 =
    ErrorMessageResponse<"PlatformHostingPurchaseIndexResponse401">;
using PlatformHostingPurchaseIndexResponse403 =
    ErrorMessageResponse<"PlatformHostingPurchaseIndexResponse403">;
using PlatformHostingPurchaseIndexResponse422 =
    ValidationErrorResponse<"PlatformHostingPurchaseIndexResponse422">;
using PlatformHostingPurchaseIndexResponse422Errors =
    decltype(PlatformHostingPurchaseIndexResponse422::errors);

// hosting.platformDiscountPreview: POST /platform/hosting/discount-preview
using HostingPlatformDiscountPreviewResponse401 =
    ErrorMessageResponse<"HostingPlatformDiscountPreviewResponse401">;
using HostingPlatformDiscountPreviewResponse403 =
    ErrorMessageResponse<"HostingPlatformDiscountPreviewResponse403">;

// hosting.platformEnvironmentPackage:
//   GET /platform/companies/{company}/hosting/environment-packages
using HostingPlatformEnvironmentPackageResponse401 =
    ErrorMessageResponse<"HostingPlatformEnvironmentPackageResponse401">;
using HostingPlatformEnvironmentPackageResponse403 =
    ErrorMessageResponse<"HostingPlatformEnvironmentPackageResponse403">;
using HostingPlatformEnvironmentPackageResponse404 =
    ErrorMessageResponse<"HostingPlatformEnvironmentPackageResponse404">;

// platformCompanyEnvironment.store: POST /platform/companies/{company}/hosting/environments
using PlatformCompanyEnvironmentStoreResponse401 =
    ErrorMessageResponse<"PlatformCompanyEnvironmentStoreResponse401">;
using PlatformCompanyEnvironmentStoreResponse403 =
    ErrorMessageResponse<"PlatformCompanyEnvironmentStoreResponse403">;
using PlatformCompanyEnvironmentStoreResponse404 =
    ErrorMessageResponse<"PlatformCompanyEnvironmentStoreResponse404">;

// platform.hosting.deletion.inventory:
//   GET /platform/hosting/cancellations/{cancellation}/deletion/inventory
using PlatformHostingDeletionInventoryResponse401 =
    ErrorMessageResponse<"PlatformHostingDeletionInventoryResponse401">;
using PlatformHostingDeletionInventoryResponse403 =
    ErrorMessageResponse<"PlatformHostingDeletionInventoryResponse403">;

// platform.hosting.deletion.approve:
//   POST /platform/hosting/cancellations/{cancellation}/deletion/approval
using PlatformHostingDeletionApproveResponse401 =
    ErrorMessageResponse<"PlatformHostingDeletionApproveResponse401">;
using PlatformHostingDeletionApproveResponse403 =
    ErrorMessageResponse<"PlatformHostingDeletionApproveResponse403">;

// platform.hosting.deletion.teardown:
//   POST /platform/hosting/cancellations/{cancellation}/deletion/teardown
using PlatformHostingDeletionTeardownResponse401 =
    ErrorMessageResponse<"PlatformHostingDeletionTeardownResponse401">;
using PlatformHostingDeletionTeardownResponse403 =
    ErrorMessageResponse<"PlatformHostingDeletionTeardownResponse403">;

// platform.hosting.deletion.acceptUnverified:
//   POST /platform/hosting/cancellations/{cancellation}/deletion/unverified-storage-acceptance
using PlatformHostingDeletionAcceptUnverifiedResponse401 =
    ErrorMessageResponse<"PlatformHostingDeletionAcceptUnverifiedResponse401">;
using PlatformHostingDeletionAcceptUnverifiedResponse403 =
    ErrorMessageResponse<"PlatformHostingDeletionAcceptUnverifiedResponse403">;

// Whole-body readers of the refusals of the environment show, list, store and update calls and
// of the package catalogue.
Result<HostingEnvironmentShowResponse401> parse_hosting_environment_show_response401(
    std::string_view body);
// The body alone does not tell a 403 from a 401, since both have the message shape. Choose the
// reader from the HTTP status: 401 means the request was not authenticated, 403 that it was
// understood but refused. Handing a 403 body to the 401 reader could still succeed, but a failure
// would then quote the wrong record.
Result<HostingEnvironmentShowResponse403> parse_hosting_environment_show_response403(
    std::string_view body);
// The list and store operations share one address, so neither the path nor the status is enough to
// choose a reader. A 401 to the GET belongs here, and a 401 to the POST belongs to the store
// reader.
Result<HostingEnvironmentIndexResponse401> parse_hosting_environment_index_response401(
    std::string_view body);
// A further reader needs three matching pieces: the alias above, a declaration here and a
// definition in the source file. If the return types disagree the build stops at the definition.
// If the parameters disagree, the definition becomes a separate overload, and callers of this
// declaration fail only when linking.
Result<HostingEnvironmentIndexResponse403> parse_hosting_environment_index_response403(
    std::string_view body);
// For creations through the company's own route. A creation through the platform route is refused
// with the PlatformCompanyEnvironmentStore types, which also include a 404, so don't use this
// reader for them although the request bodies have the same members.
Result<HostingEnvironmentStoreResponse401> parse_hosting_environment_store_response401(
    std::string_view body);
// The body is only borrowed: the string behind the view has to stay alive and unchanged until the
// call returns. Passing a std::string works through its implicit conversion, and even a temporary
// lasts to the end of the full expression that contains the call.
Result<HostingEnvironmentStoreResponse403> parse_hosting_environment_store_response403(
    std::string_view body);
// Two outcomes must be kept apart by the caller. A successful Result says the refusal was readable
// and its message can be shown; a failed one says the refusal itself could not be read. In neither
// case did the update go through.
Result<HostingEnvironmentUpdateResponse401> parse_hosting_environment_update_response401(
    std::string_view body);
// The update shares its address with the show operation and differs by method, PATCH against GET,
// so a 403 must be matched to the method that was sent. The update has types for 401 and 403 only;
// don't send the body of another status through this reader, as the quoted name would then be
// misleading.
Result<HostingEnvironmentUpdateResponse403> parse_hosting_environment_update_response403(
    std::string_view body);
// Belongs to the package catalogue under the company's address. The operator's catalogue has the
// similarly named HostingPlatformEnvironmentPackage types, with an extra 404, and they are not
// interchangeable with these: the names differ only in word order and in the plural.
Result<HostingEnvironmentPackagesIndexResponse401>
parse_hosting_environment_packages_index_response401(std::string_view body);
// Takes the whole response body, as the other readers do, so pass the text as it was received and
// not a message already taken out of it.
Result<HostingEnvironmentPackagesIndexResponse403>
parse_hosting_environment_packages_index_response403(std::string_view body);

}  // namespace harbrix::api
