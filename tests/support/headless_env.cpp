// Every test program runs without a screen or a sound card unless the
// environment asks for something else.
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const HeadlessEnvironment headlessEnvironment;

}  // namespace
