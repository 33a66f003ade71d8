#pragma once
// The operations on an environment's cancellation: its record with the review, the request,
// and the acts on a recorded cancellation. Every one answers with the cancellation.

#include "api/client/operation_names.hpp"
#include "model/hosting/cancellation.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The error bodies every cancellation operation may answer with.
using CancellationErrors =
    Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>, Validation<422>>;

using HostingCancellationShow =
    Operation<"hostingCancellation.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/cancellation",
              Ok<api::HostingCancellationData, 200>, CancellationErrors, Query<"effectiveAt">>;

using HostingCancellationStore =
    Operation<"hostingCancellation.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/cancellation",
              Ok<api::HostingCancellationData, 201>, CancellationErrors,
              Body<api::CreateHostingCancellationRequest>>;

using HostingCancellationWithdraw =
    Operation<"hostingCancellation.withdraw", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/cancellation/{cancellationUuid}/withdraw",
              Ok<api::HostingCancellationData, 200>, CancellationErrors>;

using HostingCancellationDeleteNow =
    Operation<"hostingCancellation.deleteNow", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/cancellation/{cancellationUuid}/delete-now",
              Ok<api::HostingCancellationData, 200>, CancellationErrors,
              Body<api::CancellationEscalationRequest>>;

using HostingCancellationPurge =
    Operation<"hostingCancellation.purge", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/cancellation/{cancellationUuid}/purge",
              Ok<api::HostingCancellationData, 200>, CancellationErrors,
              Body<api::CancellationEscalationRequest>>;

using HostingCancellationReconfirm =
    Operation<"hostingCancellation.reconfirm", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/cancellation/{cancellationUuid}/reconfirm",
              Ok<api::HostingCancellationData, 200>, CancellationErrors,
              Body<api::CancellationReconfirmRequest>>;

using CancellationOperations =
    OperationList<HostingCancellationShow, HostingCancellationStore, HostingCancellationWithdraw,
                  HostingCancellationDeleteNow, HostingCancellationPurge, HostingCancellationReconfirm>;

}  // namespace harbrix::operations
