#pragma once
// The operator's reads and writes of companies and users across the platform: the company and
// user lists, a company's activity, company and user closures, a user's platform roles and the
// purchase record of every company. None is company-scoped: a company in a path is the one
// being read, never the caller's scope.

#include "api/client/operation_names.hpp"
#include "model/hosting/purchase_period.hpp"
#include "model/operator/companies.hpp"
#include "model/operator/requests.hpp"
#include "model/shared/envelopes.hpp"
#include "model/tenant/account_closure.hpp"
#include "model/tenant/activity.hpp"
#include "model/tenant/company_closure.hpp"

namespace harbrix::operations {

using PlatformCompanyIndex =
    Operation<"platformCompany.index", Method::Get, "/platform/companies", Ok<api::PlatformCompanyPageData, 200>,
              Errors<Message<401>, Message<403>>, Query<"page", "perPage", "filter[search]", "state">>;

using PlatformCompanyActivityIndex =
    Operation<"platformCompanyActivity.index", Method::Get, "/platform/companies/{company}/activity",
              Ok<api::ActivityPageData, 200>, Errors<Message<401>, Message<403>>, Query<"page", "perPage">>;

using PlatformCompanyActivityShow =
    Operation<"platformCompanyActivity.show", Method::Get, "/platform/companies/{company}/activity/{activityUuid}",
              Ok<api::ActivityData, 200>, Errors<Message<401>, Message<403>>>;

using PlatformCompanyClosureShow =
    Operation<"platformCompanyClosure.show", Method::Get, "/platform/companies/{company}/closure",
              Ok<api::CompanyClosureReviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformCompanyClosureStore =
    Operation<"platformCompanyClosure.store", Method::Post, "/platform/companies/{company}/closure",
              Ok<api::CompanyClosureRecordedData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::StoreCompanyClosureRequest>>;

using PlatformCompanyClosureAccept =
    Operation<"platformCompanyClosure.accept", Method::Post, "/platform/companies/{company}/closure/accept",
              Ok<api::MessageData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformUserIndex =
    Operation<"platformUser.index", Method::Get, "/platform/users", Ok<api::PlatformUserPageData, 200>,
              Errors<Message<401>, Message<403>>,
              Query<"page", "perPage", "filter[search]", "filter[companySlug]">>;

using PlatformUserClosureShow =
    Operation<"platformUserClosure.show", Method::Get, "/platform/users/{userUuid}/closure",
              Ok<api::AccountClosureReviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformUserRoleUpdate =
    Operation<"platformUserRole.update", Method::Patch, "/platform/users/{userUuid}/roles",
              Ok<api::PlatformUserRolesData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdatePlatformUserRolesRequest>>;

using PlatformHostingPurchaseIndex =
    Operation<"platformHostingPurchase.index", Method::Get, "/platform/hosting/purchases",
              Ok<api::HostingPurchasePeriodPageData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"from", "to", "limit", "cursor", "company">>;

using PlatformCompanyOperations =
    OperationList<PlatformCompanyIndex, PlatformCompanyActivityIndex, PlatformCompanyActivityShow,
                  PlatformCompanyClosureShow, PlatformCompanyClosureStore, PlatformCompanyClosureAccept,
                  PlatformUserIndex, PlatformUserClosureShow, PlatformUserRoleUpdate,
                  PlatformHostingPurchaseIndex>;

}  // namespace harbrix::operations
