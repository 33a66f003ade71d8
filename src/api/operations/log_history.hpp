#pragma once
// Operational logs: a window of retained history for an environment, a domain's DNS zone or an
// email domain (one answer record for all three), and an environment's live container output.

#include "api/client/operation_names.hpp"
#include "model/hosting/environment_status.hpp"
#include "model/operator/log_history.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingLogHistoryShow =
    Operation<"hosting.log-history.show", Method::Get, "/c/{company}/hosting/environments/{environmentUuid}/log-history",
              Ok<api::ClientLogHistoryData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"start", "end", "limit", "application">>;

// The live read takes no query: the command narrows the answer itself.
using HostingLogShow =
    Operation<"hostingLog.show", Method::Get, "/c/{company}/hosting/environments/{environmentUuid}/logs",
              Ok<api::HostingEnvironmentLogsData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using DomainsDnsLogHistoryShow =
    Operation<"domains.dns.log-history.show", Method::Get, "/c/{company}/domains/{domainUuid}/dns/log-history",
              Ok<api::ClientLogHistoryData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"start", "end", "limit">>;

using EmailLogHistoryShow =
    Operation<"email.log-history.show", Method::Get, "/c/{company}/email/domains/{emailDomainUuid}/log-history",
              Ok<api::ClientLogHistoryData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"start", "end", "limit">>;

using LogHistoryOperations =
    OperationList<HostingLogHistoryShow, HostingLogShow, DomainsDnsLogHistoryShow, EmailLogHistoryShow>;

}  // namespace harbrix::operations
