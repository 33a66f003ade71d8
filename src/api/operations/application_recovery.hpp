#pragma once
// The recovery of one application: the platform's review of a proposed recovery, and the state
// of one recovery by its UUID.

#include "api/client/operation_names.hpp"
#include "model/applications/recovery.hpp"
#include "model/applications/recovery_review.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The API describes the proposed action through these parameters, but the review the client asks
// for is always the plain one: no caller passes any of them.
using HostingApplicationRecoveryShow =
    Operation<"hostingApplicationRecovery.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/recovery",
              Ok<api::HostingApplicationRecoveryReviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>,
              Query<"action", "targetVersion", "sourceVersion", "phpVersion", "tablePrefix", "inputLocation",
                    "retentionOwner", "retentionExpiresAt", "inputObjectKey", "archiveSha256", "inputTreeSha256",
                    "databaseDumpBytes", "currentDataInnoDb", "importUuid">>;

using HostingApplicationRecoveryStatus =
    Operation<"hostingApplicationRecovery.status", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/recovery/"
              "{recoveryUuid}",
              Ok<api::HostingApplicationRecoveryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using ApplicationRecoveryOperations = OperationList<HostingApplicationRecoveryShow, HostingApplicationRecoveryStatus>;

}  // namespace harbrix::operations
