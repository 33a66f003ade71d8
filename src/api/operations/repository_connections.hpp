#pragma once
// The writes and reads on one GitHub repository connection: the hand-off that makes one, its
// revocation, the repositories it reaches, selections and their resync, and source detection
// on a selection. The connection index and the branch list live in connections.hpp.

#include <vector>

#include "api/client/form_option.hpp"
#include "api/client/operation_names.hpp"
#include "model/applications/source_snapshot.hpp"
#include "model/connections/repository_connection.hpp"
#include "model/connections/repository_connection_requests.hpp"
#include "model/shared/envelopes.hpp"
#include "model/shared/source_review.hpp"

namespace harbrix::operations {

using HostingRepositoryConnectionStart =
    Operation<"hostingRepositoryConnection.start", Method::Post, "/c/{company}/hosting/repository-connections/start",
              Ok<api::GitHubConnectionStartData, 200, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::StartHostingRepositoryConnectionRequest>>;

using HostingRepositoryConnectionComplete =
    Operation<"hostingRepositoryConnection.complete", Method::Post,
              "/c/{company}/hosting/repository-connections/complete",
              Ok<api::HostingRepositoryConnectionData, 200, 201>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::CompleteHostingRepositoryConnectionRequest>, CarriesCredentials>;

using HostingRepositoryConnectionRevoke =
    Operation<"hostingRepositoryConnection.revoke", Method::Delete,
              "/c/{company}/hosting/repository-connections/{connectionUuid}", Ok<api::MessageData, 200>,
              Errors<Message<401>, Message<403>>>;

using HostingRepositoryConnectionRepositories =
    Operation<"hostingRepositoryConnection.repositories", Method::Get,
              "/c/{company}/hosting/repository-connections/{connectionUuid}/repositories",
              Ok<std::vector<api::GitHubRepositoryData>, 200>, Errors<Message<401>, Message<403>>>;

using HostingRepositoryConnectionSelect =
    Operation<"hostingRepositoryConnection.select", Method::Post,
              "/c/{company}/hosting/repository-connections/{connectionUuid}/repositories",
              Ok<api::HostingRepositorySelectionData, 200, 201>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::SelectHostingRepositoryConnectionRequest>>;

// Sent without a body.
using HostingRepositoryConnectionResync =
    Operation<"hostingRepositoryConnection.resync", Method::Post,
              "/c/{company}/hosting/repository-connections/{connectionUuid}/repositories/{selectionUuid}/resync",
              Ok<api::HostingSourceSnapshotData, 200>,
              Errors<Message<401>, Message<403>, On<422, api::HostingRefusalData>>>;

using HostingRepositoryConnectionDetect =
    Operation<"hostingRepositoryConnection.detect", Method::Get,
              "/c/{company}/hosting/repository-connections/{connectionUuid}/repositories/{selectionUuid}/detection",
              Ok<api::HostingRepositoryDetectionData, 200>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>, Query<"root", "branch">>;

// Sent as a raw upload, whose failures name its URL; any 2xx answer is the detection.
using HostingSourceDetectionDetect =
    Operation<"hostingSourceDetection.detect", Method::Post, "/c/{company}/hosting/source/detection",
              Ok<api::HostingRepositoryDetectionData, 200, 201>, Errors<>, MultipartForm>;

using RepositoryConnectionOperations =
    OperationList<HostingRepositoryConnectionStart, HostingRepositoryConnectionComplete,
                  HostingRepositoryConnectionRevoke, HostingRepositoryConnectionRepositories,
                  HostingRepositoryConnectionSelect, HostingRepositoryConnectionResync,
                  HostingRepositoryConnectionDetect, HostingSourceDetectionDetect>;

}  // namespace harbrix::operations
