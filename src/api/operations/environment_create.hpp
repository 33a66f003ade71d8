#pragma once
// The operations that create an environment: the package catalog and the create itself, on the
// company's own route and on the platform route for a client company.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/hosting/environment.hpp"
#include "model/hosting/environment_requests.hpp"
#include "model/hosting/packages.hpp"

namespace harbrix::operations {

using HostingEnvironmentPackagesIndex =
    Operation<"hosting.environment-packages.index", Method::Get, "/c/{company}/hosting/environment-packages",
              Ok<std::vector<api::HostingEnvironmentPackageData>, 200>, Errors<Message<401>, Message<403>>>;

using HostingPlatformEnvironmentPackage =
    Operation<"hosting.platformEnvironmentPackage", Method::Get,
              "/platform/companies/{company}/hosting/environment-packages",
              Ok<std::vector<api::HostingEnvironmentPackageData>, 200>,
              Errors<Message<401>, Message<403>, Message<404>>>;

using HostingEnvironmentStore =
    Operation<"hostingEnvironment.store", Method::Post, "/c/{company}/hosting/environments",
              Ok<api::HostingEnvironmentData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::CreateHostingEnvironmentRequest>>;

using PlatformCompanyEnvironmentStore =
    Operation<"platformCompanyEnvironment.store", Method::Post, "/platform/companies/{company}/hosting/environments",
              Ok<api::HostingEnvironmentData, 201>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::StorePlatformHostingEnvironmentRequest>>;

using EnvironmentCreateOperations =
    OperationList<HostingEnvironmentPackagesIndex, HostingPlatformEnvironmentPackage, HostingEnvironmentStore,
                  PlatformCompanyEnvironmentStore>;

}  // namespace harbrix::operations
