// The operation table test's areas for applications and their environments.

#include "unit/api/operation_areas.hpp"

#include "api/operations/application_deployment.hpp"
#include "api/operations/application_details.hpp"
#include "api/operations/application_recovery.hpp"
#include "api/operations/application_removal.hpp"
#include "api/operations/application_routes.hpp"
#include "api/operations/application_site_access.hpp"
#include "api/operations/application_sources.hpp"
#include "api/operations/application_updates.hpp"
#include "api/operations/application_writes.hpp"
#include "api/operations/applications.hpp"
#include "api/operations/environment_create.hpp"
#include "api/operations/environment_data.hpp"
#include "api/operations/environment_databases.hpp"
#include "api/operations/environment_domains.hpp"
#include "api/operations/environment_extras.hpp"
#include "api/operations/environment_runtime.hpp"
#include "api/operations/environment_settings.hpp"
#include "api/operations/environment_site_insights.hpp"

namespace harbrix::operation_table {

// Ties every application and environment header included above to the operation list it declares,
// as rows that every_area() merges with the other groups. Naming declared<List> here makes the
// compiler expand the list in this unit, which is why the include and the row have to be added
// together. The expanded function later walks the list and copies out each operation's id, method,
// path and two credential flags.
std::vector<Area> application_areas() {
    // List names do not follow mechanically from file names: application_details.hpp goes with
    // ApplicationDetailOperations, yet environment_settings.hpp with
    // EnvironmentSettingsOperations. The compiler accepts any list beside any string, so check the
    // pair by hand. A list used in two rows makes the table test report its ids as declared twice,
    // and one whose length differs from the list in the named header fails the count there.
    return {
        {"application_deployment.hpp", declared<operations::ApplicationDeploymentOperations>},
        {"application_details.hpp", declared<operations::ApplicationDetailOperations>},
        {"application_recovery.hpp", declared<operations::ApplicationRecoveryOperations>},
        {"application_removal.hpp", declared<operations::ApplicationRemovalOperations>},
        {"application_routes.hpp", declared<operations::ApplicationRouteOperations>},
        {"application_site_access.hpp", declared<operations::ApplicationSiteAccessOperations>},
        {"application_sources.hpp", declared<operations::ApplicationSourceOperations>},
        {"application_updates.hpp", declared<operations::ApplicationUpdateOperations>},
        {"application_writes.hpp", declared<operations::ApplicationWriteOperations>},
        {"applications.hpp", declared<operations::ApplicationOperations>},
        {"environment_create.hpp", declared<operations::EnvironmentCreateOperations>},
        {"environment_data.hpp", declared<operations::EnvironmentDataOperations>},
        {"environment_databases.hpp", declared<operations::EnvironmentDatabaseOperations>},
        {"environment_domains.hpp", declared<operations::EnvironmentDomainOperations>},
        {"environment_extras.hpp", declared<operations::EnvironmentExtraOperations>},
        {"environment_runtime.hpp", declared<operations::EnvironmentRuntimeOperations>},
        {"environment_settings.hpp", declared<operations::EnvironmentSettingsOperations>},
        {"environment_site_insights.hpp", declared<operations::EnvironmentSiteInsightsOperations>},
    };
}

}  // namespace harbrix::operation_table
