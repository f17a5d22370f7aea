#pragma once

namespace bench {

// Every operator new of the process so far (the benchmark programs replace the global
// allocation functions with counting ones). Box2D's own pools sit on malloc and are not
// counted.
long long AllocationCount();

}  // namespace bench
