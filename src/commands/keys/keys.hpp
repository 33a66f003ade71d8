#pragma once
// `harbrix keys`: the signed-in account's personal SSH keys. The words pick the action: none
// lists, `add` attaches the key of --public-key-file, `remove UUID` removes one. The account
// password that authorises an add is read only once the write is to be sent.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Keys;
}  // namespace harbrix::cli

namespace harbrix {

Status run_keys(platform::Context& context, const GlobalOptions& globals, const cli::Keys& args);

}  // namespace harbrix
