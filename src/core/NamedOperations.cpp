#include "core/NamedOperations.h"

#include <algorithm>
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

ConfirmOwner::~ConfirmOwner() {
    std::vector<OwnedDialog*> dialogs;
    dialogs.swap(dialogs_);
    for (OwnedDialog* d : dialogs) d->ownerGone(*this);
}

void ConfirmOwner::dialogOpened(OwnedDialog& dialog) {
    if (std::find(dialogs_.begin(), dialogs_.end(), &dialog) == dialogs_.end())
        dialogs_.push_back(&dialog);
}

void ConfirmOwner::dialogLeft(const OwnedDialog& dialog) {
    std::erase(dialogs_, &dialog);
}

void requireOperation(const ConfirmOwner& owner, std::string_view name) {
    if (name.empty() || owner.operations().has(name)) return;
    std::fprintf(stderr, "confirm dialog: the owner has no operation '%.*s'\n", int(name.size()),
                 name.data());
    std::abort();
}
