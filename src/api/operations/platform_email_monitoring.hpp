#pragma once
// The platform's own mail monitoring as operators see it: blocklist incidents, the collection of
// DMARC aggregate reports and the replay of one report, the native mail signals and the Google
// Postmaster standing.

#include "api/client/operation_names.hpp"
#include "model/email/blocklist_requests.hpp"
#include "model/email/monitoring.hpp"
#include "model/email/operator_monitoring.hpp"
#include "model/email/requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using EmailBlocklistIndex =
    Operation<"emailBlocklist.index", Method::Get, "/platform/email-monitoring/blocklists",
              Ok<api::EmailBlocklistStatusListData, 200>, Errors<Message<401>, Message<403>>>;

using EmailBlocklistUpdate =
    Operation<"emailBlocklist.update", Method::Patch, "/platform/email-monitoring/blocklists/incidents/{incidentUuid}",
              Ok<api::BlocklistStatusData, 200>, Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::UpdateEmailBlocklistIncidentRequest>>;

using EmailDmarcReportingShow =
    Operation<"emailDmarcReporting.show", Method::Get, "/platform/email-monitoring/dmarc/reporting-settings",
              Ok<api::EmailDmarcReportingSettingsData, 200>, Errors<Message<401>, Message<403>>>;

// A refusal answers with the settings as they stand.
using EmailDmarcReportingUpdate =
    Operation<"emailDmarcReporting.update", Method::Patch, "/platform/email-monitoring/dmarc/reporting-settings",
              Ok<api::EmailDmarcReportingSettingsData, 200>,
              Errors<Message<401>, Message<403>, On<422, api::EmailDmarcReportingSettingsData>>,
              Body<api::UpdateEmailReportingMailboxRequest>>;

// The report is named in the path alone: sent without a body.
using EmailDmarcReportingReplay =
    Operation<"emailDmarcReporting.replay", Method::Post,
              "/platform/email-monitoring/dmarc/reports/{reportUuid}/replay", Ok<api::DmarcIngestionOutcomeData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>>;

using EmailNativeSignalShow =
    Operation<"emailNativeSignal.show", Method::Get, "/platform/email-monitoring/native-signals",
              Ok<api::NativeMailSignalData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"start", "end", "limit">>;

using GooglePostmasterShow =
    Operation<"googlePostmaster.show", Method::Get, "/platform/email-monitoring/google-postmaster",
              Ok<api::GooglePostmasterStatusData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformEmailMonitoringOperations =
    OperationList<EmailBlocklistIndex, EmailBlocklistUpdate, EmailDmarcReportingShow, EmailDmarcReportingUpdate,
                  EmailDmarcReportingReplay, EmailNativeSignalShow, GooglePostmasterShow>;

}  // namespace harbrix::operations
