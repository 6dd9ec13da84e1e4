#pragma once
#include "characters/Crt_Plain.h"

// Falls at the first hit.
class Crt_1 : public Crt_Plain {
  public:
    Crt_1() : Crt_Plain(1) {}
};
