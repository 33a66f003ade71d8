#pragma once
// The operations of a company's hosting environments.

#include "api/client/frame_operation.hpp"
#include "model/hosting/components.hpp"
#include "model/hosting/environment.hpp"
#include "model/hosting/environment_list.hpp"
#include "model/hosting/environment_requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using client::Body;
using client::Errors;
using client::Message;
using client::Method;
using client::Ok;
using client::On;
using client::Operation;
using client::OperationList;
using client::Query;
using client::Validation;

using HostingEnvironmentIndex =
    Operation<"hostingEnvironment.index", Method::Get, "/c/{company}/hosting/environments",
              Ok<api::HostingEnvironmentPageData, 200>, Errors<Message<401>, Message<403>>,
              Query<"page", "perPage", "filter[name]", "sort">>;

using HostingEnvironmentShow =
    Operation<"hostingEnvironment.show", Method::Get, "/c/{company}/hosting/environments/{environmentUuid}",
              Ok<api::HostingEnvironmentData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingEnvironmentUpdate =
    Operation<"hostingEnvironment.update", Method::Patch,
              "/c/{company}/hosting/environments/{environmentUuid}",
              Ok<api::HostingEnvironmentData, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::UpdateHostingEnvironmentRequest>>;

using HostingEnvironmentRetry =
    Operation<"hostingEnvironment.retry", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/retry",
              Ok<api::HostingEnvironmentData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingEnvironmentsProfile =
    Operation<"hosting.environments.profile", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/profile",
              Ok<api::HostingProfileCoverageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingTuningRestore =
    Operation<"hostingTuning.restore", Method::Post,
              "/c/{company}/hosting/environments/{environment}/tuning/restore",
              Ok<api::HostingEnvironmentData, 200, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::RestoreHostingTuningRequest>>;

using HostingOperations =
    OperationList<HostingEnvironmentIndex, HostingEnvironmentShow, HostingEnvironmentUpdate,
                  HostingEnvironmentRetry, HostingEnvironmentsProfile, HostingTuningRestore>;

}  // namespace harbrix::operations
