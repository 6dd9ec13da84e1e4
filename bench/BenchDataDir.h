#pragma once
#include "support/TempDir.h"

// A fresh data folder for one benchmarked game, removed with it: a benchmark never
// plays on (or leaves files in) a shared folder.
class BenchDataDir : public TempDir {
  public:
    BenchDataDir() : TempDir("zv-bench") {}
};
