#pragma once
#include "characters/Crt_Plain.h"

// A full gauge slows the run for two seconds.
class Crt_10 : public Crt_Plain {
  public:
    Crt_10() : Crt_Plain(10) {}
    void init(RunContext& getIngame) override;
    void skillOn() override;
    void skillOffControl() override;
};
