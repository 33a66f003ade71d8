#pragma once
// The operations on an environment's site insights and on one site's report, its uptime and
// Lighthouse histories, its recent outages, its report shares, its page rechecks, its search
// connections, and the verification, audit and fixes asked of it.

#include "api/client/operation_names.hpp"
#include "model/hosting/site_insights.hpp"
#include "model/hosting/site_page_recheck.hpp"
#include "model/hosting/site_report_histories.hpp"
#include "model/hosting/site_reports.hpp"
#include "model/hosting/site_search.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingSiteInsightsReport =
    Operation<"hostingSiteInsights.report", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/report",
              Ok<api::HostingSiteReportData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>, Query<"template">>;

using HostingSiteInsightsUptimeHistory =
    Operation<"hostingSiteInsights.uptimeHistory", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/uptime-history",
              Ok<api::HostingSiteUptimeHistoryData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"responseDays">>;

using HostingSiteInsightsLighthouseHistory =
    Operation<"hostingSiteInsights.lighthouseHistory", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/lighthouse",
              Ok<api::HostingSiteLighthouseHistoryData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"days">>;

using HostingSiteInsightsIncidents =
    Operation<"hostingSiteInsights.incidents", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/incidents",
              Ok<api::HostingSiteIncidentsData, 200>, Errors<Message<401>, Message<403>>>;

using HostingSiteInsightsListShares =
    Operation<"hostingSiteInsights.listShares", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/report-shares",
              Ok<api::HostingSiteReportSharesData, 200>, Errors<Message<401>, Message<403>>>;

using HostingSiteInsightsCreateShare =
    Operation<"hostingSiteInsights.createShare", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/report-shares",
              Ok<api::HostingSiteReportLinkData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::CreateHostingSiteReportShareRequest>>;

// An answer without body, so the request carries no `accept` of its own.
using HostingSiteInsightsRevokeShare =
    Operation<"hostingSiteInsights.revokeShare", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/report-shares/"
              "{shareUuid}",
              Ok<NoContent, 204>, Errors<Message<401>, Message<403>>>;

using HostingSiteInsightsShow =
    Operation<"hostingSiteInsights.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights",
              Ok<api::HostingSiteInsightsData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSiteInsightsRequestPageRecheck =
    Operation<"hostingSiteInsights.requestPageRecheck", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/page-rechecks",
              Ok<api::HostingSitePageRecheckData, 202>,
              Errors<Message<401>, Message<403>, Validation<422>, On<429, api::MessageData>>,
              Body<api::RequestHostingSitePageRecheckRequest>>;

using HostingSiteInsightsPageRecheck =
    Operation<"hostingSiteInsights.pageRecheck", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/page-rechecks/"
              "{recheckUuid}",
              Ok<api::HostingSitePageRecheckData, 200>, Errors<Message<401>, Message<403>>>;

using HostingSiteInsightsShowSearch =
    Operation<"hostingSiteInsights.showSearch", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/search",
              Ok<api::HostingSiteSearchData, 200>, Errors<Message<401>, Message<403>>>;

using HostingSiteInsightsConnectSearch =
    Operation<"hostingSiteInsights.connectSearch", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/search/{provider}",
              Ok<api::HostingSiteSearchConnectionData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ConnectHostingSiteSearchRequest>, CarriesCredentials>;

// An answer without body, so the request carries no `accept` of its own.
using HostingSiteInsightsDisconnectSearch =
    Operation<"hostingSiteInsights.disconnectSearch", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/search/{provider}",
              Ok<NoContent, 204>, Errors<Message<401>, Message<403>>>;

using SiteWriteErrors = Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>;

using HostingSiteInsightsVerify =
    Operation<"hostingSiteInsights.verify", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/verify",
              Ok<api::HostingSiteInsightsData, 200>, SiteWriteErrors>;

using HostingSiteInsightsAudit =
    Operation<"hostingSiteInsights.audit", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/audit",
              Ok<api::HostingSiteInsightsData, 200>, SiteWriteErrors>;

using HostingSiteInsightsFix =
    Operation<"hostingSiteInsights.fix", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/site-insights/{siteUuid}/fixes/{fix}",
              Ok<api::HostingSiteInsightsData, 200>, SiteWriteErrors>;

using EnvironmentSiteInsightsOperations =
    OperationList<HostingSiteInsightsShow, HostingSiteInsightsReport, HostingSiteInsightsUptimeHistory, HostingSiteInsightsLighthouseHistory,
                  HostingSiteInsightsIncidents, HostingSiteInsightsListShares, HostingSiteInsightsCreateShare,
                  HostingSiteInsightsRevokeShare, HostingSiteInsightsRequestPageRecheck, HostingSiteInsightsPageRecheck,
                  HostingSiteInsightsShowSearch, HostingSiteInsightsConnectSearch, HostingSiteInsightsDisconnectSearch,
                  HostingSiteInsightsVerify, HostingSiteInsightsAudit, HostingSiteInsightsFix>;

}  // namespace harbrix::operations
