#pragma once
#include "characters/Crt_Plain.h"

// A full gauge sets off a rush through walls.
// Until its skill is built it keeps the one-hit rules.
class Crt_8 : public Crt_Plain {
  public:
    Crt_8();
};
