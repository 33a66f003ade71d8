#pragma once
// The operations on an environment's backups and the copies kept of its data: the backup status
// and the fresh backups asked for, the company's own backup bucket, the retained export
// sources, the database exports with their download links, the repeating database backups and
// the purchase of extra retention days.

#include "api/client/operation_names.hpp"
#include "model/databases/exports.hpp"
#include "model/hosting/backups.hpp"
#include "model/hosting/retention.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingBackupShow =
    Operation<"hostingBackup.show", Method::Get, "/c/{company}/hosting/environments/{environmentUuid}/backups",
              Ok<api::HostingBackupStatusData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingBackupRequestsIndex =
    Operation<"hosting.backup-requests.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/backup-requests",
              Ok<api::HostingBackupRequestPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingBackupRequestsShow =
    Operation<"hosting.backup-requests.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/backup-requests/{backupRequestUuid}",
              Ok<api::HostingBackupRequestData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingBackupRequestsStore =
    Operation<"hosting.backup-requests.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/backup-requests",
              Ok<api::HostingBackupRequestData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingBackupDestinationShow =
    Operation<"hosting.backup-destination.show", Method::Get, "/c/{company}/hosting/backup-destination",
              Ok<api::HostingBackupDestinationData, 200>, Errors<Message<401>, Message<403>>>;

using HostingBackupDestinationStore =
    Operation<"hosting.backup-destination.store", Method::Put, "/c/{company}/hosting/backup-destination",
              Ok<api::HostingBackupDestinationData, 200>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::StoreHostingBackupDestinationRequest>, CarriesCredentials>;

// An answer without body, so the request carries no `accept` of its own.
using HostingBackupDestinationDestroy =
    Operation<"hosting.backup-destination.destroy", Method::Delete, "/c/{company}/hosting/backup-destination",
              Ok<NoContent, 204>, Errors<Message<401>, Message<403>, On<409, api::MessageData>>>;

using HostingExportSourcesIndex =
    Operation<"hostingExportSources.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/export-sources",
              Ok<api::HostingExportSourcePageData, 200>, Errors<Message<401>, Message<403>>>;

using HostingExportSourcesRefresh =
    Operation<"hostingExportSources.refresh", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/export-sources/refresh",
              Ok<api::HostingExportSourcePageData, 200>, Errors<Message<401>, Message<403>>>;

using HostingExportStore =
    Operation<"hostingExport.store", Method::Post, "/c/{company}/hosting/environments/{environmentUuid}/exports",
              Ok<api::HostingDatabaseExportData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::HostingExportRequest>>;

using HostingDatabaseExportIndex =
    Operation<"hostingDatabaseExport.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/database-exports",
              Ok<api::HostingDatabaseExportPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingDatabaseExportDownload =
    Operation<"hostingDatabaseExport.download", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/database-exports/{exportUuid}/download",
              Ok<api::HostingDatabaseExportDownloadData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingDatabaseExportDestroy =
    Operation<"hostingDatabaseExport.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/database-exports/{exportUuid}",
              Ok<api::HostingDatabaseExportData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingDatabaseExportStore =
    Operation<"hostingDatabaseExport.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/databases/{databaseUuid}/exports",
              Ok<api::HostingDatabaseExportData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using HostingDatabaseExportStoreFromConnection =
    Operation<"hostingDatabaseExport.storeFromConnection", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/database-exports",
              Ok<api::HostingDatabaseExportData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreHostingDatabaseExportFromConnectionRequest>>;

using HostingDatabaseBackupScheduleIndex =
    Operation<"hostingDatabaseBackupSchedule.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/database-backup-schedules",
              Ok<api::HostingDatabaseBackupSchedulePageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingDatabaseBackupScheduleStore =
    Operation<"hostingDatabaseBackupSchedule.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/database-backup-schedules",
              Ok<api::HostingDatabaseBackupScheduleData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::StoreHostingDatabaseBackupScheduleRequest>>;

using HostingDatabaseBackupScheduleDestroy =
    Operation<"hostingDatabaseBackupSchedule.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/database-backup-schedules/{scheduleUuid}",
              Ok<api::HostingDatabaseBackupScheduleData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingRetentionStore =
    Operation<"hostingRetention.store", Method::Post, "/c/{company}/hosting/environments/{environmentUuid}/retention",
              Ok<api::HostingRetentionData, 201>,
              Errors<Message<401>, Message<403>, On<409, api::MessageData>, Validation<422>>,
              Body<api::CreateHostingRetentionRequestRequest>>;

using BackupOperations =
    OperationList<HostingBackupShow, HostingBackupRequestsIndex, HostingBackupRequestsShow,
                  HostingBackupRequestsStore, HostingBackupDestinationShow, HostingBackupDestinationStore,
                  HostingBackupDestinationDestroy, HostingExportSourcesIndex, HostingExportSourcesRefresh,
                  HostingExportStore, HostingDatabaseExportIndex, HostingDatabaseExportDownload,
                  HostingDatabaseExportDestroy, HostingDatabaseExportStore,
                  HostingDatabaseExportStoreFromConnection, HostingDatabaseBackupScheduleIndex,
                  HostingDatabaseBackupScheduleStore, HostingDatabaseBackupScheduleDestroy,
                  HostingRetentionStore>;

}  // namespace harbrix::operations
