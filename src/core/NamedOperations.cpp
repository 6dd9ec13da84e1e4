#include "core/NamedOperations.h"

#include <cstdio>
#include <cstdlib>

void NamedOperations::call(std::string_view name) const {
    const auto* op = find(name);
    if (!op) {
        std::fprintf(stderr, "no operation named '%.*s'\n", int(name.size()), name.data());
        std::abort();
    }
    (*op)();
}

void requireOperation(const ConfirmOwner& owner, std::string_view name) {
    if (name.empty() || owner.operations().has(name)) return;
    std::fprintf(stderr, "confirm dialog: the owner has no operation '%.*s'\n", int(name.size()),
                 name.data());
    std::abort();
}
