#pragma once

#include <chrono>

namespace driver {

// How much input one frame takes before the game moves on; the rest waits for the next frames.
// A child's hands or a test give a few events a frame; a stuck key, a storm of clicks or a
// generated script can give millions, which would otherwise stop the frames and pile up what
// each event starts (a card's turn).

// The window and the page: a quarter of a 60 Hz frame, and more events than any hands make.
inline constexpr int kMaxWindowEventsPerFrame = 256;
inline constexpr std::chrono::milliseconds kMaxWindowInputTimePerFrame{4};
// A script: taps, touches and keys between two frames.
inline constexpr int kMaxScriptInputsPerFrame = 1000;

}  // namespace driver
