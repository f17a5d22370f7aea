#pragma once

namespace rendertest {

// Every operator new of this test program so far: the program replaces the global allocation
// functions with counting ones, so a test can show that a path allocates nothing.
long long HeapAllocations();

}  // namespace rendertest
