#pragma once
// A company's disk alerts: the screen of what is breached, the history and the watched disks,
// and the rules that email members when a disk runs low. A rule is replaced whole on update.

#include "api/client/operation_names.hpp"
#include "model/hosting/alert_rule_request.hpp"
#include "model/hosting/alerts.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingAlertsShow = Operation<"hosting.alerts.show", Method::Get, "/c/{company}/hosting/alerts",
                                    Ok<api::HostingAlertsData, 200>, Errors<Message<401>, Message<403>>>;

using HostingAlertsRulesIndex =
    Operation<"hosting.alerts.rules.index", Method::Get, "/c/{company}/hosting/alerts/rules",
              Ok<api::HostingAlertRulesData, 200>, Errors<Message<401>, Message<403>>>;

using HostingAlertsRulesStore =
    Operation<"hosting.alerts.rules.store", Method::Post, "/c/{company}/hosting/alerts/rules",
              Ok<api::HostingAlertRuleData, 200, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::HostingAlertRuleRequest>>;

using HostingAlertsRulesUpdate =
    Operation<"hosting.alerts.rules.update", Method::Put, "/c/{company}/hosting/alerts/rules/{ruleUuid}",
              Ok<api::HostingAlertRuleData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::HostingAlertRuleRequest>>;

using HostingAlertsRulesDestroy =
    Operation<"hosting.alerts.rules.destroy", Method::Delete, "/c/{company}/hosting/alerts/rules/{ruleUuid}",
              Ok<api::MessageData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingAlertOperations = OperationList<HostingAlertsShow, HostingAlertsRulesIndex, HostingAlertsRulesStore,
                                             HostingAlertsRulesUpdate, HostingAlertsRulesDestroy>;

}  // namespace harbrix::operations
