#pragma once
#include <functional>

#include "look/ShellArt.h"

// The busy overlay with its running mascot.
class Loading : public art::LoadingArt {
  public:
    // hitSound plays the mascot's hit sound when sounds may play.
    explicit Loading(std::function<void()> hitSound);
    bool blnUse = false;
};
