#pragma once
#include "characters/Crt_Plain.h"

// A wall sets off a rush that ends in a fall.
// Until its skill is built it keeps the one-hit rules.
class Crt_3 : public Crt_Plain {
  public:
    Crt_3();
};
