#pragma once
// The 48 top-level commands, in their order under the root.

#include <variant>

#include "cli/tree/access.hpp"
#include "cli/tree/alerts.hpp"
#include "cli/tree/application.hpp"
#include "cli/tree/auth.hpp"
#include "cli/tree/backup_destination.hpp"
#include "cli/tree/backups.hpp"
#include "cli/tree/billing.hpp"
#include "cli/tree/cancellation.hpp"
#include "cli/tree/company.hpp"
#include "cli/tree/completions.hpp"
#include "cli/tree/compliance.hpp"
#include "cli/tree/contact.hpp"
#include "cli/tree/deletion_lock.hpp"
#include "cli/tree/dev.hpp"
#include "cli/tree/diagnostics.hpp"
#include "cli/tree/dns.hpp"
#include "cli/tree/domain.hpp"
#include "cli/tree/email.hpp"
#include "cli/tree/environment.hpp"
#include "cli/tree/environments.hpp"
#include "cli/tree/files.hpp"
#include "cli/tree/keys.hpp"
#include "cli/tree/login.hpp"
#include "cli/tree/logs.hpp"
#include "cli/tree/mailbox.hpp"
#include "cli/tree/path_redirects.hpp"
#include "cli/tree/platform.hpp"
#include "cli/tree/pool.hpp"
#include "cli/tree/pricing.hpp"
#include "cli/tree/provider_connections.hpp"
#include "cli/tree/purchases.hpp"
#include "cli/tree/realm.hpp"
#include "cli/tree/reference.hpp"
#include "cli/tree/registrar.hpp"
#include "cli/tree/registry_connections.hpp"
#include "cli/tree/repository.hpp"
#include "cli/tree/resource_report.hpp"
#include "cli/tree/secret_connection.hpp"
#include "cli/tree/services.hpp"
#include "cli/tree/site_user.hpp"
#include "cli/tree/status.hpp"
#include "cli/tree/storage.hpp"
#include "cli/tree/storage_class.hpp"
#include "cli/tree/system.hpp"
#include "cli/tree/upcoming.hpp"
#include "cli/tree/update.hpp"
#include "cli/tree/watch.hpp"
#include "cli/tree/whoami.hpp"

namespace harbrix::cli {

// The chosen top-level command with its typed arguments; the alternative's index is the
// command's number in the top-level table.
using CliCommand =
    std::variant<ResourceReport, ProviderConnections, Contact, Login, Whoami, Status, Purchases,
                 Billing, Environments, Company, Access, Registrar, Email, Domain, Platform, System,
                 Diagnostics, Cancellation, DeletionLock, Services, SiteUser, Mailbox, Auth, Logs,
                 Realm, Reference, Update, Watch, Completions, Keys, Alerts, Compliance, Pricing,
                 Upcoming, RegistryConnections, Files, Dev, Repository, SecretConnection,
                 BackupDestination, Backups, Storage, StorageClass, Pool, Application, Environment,
                 PathRedirects, Dns>;

}  // namespace harbrix::cli
