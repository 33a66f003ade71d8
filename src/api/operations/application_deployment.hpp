#pragma once
// How one application is deployed (its source, builds and releases, what was asked for and
// what runs) and the acts on it: builds, their logs, retries and cancellations, the source
// binding, image preparation, redeploys and deploys.

#include "api/client/operation_names.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/deployment.hpp"
#include "model/applications/releases.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingDeploymentShow =
    Operation<"hostingDeployment.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/deployment",
              Ok<api::HostingDeploymentData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingDeploymentStore =
    Operation<"hostingDeployment.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/builds",
              Ok<api::HostingBuildData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>,
              Body<api::RequestHostingBuildRequest>>;

using HostingDeploymentBuildLog =
    Operation<"hostingDeployment.buildLog", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/builds/"
              "{buildUuid}/log",
              Ok<api::HostingBuildLogData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingDeploymentRetry =
    Operation<"hostingDeployment.retry", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/builds/"
              "{buildUuid}/retry",
              Ok<api::HostingBuildData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using HostingDeploymentCancel =
    Operation<"hostingDeployment.cancel", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/builds/"
              "{buildUuid}/cancel",
              Ok<api::HostingBuildData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::HostingRefusalData>>>;

using HostingDeploymentBindSource =
    Operation<"hostingDeployment.bindSource", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/source",
              Ok<api::HostingDeploymentData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>,
              Body<api::BindHostingApplicationSourceRequest>>;

using HostingDeploymentUnbindSource =
    Operation<"hostingDeployment.unbindSource", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/source",
              Ok<api::HostingDeploymentData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using HostingDeploymentRedeploy =
    Operation<"hostingDeployment.redeploy", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/releases/"
              "{releaseUuid}/redeploy",
              Ok<api::HostingBuildData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using HostingDeploymentPrepareImage =
    Operation<"hostingDeployment.prepareImage", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/releases/prepare",
              Ok<api::HostingReleasePrepareData, 202>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using HostingDeploymentDeploy =
    Operation<"hostingDeployment.deploy", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/releases/"
              "{releaseUuid}/deploy",
              Ok<api::HostingReleaseData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using ApplicationDeploymentOperations =
    OperationList<HostingDeploymentShow, HostingDeploymentStore, HostingDeploymentBuildLog, HostingDeploymentRetry,
                  HostingDeploymentCancel, HostingDeploymentBindSource, HostingDeploymentUnbindSource,
                  HostingDeploymentRedeploy, HostingDeploymentPrepareImage, HostingDeploymentDeploy>;

}  // namespace harbrix::operations
