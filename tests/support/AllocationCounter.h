#pragma once
#include <cstdint>
#include <cstdlib>

namespace zvtest {

// Heap allocations made by this process so far, by malloc, calloc, realloc, the aligned
// allocators and every form of operator new: what C libraries (SDL_ttf, FreeType) allocate
// counts as much as our own code. Under AddressSanitizer the count comes from its
// allocator hooks; otherwise the binary interposes malloc and its kin.
uint64_t allocationCount();

// While on, every allocation prints its stack to standard error (sanitizer builds only):
// how to find what allocated.
void traceAllocations(bool on);

// Allocations made since construction.
class AllocationScope {
  public:
    AllocationScope() : start_(allocationCount()) {}
    uint64_t count() const { return allocationCount() - start_; }

  private:
    uint64_t start_;
};

// What a run of steps allocated: the total, and the first step that allocated (-1 none).
struct AllocationReport {
    uint64_t total = 0;
    int firstStep = -1;
    uint64_t atFirstStep = 0;
};

// Calls step(i) for i in 0..steps-1 and counts what each call allocates; whatever is
// done outside step (checks, resets) is not counted.
template <class Step>
AllocationReport countAllocations(int steps, Step&& step) {
    AllocationReport report;
    // ZV_TRACE_ALLOCATIONS=1 prints the stacks of the first step that allocates.
    bool trace = std::getenv("ZV_TRACE_ALLOCATIONS") != nullptr;
    for (int i = 0; i < steps; ++i) {
        traceAllocations(trace);
        const AllocationScope scope;
        step(i);
        const uint64_t n = scope.count();
        traceAllocations(false);
        if (n > 0) trace = false;
        if (n > 0 && report.firstStep < 0) {
            report.firstStep = i;
            report.atFirstStep = n;
        }
        report.total += n;
    }
    return report;
}

}  // namespace zvtest
