/*
 * Steps the engine a given number of times; zero or less does nothing.
 */
#include "platform/app/HeadlessApp.h"

#include "platform/app/Engine.h"

namespace engine {

void HeadlessApp::RunFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) m_engine->Step(kFrameTime);
}

}  // namespace engine
