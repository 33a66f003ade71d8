#pragma once
// How the domain and DNS records are read.

#include "json/read_record.hpp"

namespace harbrix::api {

// Members this client does not know still count towards the nesting limit of these answers
// and files.
inline constexpr json::ReadOptions kDomainsNesting{.unknown_members_spend_budget = true};

}  // namespace harbrix::api
