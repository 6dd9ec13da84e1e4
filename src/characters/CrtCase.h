#pragma once
#include "engine/DisplayObject.h"

class Crt_Base;

// The runner's container: it stays upright on the screen (outside the spinning tunnel).
class CrtCase : public eng::Container {
  public:
    Crt_Base* Crt = nullptr;
    int NumCrt = 0;
};
