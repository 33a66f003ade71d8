#pragma once
// The writes on an environment's database identities and services, the retirement review a
// database retirement is made against, and the review and confirmation of a database import.

#include "api/client/operation_names.hpp"
#include "model/applications/recovery.hpp"
#include "model/databases/database_writes.hpp"
#include "model/hosting/deletion_protection.hpp"
#include "model/hosting/service_writes.hpp"
#include "model/hosting/services.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingDatabaseStore =
    Operation<"hostingDatabase.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/databases",
              Ok<api::HostingDatabaseData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::StoreHostingDatabaseRequest>>;

using HostingDatabaseBind =
    Operation<"hostingDatabase.bind", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/databases/{databaseUuid}/bindings",
              Ok<api::HostingDatabaseData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::BindHostingDatabaseRequest>>;

using HostingDatabaseRetirementShow =
    Operation<"hostingDatabaseRetirement.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/databases/{databaseUuid}/retirement",
              Ok<api::HostingDatabaseRetirementReviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingDatabaseRetirementStore =
    Operation<"hostingDatabaseRetirement.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/databases/{databaseUuid}/retirement",
              Ok<api::HostingDatabaseRetirementData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::StoreHostingDatabaseRetirementRequest>>;

using HostingServiceStore =
    Operation<"hostingService.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/services",
              Ok<api::HostingServiceInventoryData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::StoreHostingServiceRequest>>;

using HostingServiceRuntimeStore =
    Operation<"hostingServiceRuntime.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/services/{typeSlug}/runtime",
              Ok<api::HostingServiceInventoryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::StoreHostingServiceRuntimeRequest>>;

using HostingServiceDeletionProtectionStore =
    Operation<"hostingServiceDeletionProtection.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/services/{typeSlug}/deletion-protection",
              Ok<api::HostingServiceDeletionProtectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::HostingDeletionProtectionRequest>>;

using HostingServiceRetirementStore =
    Operation<"hostingServiceRetirement.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/services/{typeSlug}/retirement",
              Ok<api::HostingServiceRetirementData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::StoreHostingServiceRetirementRequest>>;

using HostingDatabaseImportShow =
    Operation<"hostingDatabaseImport.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/database-exports/{exportUuid}/import/"
              "{workloadUuid}",
              Ok<api::HostingDatabaseImportReviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingDatabaseImportConfirm =
    Operation<"hostingDatabaseImport.confirm", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/database-exports/{exportUuid}/import/"
              "{workloadUuid}",
              Ok<api::HostingApplicationRecoveryData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::ConfirmHostingDatabaseImportRequest>>;

using EnvironmentDatabaseOperations =
    OperationList<HostingDatabaseStore, HostingDatabaseBind, HostingDatabaseRetirementShow,
                  HostingDatabaseRetirementStore, HostingServiceStore, HostingServiceRuntimeStore,
                  HostingServiceDeletionProtectionStore, HostingServiceRetirementStore,
                  HostingDatabaseImportShow, HostingDatabaseImportConfirm>;

}  // namespace harbrix::operations
