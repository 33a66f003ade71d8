/*
 * Declares the entry points that carry out writes on an application, together with the cache read.
 * Each one takes the platform context, the global options and its own argument struct, and hands
 * success or failure back as a Status. The argument structs are only forward declared here, which
 * is enough for const references, so including this header does not pull in their definitions. A
 * source file that reads an argument's fields must include the full definition first.
 */
#pragma once
// The writes on one application: creation, label, removal, runtime and its version line, the
// schedules, path routes, restores and URL repairs, staged site imports, and the HTTP cache
// with its read.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
// These names and their namespace must match the real definitions exactly. A misspelt one would
// declare a new incomplete type, and the error would show up only where the arguments are used.
struct Create;
struct Update;
struct Remove;
struct Runtime;
struct RuntimeVersion;
struct ScheduleRun;
struct ScheduleSuspend;
struct ScheduleResume;
struct RouteAdd;
struct RouteRemove;
struct Canonical;
struct RecoveryConfirm;
struct RecoveryRetry;
struct RecoveryCancel;
struct ImportUpload;
struct ImportDiscard;
struct UrlRepairConfirm;
namespace cache {
// The inner namespace lets short names such as Show and Set be reused without clashing with other
// commands' arguments.
struct Show;
struct Set;
struct Purge;
}  // namespace cache
}  // namespace harbrix::cli::application

namespace harbrix {

namespace app_args = cli::application;

// The parameter order is the same throughout this header, so the signatures differ only in the
// last type. The context is a mutable reference, while the options and arguments are read only.
Status run_application_create(platform::Context& context, const GlobalOptions& globals, const app_args::Create& args);
Status run_application_update(platform::Context& context, const GlobalOptions& globals, const app_args::Update& args);
Status run_application_remove(platform::Context& context, const GlobalOptions& globals, const app_args::Remove& args);
Status run_application_runtime(platform::Context& context, const GlobalOptions& globals,
                               const app_args::Runtime& args);
Status run_application_runtime_version(platform::Context& context, const GlobalOptions& globals,
                                       const app_args::RuntimeVersion& args);

// write_outcomes.hpp has two printers under one name for schedule answers, chosen by whether the
// outcome holds a message or a run record.
Status run_application_schedule_run(platform::Context& context, const GlobalOptions& globals,
                                    const app_args::ScheduleRun& args);
Status run_application_schedule_suspend(platform::Context& context, const GlobalOptions& globals,
                                        const app_args::ScheduleSuspend& args);
Status run_application_schedule_resume(platform::Context& context, const GlobalOptions& globals,
                                       const app_args::ScheduleResume& args);

// print_route_write_outcome in write_outcomes.hpp prints outcomes that hold a route page, under
// the "cache-write" tag.
Status run_application_route_add(platform::Context& context, const GlobalOptions& globals,
                                 const app_args::RouteAdd& args);
Status run_application_route_remove(platform::Context& context, const GlobalOptions& globals,
                                    const app_args::RouteRemove& args);
Status run_application_canonical(platform::Context& context, const GlobalOptions& globals,
                                 const app_args::Canonical& args);

Status run_application_recovery_confirm(platform::Context& context, const GlobalOptions& globals,
                                        const app_args::RecoveryConfirm& args);
Status run_application_recovery_retry(platform::Context& context, const GlobalOptions& globals,
                                      const app_args::RecoveryRetry& args);
Status run_application_recovery_cancel(platform::Context& context, const GlobalOptions& globals,
                                       const app_args::RecoveryCancel& args);
Status run_application_url_repair_confirm(platform::Context& context, const GlobalOptions& globals,
                                          const app_args::UrlRepairConfirm& args);

Status run_application_import_upload(platform::Context& context, const GlobalOptions& globals,
                                     const app_args::ImportUpload& args);
Status run_application_import_discard(platform::Context& context, const GlobalOptions& globals,
                                      const app_args::ImportDiscard& args);

Status run_application_cache_show(platform::Context& context, const GlobalOptions& globals,
                                  const app_args::cache::Show& args);
Status run_application_cache_set(platform::Context& context, const GlobalOptions& globals,
                                 const app_args::cache::Set& args);
Status run_application_cache_purge(platform::Context& context, const GlobalOptions& globals,
                                   const app_args::cache::Purge& args);

}  // namespace harbrix
