#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made by this process so far, by any form of operator new. The bench
// binary replaces the global operator new to count them, so that the budget of no
// allocation in a steady tick can be measured.
uint64_t allocationCount();

// Allocations made since construction.
class AllocationScope {
  public:
    AllocationScope() : start_(allocationCount()) {}
    uint64_t count() const { return allocationCount() - start_; }

  private:
    uint64_t start_;
};

}  // namespace bench
