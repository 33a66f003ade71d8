#pragma once
// The operator's administration, runtime-version and commercial writes and reads under
// /platform: companies and members created from reviewed request documents, alert and Yahoo
// feedback settings, security-compromise notices, user closure, a cluster's system database
// pools, the lifecycle of a runtime version line, a company's pool activation and NVMe holding,
// the discount preview and the month's storage accounting. A company in a path is the one acted
// on, never the caller's own scope. (The company pool read lives with the pool operations.)

#include "api/client/operation_names.hpp"
#include "model/applications/runtime_lifecycle.hpp"
#include "model/billing/discounts.hpp"
#include "model/compliance/records.hpp"
#include "model/databases/system_pools.hpp"
#include "model/email/operator_monitoring.hpp"
#include "model/email/requests.hpp"
#include "model/hosting/alerts.hpp"
#include "model/hosting/pool.hpp"
#include "model/hosting/pool_activation.hpp"
#include "model/operator/commercial_requests.hpp"
#include "model/operator/companies.hpp"
#include "model/operator/requests.hpp"
#include "model/shared/envelopes.hpp"
#include "model/storage/downloads.hpp"
#include "model/tenant/account_closure.hpp"
#include "model/tenant/users.hpp"

namespace harbrix::operations {

// Administration.
using PlatformCompanyStore =
    Operation<"platformCompany.store", Method::Post, "/platform/companies", Ok<api::PlatformCompanyData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::StorePlatformCompanyRequest>>;

using PlatformCompanyMemberStore =
    Operation<"platformCompanyMember.store", Method::Post, "/platform/companies/{company}/members",
              Ok<api::CompanyMemberData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::AttachPlatformCompanyMemberRequest>>;

using PlatformAlertUpdateSettings =
    Operation<"platformAlert.updateSettings", Method::Patch, "/platform/alerts/settings",
              Ok<api::PlatformAlertRecipientsData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdatePlatformAlertSettingsRequest>>;

using YahooFeedbackUpdate =
    Operation<"yahooFeedback.update", Method::Patch, "/platform/email-monitoring/yahoo-feedback",
              Ok<api::YahooFeedbackSettingsData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateEmailReportingMailboxRequest>>;

using SecurityCompromiseStore =
    Operation<"securityCompromise.store", Method::Post, "/platform/companies/{company}/security-compromises",
              Ok<api::ComplianceCompromiseListData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RaiseSecurityCompromiseRequest>>;

using SecurityCompromiseResolve =
    Operation<"securityCompromise.resolve", Method::Post,
              "/platform/companies/{company}/security-compromises/{noticeUuid}/resolve",
              Ok<api::ComplianceCompromiseData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformUserClosureStore =
    Operation<"platformUserClosure.store", Method::Post, "/platform/users/{userUuid}/closure",
              Ok<api::AccountClosureResultData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::CloseAccountRequest>>;

using PlatformSystemDatabasePoolShow =
    Operation<"platformSystemDatabasePool.show", Method::Get,
              "/platform/hosting/clusters/{clusterUuid}/system-database-pools",
              Ok<api::HostingSystemDatabasePoolsData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformSystemDatabasePoolUpdate =
    Operation<"platformSystemDatabasePool.update", Method::Patch,
              "/platform/hosting/clusters/{clusterUuid}/system-database-pools",
              Ok<api::HostingSystemDatabasePoolsData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::SetHostingSystemDatabasePoolManagementRequest>>;

// A runtime version line, named by its type and line.
using PlatformRuntimeVersionEvacuation =
    Operation<"platform.runtime-version.evacuation", Method::Get,
              "/platform/hosting/runtime-versions/{type}/{line}/evacuation",
              Ok<api::HostingRuntimeVersionEvacuationPlanData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformRuntimeVersionUpdate =
    Operation<"platform.runtime-version.update", Method::Put, "/platform/hosting/runtime-versions/{type}/{line}",
              Ok<api::HostingRuntimeVersionLifecycleData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ChangeHostingRuntimeVersionStateRequest>>;

using PlatformRuntimeVersionAnnounce =
    Operation<"platform.runtime-version.announce", Method::Put,
              "/platform/hosting/runtime-versions/{type}/{line}/notice",
              Ok<api::HostingRuntimeVersionLifecycleData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::AnnounceHostingRuntimeVersionNoticeRequest>>;

using PlatformRuntimeVersionRetirement =
    Operation<"platform.runtime-version.retirement", Method::Post,
              "/platform/hosting/runtime-versions/{type}/{line}/retirement",
              Ok<api::HostingRuntimeVersionLifecycleData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RetireHostingRuntimeVersionRequest>>;

using PlatformRuntimeVersionEvacuate =
    Operation<"platform.runtime-version.evacuate", Method::Post,
              "/platform/hosting/runtime-versions/{type}/{line}/evacuation",
              Ok<api::HostingRuntimeVersionEvacuationResultData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::EvacuateHostingRuntimeVersionRequest>>;

// Commercial.
using HostingPlatformCompanyPoolActivation =
    Operation<"hosting.platformCompanyPoolActivation", Method::Post,
              "/platform/companies/{company}/hosting/pool/activation", Ok<api::HostingCompanyPoolActivationData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>>;

using PlatformCompanyNvmeBlocksShow =
    Operation<"platformCompanyNvmeBlocks.show", Method::Get, "/platform/companies/{company}/storage/nvme-blocks",
              Ok<api::HostingCompanyNvmeBlocksData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using PlatformCompanyNvmeBlocksStore =
    Operation<"platformCompanyNvmeBlocks.store", Method::Post, "/platform/companies/{company}/storage/nvme-blocks",
              Ok<api::HostingCompanyNvmeBlocksData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::StorePlatformCompanyNvmeBlocksRequest>>;

using HostingPlatformDiscountPreview =
    Operation<"hosting.platformDiscountPreview", Method::Post, "/platform/hosting/discount-preview",
              Ok<api::PlatformDiscountPreviewData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::PreviewPlatformDiscountRequest>>;

using PlatformPlatformStorageAccounting =
    Operation<"platform.platformStorageAccounting", Method::Get, "/platform/billing/storage-accounting",
              Ok<api::PlatformStorageAccountingData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"period">>;

using PlatformAdministrationOperations =
    OperationList<PlatformCompanyStore, PlatformCompanyMemberStore, PlatformAlertUpdateSettings, YahooFeedbackUpdate,
                  SecurityCompromiseStore, SecurityCompromiseResolve, PlatformUserClosureStore,
                  PlatformSystemDatabasePoolShow, PlatformSystemDatabasePoolUpdate, PlatformRuntimeVersionEvacuation,
                  PlatformRuntimeVersionUpdate, PlatformRuntimeVersionAnnounce, PlatformRuntimeVersionRetirement,
                  PlatformRuntimeVersionEvacuate, HostingPlatformCompanyPoolActivation, PlatformCompanyNvmeBlocksShow,
                  PlatformCompanyNvmeBlocksStore, HostingPlatformDiscountPreview, PlatformPlatformStorageAccounting>;

}  // namespace harbrix::operations
