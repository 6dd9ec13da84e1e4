#include "shell/ModuleLoader.h"

#include <dlfcn.h>

ModuleLoader::~ModuleLoader() {
    // The module stays mapped: objects it created may outlive this loader.
}

void ModuleLoader::load(const std::string& path, GameShell& launcher,
                        std::function<void(Result)> done) {
    Result r;
    if (linkedIn_) {
        // A build that loads no code (the page) was handed the entry point.
        file_ = "(linked in)";
        post(linkedIn_, launcher, std::move(r), std::move(done));
        return;
    }
    // A program that has the module linked in (a static build, the tests) finds the
    // entry point in itself; otherwise the module file is loaded.
    if (dlsym(RTLD_DEFAULT, kIngameEntryPoint)) {
        file_ = "(linked in)";
        handle_ = dlopen(nullptr, RTLD_NOW);
    } else {
        file_ = path + ".so";
        handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_GLOBAL);
    }
    if (!handle_) {
        const char* e = dlerror();
        r.error = e ? e : "unknown error";
    }
    CreateIngameFn create = nullptr;
    if (handle_) {
        create = reinterpret_cast<CreateIngameFn>(dlsym(handle_, kIngameEntryPoint));
        if (!create) {
            const char* e = dlerror();
            r.error = e ? e : "entry point missing";
        }
    }
    post(create, launcher, std::move(r), std::move(done));
}

void ModuleLoader::post(CreateIngameFn create, GameShell& launcher, Result r,
                        std::function<void(Result)> done) {
    // The root is made on the game thread when the completion runs.
    queue_.post(
        alive_.bind([done = std::move(done), r = std::move(r), create, &launcher]() mutable {
            if (create) r.root = create(launcher);
            done(std::move(r));
        }));
}
