#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DisplayObject.h"

namespace eng {

// Art classes by name ("Ring_3", "EffBoom"), so code can create art it only knows by name.
class ArtRegistry {
  public:
    using Factory = std::function<std::unique_ptr<DisplayObject>()>;

    static void add(std::string name, Factory f);
    static std::unique_ptr<DisplayObject> create(std::string_view name);
    static bool has(std::string_view name);

    // Creates and casts; null when the name is unknown or of another type.
    template <typename T>
    static std::unique_ptr<T> createAs(std::string_view name) {
        std::unique_ptr<DisplayObject> o = create(name);
        if (auto* t = dynamic_cast<T*>(o.get())) {
            o.release();
            return std::unique_ptr<T>(t);
        }
        return nullptr;
    }
};

// Registers an art class at start-up: `static eng::ArtClass<Ring> reg("Ring_1");`
template <typename T>
struct ArtClass {
    explicit ArtClass(std::string name) {
        ArtRegistry::add(std::move(name), [] { return std::make_unique<T>(); });
    }
};

}  // namespace eng
