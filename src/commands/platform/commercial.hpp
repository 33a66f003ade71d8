#pragma once
// The operator's commercial subcommands: a named company's resource pool and its activation,
// its purchased NVMe holding and the setting of it, a discount code's preview, and one month's
// storage accounting across companies. Reads print the "commercial" envelope, writes the
// "commercial-write" one; as text, each prints its record as pretty JSON.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct CompanyPool;
struct CompanyPoolActivate;
struct CompanyNvmeBlocks;
struct CompanyNvmeBlocksSet;
struct DiscountPreview;
struct StorageAccounting;
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_company_pool(platform::Context& context, const GlobalOptions& globals,
                                 const cli::platform_command::CompanyPool& args);
Status run_platform_company_pool_activate(platform::Context& context, const GlobalOptions& globals,
                                          const cli::platform_command::CompanyPoolActivate& args);
Status run_platform_company_nvme_blocks(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::CompanyNvmeBlocks& args);
Status run_platform_company_nvme_blocks_set(platform::Context& context, const GlobalOptions& globals,
                                            const cli::platform_command::CompanyNvmeBlocksSet& args);
Status run_discount_preview(platform::Context& context, const GlobalOptions& globals,
                            const cli::platform_command::DiscountPreview& args);
Status run_storage_accounting(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::StorageAccounting& args);

}  // namespace harbrix
