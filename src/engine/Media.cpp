#include "engine/Media.h"

namespace eng {

namespace {

class NoMedia : public Media {
  public:
    bool savePng(const Image&, const std::string& path, std::string& error) override {
        error = "this platform writes no pictures: " + path;
        return false;
    }
};

}  // namespace

Media& noMedia() {
    static NoMedia none;
    return none;
}

}  // namespace eng
