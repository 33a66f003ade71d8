#pragma once
// The company's alert rules, the eligible members and the limits: the listing's read, and the
// first step of every rule write.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/hosting/alerts.hpp"

namespace harbrix {

Result<api::HostingAlertRulesData> list_alert_rules(const ApiClient& client, std::string_view company);

}  // namespace harbrix
