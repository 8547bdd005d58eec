// Fault injection for the out-of-memory branches: a test program that links vemtest_allocator
// allocates through it, and a test makes one chosen allocation fail (model: SQLite's faultsim).
#pragma once

namespace vemtest {

// The allocation after `allocations` more successful ones throws std::bad_alloc (the nothrow forms
// return null), once; a negative count makes none fail.
void failAllocationAfter(long allocations);

// Stops failing allocations; true when the armed allocation was reached and failed (or none was armed).
bool stopFailingAllocations();

}  // namespace vemtest
