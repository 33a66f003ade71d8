// Every declared operation against its row of the operation table, and every declaration in the
// operation headers listed once in its area's list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "api/operations/access.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/operations/application_details.hpp"
#include "api/operations/application_removal.hpp"
#include "api/operations/application_recovery.hpp"
#include "api/operations/application_routes.hpp"
#include "api/operations/application_site_access.hpp"
#include "api/operations/application_sources.hpp"
#include "api/operations/application_updates.hpp"
#include "api/operations/application_writes.hpp"
#include "api/operations/auth.hpp"
#include "api/operations/applications.hpp"
#include "api/operations/backups.hpp"
#include "api/operations/billing.hpp"
#include "api/operations/billing_client.hpp"
#include "api/operations/billing_collection.hpp"
#include "api/operations/billing_cost_basis.hpp"
#include "api/operations/billing_exports.hpp"
#include "api/operations/billing_invoice.hpp"
#include "api/operations/billing_rates.hpp"
#include "api/operations/billing_refunds.hpp"
#include "api/operations/cancellation.hpp"
#include "api/operations/company.hpp"
#include "api/operations/compliance.hpp"
#include "api/operations/connections.hpp"
#include "api/operations/dns.hpp"
#include "api/operations/dns_writes.hpp"
#include "api/operations/domains.hpp"
#include "api/operations/email.hpp"
#include "api/operations/email_administration.hpp"
#include "api/operations/email_sending_addresses.hpp"
#include "api/operations/email_sync.hpp"
#include "api/operations/environment_create.hpp"
#include "api/operations/environment_data.hpp"
#include "api/operations/environment_databases.hpp"
#include "api/operations/environment_domains.hpp"
#include "api/operations/environment_extras.hpp"
#include "api/operations/environment_runtime.hpp"
#include "api/operations/environment_settings.hpp"
#include "api/operations/environment_site_insights.hpp"
#include "api/operations/file_imports.hpp"
#include "api/operations/hosting.hpp"
#include "api/operations/hosting_alerts.hpp"
#include "api/operations/log_history.hpp"
#include "api/operations/mailbox_setup.hpp"
#include "api/operations/personal_keys.hpp"
#include "api/operations/platform_administration.hpp"
#include "api/operations/platform_companies.hpp"
#include "api/operations/platform_domain_claims.hpp"
#include "api/operations/platform_email_monitoring.hpp"
#include "api/operations/platform_moves.hpp"
#include "api/operations/platform_reads.hpp"
#include "api/operations/platform_repair.hpp"
#include "api/operations/platform_seeds.hpp"
#include "api/operations/pool.hpp"
#include "api/operations/provider_connections.hpp"
#include "api/operations/purchases.hpp"
#include "api/operations/sent_emails.hpp"
#include "api/operations/registrar.hpp"
#include "api/operations/registry_connections.hpp"
#include "api/operations/repository_connections.hpp"
#include "api/operations/resource_reports.hpp"
#include "api/operations/secret_connections.hpp"
#include "api/operations/ssh_sources.hpp"
#include "api/operations/storage.hpp"
#include "api/operations/storage_class.hpp"
#include "api/operations/system.hpp"
#include "api/operations/tenant.hpp"
#include "api/operations/top_level.hpp"
#include "reference/operation_map.hpp"

namespace harbrix {
namespace {

struct Declared {
    std::string_view id;
    client::Method method;
    std::string_view path;
    bool carries_credentials;
    bool secret_body;  // its request record says it holds a secret
};

template <class List>
std::vector<Declared> declared() {
    std::vector<Declared> operations;
    List::each([&]<class Op>() {
        operations.push_back({Op::id, Op::method, Op::path, Op::carries_credentials,
                              json::QuietRecord<typename Op::BodyType>});
    });
    return operations;
}

// Each header under api/operations/ and the list it ends with.
struct Area {
    std::string_view header;
    std::vector<Declared> (*operations)();
};

const Area areas[] = {
    {"access.hpp", declared<operations::AccessOperations>},
    {"application_deployment.hpp", declared<operations::ApplicationDeploymentOperations>},
    {"application_details.hpp", declared<operations::ApplicationDetailOperations>},
    {"application_removal.hpp", declared<operations::ApplicationRemovalOperations>},
    {"application_recovery.hpp", declared<operations::ApplicationRecoveryOperations>},
    {"application_routes.hpp", declared<operations::ApplicationRouteOperations>},
    {"application_site_access.hpp", declared<operations::ApplicationSiteAccessOperations>},
    {"application_sources.hpp", declared<operations::ApplicationSourceOperations>},
    {"application_updates.hpp", declared<operations::ApplicationUpdateOperations>},
    {"application_writes.hpp", declared<operations::ApplicationWriteOperations>},
    {"auth.hpp", declared<operations::AuthOperations>},
    {"applications.hpp", declared<operations::ApplicationOperations>},
    {"backups.hpp", declared<operations::BackupOperations>},
    {"billing.hpp", declared<operations::BillingOperations>},
    {"billing_client.hpp", declared<operations::BillingClientOperations>},
    {"billing_collection.hpp", declared<operations::BillingCollectionOperations>},
    {"billing_cost_basis.hpp", declared<operations::BillingCostBasisOperations>},
    {"billing_exports.hpp", declared<operations::BillingExportOperations>},
    {"billing_invoice.hpp", declared<operations::BillingInvoiceOperations>},
    {"billing_rates.hpp", declared<operations::BillingRateOperations>},
    {"billing_refunds.hpp", declared<operations::BillingRefundOperations>},
    {"cancellation.hpp", declared<operations::CancellationOperations>},
    {"company.hpp", declared<operations::CompanyOperations>},
    {"compliance.hpp", declared<operations::ComplianceOperations>},
    {"connections.hpp", declared<operations::ConnectionOperations>},
    {"dns.hpp", declared<operations::DnsOperations>},
    {"dns_writes.hpp", declared<operations::DnsWriteOperations>},
    {"domains.hpp", declared<operations::DomainOperations>},
    {"email.hpp", declared<operations::EmailOperations>},
    {"email_administration.hpp", declared<operations::EmailAdministrationOperations>},
    {"email_sending_addresses.hpp", declared<operations::EmailSendingAddressOperations>},
    {"email_sync.hpp", declared<operations::EmailSyncOperations>},
    {"environment_create.hpp", declared<operations::EnvironmentCreateOperations>},
    {"environment_data.hpp", declared<operations::EnvironmentDataOperations>},
    {"environment_databases.hpp", declared<operations::EnvironmentDatabaseOperations>},
    {"environment_domains.hpp", declared<operations::EnvironmentDomainOperations>},
    {"environment_extras.hpp", declared<operations::EnvironmentExtraOperations>},
    {"environment_runtime.hpp", declared<operations::EnvironmentRuntimeOperations>},
    {"environment_settings.hpp", declared<operations::EnvironmentSettingsOperations>},
    {"environment_site_insights.hpp", declared<operations::EnvironmentSiteInsightsOperations>},
    {"file_imports.hpp", declared<operations::FileImportOperations>},
    {"hosting.hpp", declared<operations::HostingOperations>},
    {"hosting_alerts.hpp", declared<operations::HostingAlertOperations>},
    {"log_history.hpp", declared<operations::LogHistoryOperations>},
    {"mailbox_setup.hpp", declared<operations::MailboxSetupOperations>},
    {"personal_keys.hpp", declared<operations::PersonalKeyOperations>},
    {"platform_administration.hpp", declared<operations::PlatformAdministrationOperations>},
    {"platform_companies.hpp", declared<operations::PlatformCompanyOperations>},
    {"platform_domain_claims.hpp", declared<operations::PlatformDomainClaimOperations>},
    {"platform_email_monitoring.hpp", declared<operations::PlatformEmailMonitoringOperations>},
    {"platform_moves.hpp", declared<operations::PlatformMoveOperations>},
    {"platform_reads.hpp", declared<operations::PlatformReadOperations>},
    {"platform_repair.hpp", declared<operations::PlatformRepairOperations>},
    {"platform_seeds.hpp", declared<operations::PlatformSeedOperations>},
    {"pool.hpp", declared<operations::PoolOperations>},
    {"provider_connections.hpp", declared<operations::ProviderConnectionOperations>},
    {"purchases.hpp", declared<operations::PurchaseOperations>},
    {"sent_emails.hpp", declared<operations::SentEmailOperations>},
    {"registrar.hpp", declared<operations::RegistrarOperations>},
    {"registry_connections.hpp", declared<operations::RegistryConnectionOperations>},
    {"repository_connections.hpp", declared<operations::RepositoryConnectionOperations>},
    {"resource_reports.hpp", declared<operations::ResourceReportOperations>},
    {"secret_connections.hpp", declared<operations::SecretConnectionOperations>},
    {"ssh_sources.hpp", declared<operations::SshSourceOperations>},
    {"storage.hpp", declared<operations::StorageOperations>},
    {"storage_class.hpp", declared<operations::StorageClassOperations>},
    {"system.hpp", declared<operations::SystemOperations>},
    {"tenant.hpp", declared<operations::TenantOperations>},
    {"top_level.hpp", declared<operations::TopLevelOperations>},
};

const std::filesystem::path kOperationsFolder =
    std::filesystem::path(HARBRIX_SOURCE_DIR) / "api" / "operations";

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OperationTable, EveryDeclaredOperationMatchesItsRow) {
    auto table = command_map::read_operation_map();
    ASSERT_TRUE(table) << table.failure().message;
    std::map<std::string, const command_map::OperationMapRow*, std::less<>> rows;
    for (const auto& row : *table) rows.emplace(row.id, &row);

    std::set<std::string_view> seen;
    for (const Area& area : areas) {
        for (const Declared& operation : area.operations()) {
            SCOPED_TRACE(std::string(area.header) + ": " + std::string(operation.id));
            EXPECT_TRUE(seen.insert(operation.id).second) << "declared twice";
            auto row = rows.find(operation.id);
            ASSERT_NE(row, rows.end()) << "no row in resources/operations.tsv";
            EXPECT_EQ(client::method_name(operation.method), row->second->method);
            EXPECT_EQ(operation.path, row->second->path);
        }
    }
}

// A body that holds a secret is sent only where a bearer token may go, and an operation is sent
// that way only for a body that says it holds one: the record's mark and the operation's
// declaration never tell two stories.
TEST(OperationTable, AnOperationCarriesCredentialsExactlyWhenItsBodyHoldsASecret) {
    for (const Area& area : areas) {
        for (const Declared& operation : area.operations()) {
            EXPECT_EQ(operation.carries_credentials, operation.secret_body) << operation.id;
        }
    }
}

TEST(OperationTable, EveryDeclarationIsInItsAreasList) {
    const std::regex declaration(R"(using\s+(\w+)\s*=\s*(?:client::)?Operation\s*<)");
    const std::regex list(R"(using\s+\w+\s*=\s*(?:client::)?OperationList\s*<([^>]*)>)");
    const std::regex name(R"(\w+)");

    std::set<std::string> headers;
    for (const auto& entry : std::filesystem::directory_iterator(kOperationsFolder)) {
        if (entry.path().extension() == ".hpp") headers.insert(entry.path().filename().string());
    }
    std::set<std::string> known;
    for (const Area& area : areas) known.emplace(area.header);
    EXPECT_EQ(headers, known) << "every operation header has its row in `areas` above";

    for (const Area& area : areas) {
        SCOPED_TRACE(std::string(area.header));
        const std::string text = read_text(kOperationsFolder / area.header);
        std::set<std::string> declarations;
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
            declarations.insert((*it)[1]);
        }
        std::vector<std::string> listed;
        std::size_t lists = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), list), end; it != end; ++it) {
            ++lists;
            const std::string names = (*it)[1];
            for (std::sregex_iterator n(names.begin(), names.end(), name); n != std::sregex_iterator(); ++n) {
                listed.push_back(n->str());
            }
        }
        EXPECT_EQ(lists, 1u) << "one OperationList per area";
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), declarations);
        EXPECT_EQ(listed.size(), declarations.size()) << "an operation listed twice";
        EXPECT_EQ(area.operations().size(), listed.size());
    }
}

}  // namespace
}  // namespace harbrix
