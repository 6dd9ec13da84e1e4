#pragma once
#include "characters/Crt_Plain.h"

// Two rushes set off by walls; the second ends in a fall.
// Until its skill is built it keeps the one-hit rules.
class Crt_6 : public Crt_Plain {
  public:
    Crt_6();
};
