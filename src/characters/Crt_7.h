#pragma once
#include "characters/Crt_Plain.h"

// A full gauge slows the run.
// Until its skill is built it keeps the one-hit rules.
class Crt_7 : public Crt_Plain {
  public:
    Crt_7();
};
