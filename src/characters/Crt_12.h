#pragma once
#include "characters/Crt_Plain.h"

// Dashes at the start of a run, then warps across the tunnel at a touch.
// Until its skill is built it keeps the one-hit rules.
class Crt_12 : public Crt_Plain {
  public:
    Crt_12();
};
