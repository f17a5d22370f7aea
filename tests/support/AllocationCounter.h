#pragma once

namespace counting {

// Every operator new of the process so far. The benchmark programs, and a test program that
// shows a path allocates nothing, link this file: it replaces the global allocation functions
// with counting ones, so it belongs in no program that does not ask for it. Box2D's own pools
// sit on malloc and are not counted.
long long AllocationCount();

}  // namespace counting
