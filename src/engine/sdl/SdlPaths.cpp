/*
 * Asks SDL for the application's writable folder, falling back to the current directory on
 * failure.
 */
#include "engine/sdl/SdlPaths.h"

#include <SDL.h>

namespace eng {

std::string preferencePath(const std::string& org, const std::string& app) {
    char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!p) return ".";
    std::string path(p);
    SDL_free(p);
    return path;
}

}  // namespace eng
