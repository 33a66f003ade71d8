#pragma once
// Measured resource usage: an environment's report through the company or the audited operator
// endpoint, the operator's clusters and a cluster's report, each report also as a CSV export
// whose bytes are saved as they come.

#include "api/client/answer_bytes.hpp"
#include "api/client/operation_names.hpp"
#include "model/hosting/resource_report.hpp"
#include "model/hosting/resource_report_clusters.hpp"

namespace harbrix::operations {

using client::AnswerBytes;
using CsvAccept = Accept<"text/csv; charset=UTF-8">;
// The report's query; the environment reports never send the paging members or the group.
using ResourceReportQuery = Query<"range", "end", "page", "perPage", "group">;

using HostingEnvironmentsResourceReportShow =
    Operation<"hosting.environments.resource-report.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/resource-report",
              Ok<api::HostingResourceReportData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              ResourceReportQuery>;

using HostingEnvironmentsResourceReportExport =
    Operation<"hosting.environments.resource-report.export", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/resource-report.csv", Ok<AnswerBytes, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, ResourceReportQuery, CsvAccept>;

using PlatformHostingResourceReportEnvironmentShow =
    Operation<"platform.hosting.resource-report.environment.show", Method::Get,
              "/platform/companies/{company}/hosting/environments/{environmentUuid}/resource-report",
              Ok<api::HostingResourceReportData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              ResourceReportQuery>;

using PlatformHostingResourceReportEnvironmentExport =
    Operation<"platform.hosting.resource-report.environment.export", Method::Get,
              "/platform/companies/{company}/hosting/environments/{environmentUuid}/resource-report.csv",
              Ok<AnswerBytes, 200>, Errors<Message<401>, Message<403>, Validation<422>>, ResourceReportQuery,
              CsvAccept>;

using PlatformHostingResourceReportClusters =
    Operation<"platform.hosting.resource-report.clusters", Method::Get, "/platform/hosting/resource-report/clusters",
              Ok<api::HostingResourceReportClustersData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformHostingResourceReportClusterShow =
    Operation<"platform.hosting.resource-report.cluster.show", Method::Get,
              "/platform/hosting/clusters/{clusterUuid}/resource-report", Ok<api::HostingResourceReportData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, ResourceReportQuery>;

using PlatformHostingResourceReportClusterExport =
    Operation<"platform.hosting.resource-report.cluster.export", Method::Get,
              "/platform/hosting/clusters/{clusterUuid}/resource-report.csv", Ok<AnswerBytes, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, ResourceReportQuery, CsvAccept>;

using ResourceReportOperations =
    OperationList<HostingEnvironmentsResourceReportShow, HostingEnvironmentsResourceReportExport,
                  PlatformHostingResourceReportEnvironmentShow, PlatformHostingResourceReportEnvironmentExport,
                  PlatformHostingResourceReportClusters, PlatformHostingResourceReportClusterShow,
                  PlatformHostingResourceReportClusterExport>;

}  // namespace harbrix::operations
