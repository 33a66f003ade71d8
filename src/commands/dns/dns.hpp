#pragma once
// `harbrix dns`: every subcommand builds the client and settles the company first, so a
// credential or company problem is reported before any problem with a local file. The zone
// writes that carry a generation read the zone only once the gate says send, immediately
// before the write; the reviewed applies preview again within the same command.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::dns {
struct Zone;
struct Export;
struct Enable;
struct Dnssec;
struct Handover;
namespace templates {
struct List;
struct Show;
struct Preview;
struct Apply;
struct Save;
struct Delete;
struct FromZone;
}  // namespace templates
namespace record {
struct Set;
struct Remove;
}  // namespace record
namespace imports {
struct Preview;
struct Apply;
}  // namespace imports
}  // namespace harbrix::cli::dns

namespace harbrix {

Status run_dns_zone(platform::Context& context, const GlobalOptions& globals,
                    const cli::dns::Zone& args);
Status run_dns_export(platform::Context& context, const GlobalOptions& globals,
                      const cli::dns::Export& args);
Status run_dns_enable(platform::Context& context, const GlobalOptions& globals,
                      const cli::dns::Enable& args);
Status run_dns_dnssec(platform::Context& context, const GlobalOptions& globals,
                      const cli::dns::Dnssec& args);
Status run_dns_handover(platform::Context& context, const GlobalOptions& globals,
                        const cli::dns::Handover& args);
Status run_dns_record_set(platform::Context& context, const GlobalOptions& globals,
                          const cli::dns::record::Set& args);
Status run_dns_record_remove(platform::Context& context, const GlobalOptions& globals,
                             const cli::dns::record::Remove& args);
Status run_dns_import_preview(platform::Context& context, const GlobalOptions& globals,
                              const cli::dns::imports::Preview& args);
Status run_dns_import_apply(platform::Context& context, const GlobalOptions& globals,
                            const cli::dns::imports::Apply& args);
Status run_dns_template_list(platform::Context& context, const GlobalOptions& globals,
                             const cli::dns::templates::List& args);
Status run_dns_template_show(platform::Context& context, const GlobalOptions& globals,
                             const cli::dns::templates::Show& args);
Status run_dns_template_delete(platform::Context& context, const GlobalOptions& globals,
                               const cli::dns::templates::Delete& args);
Status run_dns_template_save(platform::Context& context, const GlobalOptions& globals,
                             const cli::dns::templates::Save& args);
Status run_dns_template_from_zone(platform::Context& context, const GlobalOptions& globals,
                                  const cli::dns::templates::FromZone& args);
Status run_dns_template_preview(platform::Context& context, const GlobalOptions& globals,
                                const cli::dns::templates::Preview& args);
Status run_dns_template_apply(platform::Context& context, const GlobalOptions& globals,
                              const cli::dns::templates::Apply& args);

}  // namespace harbrix
