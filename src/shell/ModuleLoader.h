#pragma once
#include <functional>
#include <string>

#include "engine/CompletionQueue.h"
#include "engine/LifetimeToken.h"
#include "shell/IngameRoot.h"

// Loads the in-game module and creates its root. The result arrives through the
// completion queue, like any other load. A build that links the module in statically
// resolves the same entry point from the executable itself; one that loads no code at all
// (the page) hands the entry point in.
class ModuleLoader {
  public:
    struct Result {
        IngameRoot* root = nullptr;  // owned by the caller
        std::string error;           // the loader's reason when root is null
    };

    ModuleLoader(eng::CompletionQueue& queue, CreateIngameFn linkedIn)
        : queue_(queue), linkedIn_(linkedIn) {}
    ~ModuleLoader();

    // path without the extension ("Resource/View_Ingame").
    void load(const std::string& path, GameShell& launcher, std::function<void(Result)> done);
    const std::string& file() const { return file_; }

  private:
    void post(CreateIngameFn create, GameShell& launcher, Result r,
              std::function<void(Result)> done);

    eng::CompletionQueue& queue_;
    CreateIngameFn linkedIn_;
    void* handle_ = nullptr;
    std::string file_;
    eng::LifetimeToken alive_;  // a result still queued when the loader goes creates nothing
};
