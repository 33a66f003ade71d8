#pragma once
// The operator's reads of the platform itself and the writes on its alert recipients: a
// hostname's ownership claim, the alert recipients and the test alert, the GitHub App and the
// Yahoo feedback settings, the two published schema documents, operation statistics and
// timelines, consumer declarations and PostgreSQL extension usage. None is company-scoped.

#include <string>

#include "api/client/operation_names.hpp"
#include "model/connections/repository_connection.hpp"
#include "model/email/operator_monitoring.hpp"
#include "model/hosting/alert_recipient_requests.hpp"
#include "model/hosting/alerts.hpp"
#include "model/hosting/consumer_declarations.hpp"
#include "model/hosting/postgres_extensions.hpp"
#include "model/operator/domain_claims.hpp"
#include "model/operator/operation_timelines.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using PlatformDomainOwnershipLookup =
    Operation<"platformDomainOwnership.lookup", Method::Get, "/platform/domains", Ok<api::PlatformDomainClaimData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>, Query<"filter[hostname]">>;

using PlatformAlertIndex = Operation<"platformAlert.index", Method::Get, "/platform/alerts/recipients",
                                     Ok<api::PlatformAlertRecipientsData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformAlertStore =
    Operation<"platformAlert.store", Method::Post, "/platform/alerts/recipients",
              Ok<api::PlatformAlertRecipientData, 201>, Errors<Message<401>, Message<403>, Validation<422>>, Body<api::EmailRequest>>;

using PlatformAlertSetEnabled =
    Operation<"platformAlert.setEnabled", Method::Patch, "/platform/alerts/recipients/{recipientUuid}",
              Ok<api::PlatformAlertRecipientData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::SetPlatformAlertRecipientEnabledRequest>>;

// The removal answers without a body, so it asks for none: no accept header is sent.
using PlatformAlertDestroy =
    Operation<"platformAlert.destroy", Method::Delete, "/platform/alerts/recipients/{recipientUuid}",
              Ok<NoContent, 204>, Errors<Message<401>, Message<403>>>;

using PlatformAlertTest = Operation<"platformAlert.test", Method::Post, "/platform/alerts/test",
                                    Ok<api::PlatformAlertDispatchData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformGithubAppStatus = Operation<"platform.githubAppStatus", Method::Get, "/platform/github-app/status",
                                          Ok<api::GitHubAppStatusData, 200>, Errors<Message<401>, Message<403>>>;

using YahooFeedbackShow = Operation<"yahooFeedback.show", Method::Get, "/platform/email-monitoring/yahoo-feedback",
                                    Ok<api::YahooFeedbackSettingsData, 200>, Errors<Message<401>, Message<403>>>;

// Each schema comes as one JSON string whose content is the document.
using HostingSchema = Operation<"hosting.schema", Method::Get, "/hosting/schemas/{version}", Ok<std::string, 200>,
                                Errors<On<404, api::MessageData>>, Accept<"application/schema+json">>;

using HostingPortableSiteSchema =
    Operation<"hosting.portable-site.schema", Method::Get, "/hosting/portable-site/schemas/{version}",
              Ok<std::string, 200>, Errors<On<404, api::MessageData>>, Accept<"application/schema+json">>;

using PlatformOperationsIndex =
    Operation<"platform.operations.index", Method::Get, "/platform/operations",
              Ok<api::HostingOperationStatisticsData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"kind">>;

using PlatformOperationsShow =
    Operation<"platform.operations.show", Method::Get, "/platform/operations/{operation}",
              Ok<api::HostingOperationTimelineData, 200>,
              Errors<Message<401>, On<403, api::MessageData>, On<404, api::MessageData>>>;

using PlatformHostingConsumerDeclarations =
    Operation<"platform.hosting.consumerDeclarations", Method::Get, "/platform/hosting/consumer-declarations",
              Ok<api::HostingConsumerDeclarationListingData, 200>, Errors<Message<401>, On<403, api::MessageData>>>;

using PlatformHostingPostgresExtensions =
    Operation<"platform.hosting.postgresExtensions", Method::Get, "/platform/hosting/postgres-extensions",
              Ok<api::HostingPostgresExtensionUsageReportData, 200>, Errors<Message<401>, On<403, api::MessageData>>>;

using PlatformReadOperations =
    OperationList<PlatformDomainOwnershipLookup, PlatformAlertIndex, PlatformAlertStore, PlatformAlertSetEnabled,
                  PlatformAlertDestroy, PlatformAlertTest, PlatformGithubAppStatus, YahooFeedbackShow, HostingSchema,
                  HostingPortableSiteSchema, PlatformOperationsIndex, PlatformOperationsShow,
                  PlatformHostingConsumerDeclarations, PlatformHostingPostgresExtensions>;

}  // namespace harbrix::operations
