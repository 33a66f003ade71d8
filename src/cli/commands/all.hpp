#pragma once
// The 48 top-level commands, in their order under the root.

#include <variant>

#include "cli/commands/access.hpp"
#include "cli/commands/alerts.hpp"
#include "cli/commands/application.hpp"
#include "cli/commands/auth.hpp"
#include "cli/commands/backup_destination.hpp"
#include "cli/commands/backups.hpp"
#include "cli/commands/billing.hpp"
#include "cli/commands/cancellation.hpp"
#include "cli/commands/company.hpp"
#include "cli/commands/completions.hpp"
#include "cli/commands/compliance.hpp"
#include "cli/commands/contact.hpp"
#include "cli/commands/deletion_lock.hpp"
#include "cli/commands/dev.hpp"
#include "cli/commands/diagnostics.hpp"
#include "cli/commands/dns.hpp"
#include "cli/commands/domain.hpp"
#include "cli/commands/email.hpp"
#include "cli/commands/environment.hpp"
#include "cli/commands/environments.hpp"
#include "cli/commands/files.hpp"
#include "cli/commands/keys.hpp"
#include "cli/commands/login.hpp"
#include "cli/commands/logs.hpp"
#include "cli/commands/mailbox.hpp"
#include "cli/commands/path_redirects.hpp"
#include "cli/commands/platform.hpp"
#include "cli/commands/pool.hpp"
#include "cli/commands/pricing.hpp"
#include "cli/commands/provider_connections.hpp"
#include "cli/commands/purchases.hpp"
#include "cli/commands/realm.hpp"
#include "cli/commands/reference.hpp"
#include "cli/commands/registrar.hpp"
#include "cli/commands/registry_connections.hpp"
#include "cli/commands/repository.hpp"
#include "cli/commands/resource_report.hpp"
#include "cli/commands/secret_connection.hpp"
#include "cli/commands/services.hpp"
#include "cli/commands/site_user.hpp"
#include "cli/commands/status.hpp"
#include "cli/commands/storage.hpp"
#include "cli/commands/storage_class.hpp"
#include "cli/commands/system.hpp"
#include "cli/commands/upcoming.hpp"
#include "cli/commands/update.hpp"
#include "cli/commands/watch.hpp"
#include "cli/commands/whoami.hpp"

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
