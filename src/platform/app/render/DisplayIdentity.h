#pragma once
#include <string>

namespace engine {

// A line of text that changes when what decides a window's OpenGL may have changed: the video
// driver and the display server it talks to (X's DISPLAY, Wayland's socket), the first
// monitor's name, the machine's GPUs as the kernel lists them (vendor, device and driver of
// each render node) and the environment variables that steer Mesa's or the GL vendor
// library's choice of driver. Equal lines: what the GPU probe found last time still holds.
// Needs SDL video; reads no OpenGL, so it costs no driver load.
std::string DisplayIdentity();

}  // namespace engine
