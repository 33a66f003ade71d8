#pragma once
// The dry-run text and the written file the dns tests use are shared by every command test now;
// this name stays for the unit tests that include it.

#include "commands/command_fixtures.hpp"
