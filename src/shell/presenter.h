// The presenter: converts each composed frame that differs from the one on
// the screen and hands it to the platform's presentation device; owns
// windowed / full-screen presentation, the scaled 1280x720 full screen,
// device-loss recovery and the mapping between window and game coordinates.
//
// Everything here runs under RenderLock (the render thread for PresentFrame,
// the main thread for the rest), except at start-up while rendering is off,
// and EndPresentFrame, which the render thread runs after releasing it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "state/presentation.h"

namespace tsumugi {

// 0 done, 1 no Direct3D object, 2 no device, 3 no sprite, 4 no frame texture.
int CreateDirect3DDevice(int width, int height, bool windowed);
void ReleaseDirect3D();
// Presents one bottom-up 24-bit frame of ScreenWidth x ScreenHeight. False
// when nothing was presented (no device, no texture, a frame too short for
// the screen size, a lost device). A frame the same in every byte as the one
// the device shows, with the same sprites and no movie over it, is not
// handed over again (true: it is on the screen).
bool PresentFrame(const std::vector<uint8_t>& frame);
// PresentFrame in the render thread's two halves, so that the conversion
// runs after RenderLock is released. BeginPresentFrame, under the lock:
// device checks, the frame compared with the one shown and kept, the sprites
// taken. EndPresentFrame, after it: conversion and hand-off; true when a new
// frame went to the device. A device found lost by the hand-off is recovered
// by the next BeginPresentFrame.
void BeginPresentFrame(const std::vector<uint8_t>& frame);
bool EndPresentFrame();
bool RecoverDirect3DDevice();
bool RecreateDirect3DDevice();
bool SetPresenterMode(bool windowed, bool scaled, float width, float height);
bool ApplyPresentParameters(int width, int height, bool windowed);
// False when the texture could not be made at that size.
bool CreateMovieTexture(int width, int height);
bool CreateLargeMovieTexture(int width, int height);
bool IsOutsideVerticalBlank();

// What the device was last asked for.
const PresentParams& CurrentPresentParams();

}  // namespace tsumugi
