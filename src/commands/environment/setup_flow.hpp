#pragma once
// The steps of `environment setup` against the platform: find, adopt or create the environment,
// review and save the document on it, package the source once, deliver every application the
// platform expects this command to build, and follow the environment until the saved
// generation is ready. Everything it leaves on the platform is written into the context's
// progress as it comes to exist; nothing is undone when a later step fails.

#include "commands/environment/setup.hpp"

namespace harbrix {

class PlatformEnvironmentSetup final : public EnvironmentSetup {
public:
    SetupResult perform(SetupContext& setup) override;
};

}  // namespace harbrix
