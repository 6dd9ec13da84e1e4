#pragma once
#include "characters/Crt_Plain.h"

// A full gauge raises a shield that takes one hit.
// Until its skill is built it keeps the one-hit rules.
class Crt_9 : public Crt_Plain {
  public:
    Crt_9();
};
