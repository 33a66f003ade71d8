#pragma once
// The reads of an environment's databases, service reviews and backup retention, and the
// database password reveal.

#include "api/client/operation_names.hpp"
#include "model/databases/databases.hpp"
#include "model/hosting/retention.hpp"
#include "model/hosting/services.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingDatabaseIndex =
    Operation<"hostingDatabase.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/databases",
              Ok<api::HostingDatabasePageData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using HostingDatabaseShow =
    Operation<"hostingDatabase.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/databases/{databaseUuid}",
              Ok<api::HostingDatabaseAccessData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using HostingDatabaseReveal =
    Operation<"hostingDatabase.reveal", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/databases/{databaseUuid}/reveal",
              Ok<api::HostingDatabaseCredentialData, 200>,
              Errors<Message<401>, Message<403>, Message<404>>>;

using HostingServiceShowAddition =
    Operation<"hostingService.showAddition", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/services/{typeSlug}/addition",
              Ok<api::HostingServiceAdditionPreviewData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>, Query<"name", "replicas">>;

using HostingServiceRetirementShow =
    Operation<"hostingServiceRetirement.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/services/{typeSlug}/retirement",
              Ok<api::HostingServiceRetirementReviewData, 200>,
              Errors<Message<401>, Message<403>, Message<404>>>;

using HostingRetentionShow =
    Operation<"hostingRetention.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/retention",
              Ok<api::HostingRetentionData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using EnvironmentDataOperations =
    OperationList<HostingDatabaseIndex, HostingDatabaseShow, HostingDatabaseReveal,
                  HostingServiceShowAddition, HostingServiceRetirementShow, HostingRetentionShow>;

}  // namespace harbrix::operations
