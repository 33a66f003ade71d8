// The operation table test's areas for the account, its company, its connections and the program itself.

#include "unit/api/operation_areas.hpp"

#include "api/operations/access.hpp"
#include "api/operations/auth.hpp"
#include "api/operations/company.hpp"
#include "api/operations/connections.hpp"
#include "api/operations/file_imports.hpp"
#include "api/operations/personal_keys.hpp"
#include "api/operations/provider_connections.hpp"
#include "api/operations/registry_connections.hpp"
#include "api/operations/repository_connections.hpp"
#include "api/operations/secret_connections.hpp"
#include "api/operations/ssh_sources.hpp"
#include "api/operations/system.hpp"
#include "api/operations/tenant.hpp"
#include "api/operations/top_level.hpp"

namespace harbrix::operation_table {

// Pairs the name of each operation header included above with the instance of declared<> for that
// header's operation list. The rows hold function pointers, so building the vector reads no
// operation; that happens when a test calls area.operations(). every_area() joins this group with
// the others, and the callers need only the Area type, not these headers.
std::vector<Area> account_areas() {
    // Each string is the bare file name with its extension, because the table test appends it to
    // the operations folder to open the source and compares it with the names found there. A path
    // or a missing ".hpp" would fail both uses.
    return {
        {"access.hpp", declared<operations::AccessOperations>},
        {"auth.hpp", declared<operations::AuthOperations>},
        {"company.hpp", declared<operations::CompanyOperations>},
        {"connections.hpp", declared<operations::ConnectionOperations>},
        {"file_imports.hpp", declared<operations::FileImportOperations>},
        {"personal_keys.hpp", declared<operations::PersonalKeyOperations>},
        {"provider_connections.hpp", declared<operations::ProviderConnectionOperations>},
        {"registry_connections.hpp", declared<operations::RegistryConnectionOperations>},
        {"repository_connections.hpp", declared<operations::RepositoryConnectionOperations>},
        {"secret_connections.hpp", declared<operations::SecretConnectionOperations>},
        {"ssh_sources.hpp", declared<operations::SshSourceOperations>},
        {"system.hpp", declared<operations::SystemOperations>},
        {"tenant.hpp", declared<operations::TenantOperations>},
        {"top_level.hpp", declared<operations::TopLevelOperations>},
    };
}

}  // namespace harbrix::operation_table
