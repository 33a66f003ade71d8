#pragma once
// The operations of a company's hosting environments.

#include "api/client/operation_names.hpp"
#include "model/hosting/components.hpp"
#include "model/hosting/configuration.hpp"
#include "model/hosting/configuration_writes.hpp"
#include "model/hosting/environment.hpp"
#include "model/hosting/environment_list.hpp"
#include "model/hosting/environment_requests.hpp"
#include "model/hosting/portable_site.hpp"
#include "model/hosting/portable_site_requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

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

// The configuration document, its revisions and its declared secrets.

using HostingConfigurationShow =
    Operation<"hostingConfiguration.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/configuration",
              Ok<api::HostingConfigurationPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<503, api::MessageData>>>;

using HostingConfigurationRestore =
    Operation<"hostingConfiguration.restore", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/configuration/restore",
              Ok<api::HostingConfigurationPageData, 200, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::RestoreHostingConfigurationRequest>>;

using HostingConfigurationPreview =
    Operation<"hostingConfiguration.preview", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/configuration/preview",
              Ok<api::HostingConfigurationPreviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     On<503, api::MessageData>, Validation<422>>,
              Body<api::PreviewHostingConfigurationRequest>>;

using HostingConfigurationSave =
    Operation<"hostingConfiguration.save", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/configuration",
              Ok<api::HostingConfigurationPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     On<503, api::MessageData>, Validation<422>>,
              Body<api::SaveHostingConfigurationRequest>>;

using HostingConfigurationWriteSecret =
    Operation<"hostingConfiguration.writeSecret", Method::Put,
              "/c/{company}/hosting/environments/{environmentUuid}/configuration/secrets/{name}",
              Ok<api::HostingConfigurationPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     On<503, api::MessageData>, Validation<422>>,
              Body<api::WriteHostingConfigurationSecretRequest>, CarriesCredentials>;

using HostingConfigurationRevealSecret =
    Operation<"hostingConfiguration.revealSecret", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/configuration/secrets/{name}/reveal",
              Ok<api::HostingConfigurationSecretValueData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

// Portable site patterns.

using HostingPortableSitePreview =
    Operation<"hosting.portable-site.preview", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/portable-site/preview",
              Ok<api::PortableSitePreviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::PreviewPortableSiteRequest>>;

using HostingPortableSitePrepare =
    Operation<"hosting.portable-site.prepare", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/portable-site/prepare",
              Ok<api::PortableSitePreparationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::PortableSiteReviewRequest>>;

using HostingPortableSiteConfirm =
    Operation<"hosting.portable-site.confirm", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/portable-site/confirm",
              Ok<api::PortableSiteResultData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::PortableSiteReviewRequest>>;

using HostingPortableSiteExport =
    Operation<"hosting.portable-site.export", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/portable-site/export",
              Ok<api::PortableSiteExportData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              OptionalBody<api::ExportPortableSiteRequest>>;

using HostingOperations =
    OperationList<HostingEnvironmentIndex, HostingEnvironmentShow, HostingEnvironmentUpdate,
                  HostingEnvironmentRetry, HostingEnvironmentsProfile, HostingTuningRestore,
                  HostingConfigurationShow, HostingConfigurationRestore, HostingConfigurationPreview,
                  HostingConfigurationSave, HostingConfigurationWriteSecret, HostingConfigurationRevealSecret,
                  HostingPortableSitePreview, HostingPortableSitePrepare, HostingPortableSiteConfirm,
                  HostingPortableSiteExport>;

}  // namespace harbrix::operations
