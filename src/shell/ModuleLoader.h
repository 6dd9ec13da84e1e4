#pragma once
#include <functional>
#include <string>

#include "engine/CompletionQueue.h"
#include "shell/IngameRoot.h"

// Loads the in-game module and creates its root. The result arrives through the
// completion queue, like any other load. A build that links the module in statically
// resolves the same entry point from the executable itself.
class ModuleLoader {
  public:
    struct Result {
        IngameRoot* root = nullptr;  // owned by the caller
        std::string error;           // the loader's reason when root is null
    };

    explicit ModuleLoader(eng::CompletionQueue& queue) : queue_(queue) {}
    ~ModuleLoader();

    // path without the extension ("Resource/View_Ingame").
    void load(const std::string& path, GameShell& launcher, std::function<void(Result)> done);
    const std::string& file() const { return file_; }

  private:
    eng::CompletionQueue& queue_;
    void* handle_ = nullptr;
    std::string file_;
};
