#pragma once
#include "characters/Crt_Plain.h"

// A full gauge slows the run for a second.
class Crt_7 : public Crt_Plain {
  public:
    Crt_7() : Crt_Plain(7) {}
    void init(RunContext& getIngame) override;
    void skillOn() override;
    void skillOffControl() override;
};
