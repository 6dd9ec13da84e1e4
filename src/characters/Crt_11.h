#pragma once
#include "characters/Crt_Plain.h"

// A full gauge sets off a longer rush through walls.
// Until its skill is built it keeps the one-hit rules.
class Crt_11 : public Crt_Plain {
  public:
    Crt_11();
};
