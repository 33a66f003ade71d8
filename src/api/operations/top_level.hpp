#pragma once
// The operations of the top-level commands that act on their own: the public contact and price
// list, the company's path redirects, deletion locks and an environment's services.

#include "api/client/operation_names.hpp"
#include "model/billing/public_prices.hpp"
#include "model/hosting/deletion_protection.hpp"
#include "model/hosting/services.hpp"
#include "model/shared/envelopes.hpp"
#include "model/shared/web_delivery.hpp"
#include "model/tenant/account_security.hpp"

namespace harbrix::operations {

using PublicContact =
    Operation<"public.contact", Method::Post, "/contact", Ok<api::MessageData, 202>,
              Errors<Validation<422>, On<429, api::MessageData>>, Body<api::SendContactMessageRequest>>;

using PublicPricing = Operation<"public.pricing", Method::Get, "/pricing", Ok<api::PublicPriceListData, 200>>;

using HostingWebDeliveryRulesIndex =
    Operation<"hosting.web-delivery-rules.index", Method::Get, "/c/{company}/hosting/web-delivery-rules",
              Ok<api::HostingWebDeliveryRulesPageData, 200>, Errors<Message<401>, Message<403>>>;

using HostingWebDeliveryRulesPreview =
    Operation<"hosting.web-delivery-rules.preview", Method::Post, "/c/{company}/hosting/web-delivery-rules/preview",
              Ok<api::HostingWebDeliveryRedirectPreviewData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::PreviewHostingWebDeliveryRulesRequest>>;

using HostingWebDeliveryRulesUpdate =
    Operation<"hosting.web-delivery-rules.update", Method::Put, "/c/{company}/hosting/web-delivery-rules",
              Ok<api::HostingWebDeliveryRulesPageData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::UpdateHostingWebDeliveryRulesRequest>>;

using DeletionLockErrors = Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                                  Validation<422>>;

using HostingEnvironmentDeletionProtectionStore =
    Operation<"hostingEnvironmentDeletionProtection.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/deletion-protection",
              Ok<api::HostingEnvironmentDeletionProtectionData, 200>, DeletionLockErrors,
              Body<api::HostingDeletionProtectionRequest>>;

using HostingServiceDeletionProtectionStoreForWorkload =
    Operation<"hostingServiceDeletionProtection.storeForWorkload", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/workloads/{workloadUuid}/deletion-protection",
              Ok<api::HostingServiceDeletionProtectionData, 200>, DeletionLockErrors,
              Body<api::HostingDeletionProtectionRequest>>;

using HostingServicesIndex =
    Operation<"hosting.services.index", Method::Get, "/c/{company}/hosting/environments/{environmentUuid}/services",
              Ok<api::HostingServiceInventoryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using TopLevelOperations =
    OperationList<PublicContact, PublicPricing, HostingWebDeliveryRulesIndex, HostingWebDeliveryRulesPreview,
                  HostingWebDeliveryRulesUpdate, HostingEnvironmentDeletionProtectionStore,
                  HostingServiceDeletionProtectionStoreForWorkload, HostingServicesIndex>;

}  // namespace harbrix::operations
