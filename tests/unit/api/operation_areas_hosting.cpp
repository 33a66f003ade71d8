// The operation table test's areas for hosting, storage, the pool and the platform operator.

#include "unit/api/operation_areas.hpp"

#include "api/operations/backups.hpp"
#include "api/operations/compliance.hpp"
#include "api/operations/hosting.hpp"
#include "api/operations/hosting_alerts.hpp"
#include "api/operations/log_history.hpp"
#include "api/operations/platform_administration.hpp"
#include "api/operations/platform_companies.hpp"
#include "api/operations/platform_domain_claims.hpp"
#include "api/operations/platform_email_monitoring.hpp"
#include "api/operations/platform_moves.hpp"
#include "api/operations/platform_reads.hpp"
#include "api/operations/platform_repair.hpp"
#include "api/operations/platform_seeds.hpp"
#include "api/operations/pool.hpp"
#include "api/operations/resource_reports.hpp"
#include "api/operations/storage.hpp"
#include "api/operations/storage_class.hpp"

namespace harbrix::operation_table {

// Gives the table test its view of the hosting, storage, pool and platform headers: one row per
// header, with its name and a pointer to the declared<> instance for its list. The test uses the
// pointer for the operations as compiled and the name to read the same header as text, then holds
// one against the other. A row therefore has to name the header its list really comes from.
std::vector<Area> hosting_areas() {
    // The names of all groups together must equal the .hpp files in the operations folder. A new
    // header without a row fails that comparison, and so does a row left behind after its header
    // is renamed or removed. A header belongs in one group only, since a second row would repeat
    // its operation ids.
    return {
        {"backups.hpp", declared<operations::BackupOperations>},
        {"compliance.hpp", declared<operations::ComplianceOperations>},
        {"hosting.hpp", declared<operations::HostingOperations>},
        {"hosting_alerts.hpp", declared<operations::HostingAlertOperations>},
        {"log_history.hpp", declared<operations::LogHistoryOperations>},
        {"platform_administration.hpp", declared<operations::PlatformAdministrationOperations>},
        {"platform_companies.hpp", declared<operations::PlatformCompanyOperations>},
        {"platform_domain_claims.hpp", declared<operations::PlatformDomainClaimOperations>},
        {"platform_email_monitoring.hpp", declared<operations::PlatformEmailMonitoringOperations>},
        {"platform_moves.hpp", declared<operations::PlatformMoveOperations>},
        {"platform_reads.hpp", declared<operations::PlatformReadOperations>},
        {"platform_repair.hpp", declared<operations::PlatformRepairOperations>},
        {"platform_seeds.hpp", declared<operations::PlatformSeedOperations>},
        {"pool.hpp", declared<operations::PoolOperations>},
        {"resource_reports.hpp", declared<operations::ResourceReportOperations>},
        {"storage.hpp", declared<operations::StorageOperations>},
        {"storage_class.hpp", declared<operations::StorageClassOperations>},
    };
}

}  // namespace harbrix::operation_table
