#pragma once
// The operations of a company's capacity pool and its NVMe blocks. The operator's provision
// and agreement address the company under /platform.

#include "api/client/operation_names.hpp"
#include "model/hosting/pool.hpp"
#include "model/hosting/pool_activation.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingPoolShow = Operation<"hosting.pool.show", Method::Get, "/c/{company}/hosting/pool",
                                  Ok<api::HostingCompanyPoolData, 200>, Errors<Message<401>, Message<403>>>;

using HostingPoolQuote =
    Operation<"hosting.pool.quote", Method::Get, "/c/{company}/hosting/pool/quote",
              Ok<api::HostingPoolPriceData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"unitQuantity">>;

using HostingPoolPurchase =
    Operation<"hosting.pool.purchase", Method::Post, "/c/{company}/hosting/pool/purchase",
              Ok<api::HostingCompanyPoolActivationData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::PoolUnitQuantityRequest>>;

using PlatformHostingPoolAllowance =
    Operation<"platform.hosting.pool.allowance", Method::Put,
              "/platform/companies/{company}/hosting/pool/allowance", Ok<api::HostingCompanyPoolData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::PoolUnitQuantityRequest>>;

using HostingPlatformCompanyPool =
    Operation<"hosting.platformCompanyPool", Method::Get, "/platform/companies/{company}/hosting/pool",
              Ok<api::HostingCompanyPoolData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using PlatformHostingPoolAgreementQuote =
    Operation<"platform.hosting.pool.agreement-quote", Method::Get,
              "/platform/companies/{company}/hosting/pool/quote", Ok<api::HostingPoolPriceData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Query<"unitQuantity">>;

using PlatformHostingPoolAgreement =
    Operation<"platform.hosting.pool.agreement", Method::Put,
              "/platform/companies/{company}/hosting/pool/agreement", Ok<api::HostingCompanyPoolData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::PoolUnitQuantityRequest>>;

using HostingNvmeBlocksShow =
    Operation<"hosting.nvme-blocks.show", Method::Get, "/c/{company}/hosting/nvme-blocks",
              Ok<api::HostingNvmeBlocksData, 200>, Errors<Message<401>, Message<403>>>;

using HostingNvmeBlocksQuote =
    Operation<"hosting.nvme-blocks.quote", Method::Get, "/c/{company}/hosting/nvme-blocks/quote",
              Ok<api::HostingNvmeBlockQuoteData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"blocks">>;

// Raises the holding to the total in the body; blocks are only ever added.
using HostingNvmeBlocksStore =
    Operation<"hosting.nvme-blocks.store", Method::Post, "/c/{company}/hosting/nvme-blocks",
              Ok<api::HostingNvmeBlockQuoteData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::NvmeBlocksPurchaseRequest>>;

using PoolOperations =
    OperationList<HostingPoolShow, HostingPoolQuote, HostingPoolPurchase, PlatformHostingPoolAllowance,
                  HostingPlatformCompanyPool, PlatformHostingPoolAgreementQuote, PlatformHostingPoolAgreement,
                  HostingNvmeBlocksShow, HostingNvmeBlocksQuote, HostingNvmeBlocksStore>;

}  // namespace harbrix::operations
