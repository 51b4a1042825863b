#pragma once
// The remote tunables document: every tunable that has a remote key, at its built-in default.

#include <string>

namespace content {

// "remote-config.json" text. With a non-empty base address (the folder the content is served from,
// without a trailing "/"), the content addresses are included too; without one they are left to
// the game's own defaults, so the document does not depend on where it was built.
std::string RemoteConfigJson(const std::string& baseUrl);

}  // namespace content
