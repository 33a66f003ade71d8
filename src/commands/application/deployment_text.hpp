#pragma once
// The texts of `application deployment` and `build-log`.

#include <string>
#include <string_view>

#include "model/applications/builds.hpp"
#include "model/applications/deployment.hpp"
#include "output/text.hpp"

namespace harbrix {

// The counts, then what went wrong: the requested release that failed and the interrupted
// build, each with the platform's explanation.
Text render_application_deployment(const api::HostingDeploymentData& deployment, std::string_view company,
                                   std::string_view environment, std::string_view application);

// The output line the platform singled out, why there is no log or where the build failed,
// then the log itself as it came.
Text render_build_log(const api::HostingBuildLogData& log);

}  // namespace harbrix
