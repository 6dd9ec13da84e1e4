/*
 * Holds one table of factories; create runs the factory found and stamps the name on the new
 * object.
 */
#include "engine/ArtRegistry.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, ArtRegistry::Factory, std::less<>>& table() {
    // Built on first use, so static registrations in other files find it ready in whatever order
    // they run.
    static std::map<std::string, ArtRegistry::Factory, std::less<>> t;
    return t;
}
}  // namespace

void ArtRegistry::add(std::string name, Factory f) {
    table()[std::move(name)] = std::move(f);
}

std::unique_ptr<DisplayObject> ArtRegistry::create(std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return nullptr;
    auto o = it->second();
    o->name = std::string(name);
    return o;
}

bool ArtRegistry::has(std::string_view name) {
    return table().count(name) > 0;
}

}  // namespace eng
