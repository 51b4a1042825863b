/*
 * Maps names to builder functions and runs the matching one inside a BuildScope; an unknown name
 * is logged and gives null.
 */
#include "engine/core/Prefabs.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Prefabs::Builder>& Table() {
    // Built on first use, so Register also works during static initialisation.
    static std::map<std::string, Prefabs::Builder> table;
    return table;
}
}  // namespace

void Prefabs::Register(const std::string& name, Builder builder) { Table()[name] = std::move(builder); }

bool Prefabs::Has(const std::string& name) { return Table().count(name) > 0; }

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
    auto it = Table().find(name);
    if (it == Table().end()) {
        Log::Error("Prefabs: no template named '" + name + "'");
        return nullptr;
    }
    // Must stay open until the builder returns: Awake and OnEnable of the components it adds wait
    // for the scope to close.
    BuildScope scope;
    return it->second(parent);
}

void Prefabs::Clear() { Table().clear(); }

}  // namespace engine
