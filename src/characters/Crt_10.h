#pragma once
#include "characters/Crt_Plain.h"

// A full gauge slows the run for longer.
// Until its skill is built it keeps the one-hit rules.
class Crt_10 : public Crt_Plain {
  public:
    Crt_10();
};
