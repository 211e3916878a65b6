/*
 * Runs the platform interface in memory, with no real window, device or sound output. Time moves
 * when AdvanceMs or SleepMs is called, input comes from PushEvent and SetKey, and PollEvent
 * applies queued events to the key table and the cursor. Frames, message boxes and shell requests
 * are recorded for tests to inspect. The mutex guards the clock, input, device and recorded
 * output, and is released around calls to the key hook and the mixer.
 */
#include "platform/headless/headless_platform.h"

#include <cmath>

#include "platform/mixer.h"

namespace tsumugi {
namespace {
// Instance names held by headless platforms of this process.
std::set<std::string>& HeldNames() {
  // One set for the whole process, so two platform objects compete for a name as two running
  // programs would.
  static std::set<std::string> names;
  return names;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() { ReleaseInstanceLock(); }

uint32_t HeadlessPlatform::NowMs() {
  std::lock_guard<std::mutex> guard(mutex_);
  return clock;
}

// Returns at once after moving the clock, so a loop that sleeps until a given time ends without
// real waiting.
void HeadlessPlatform::SleepMs(uint32_t ms) { AdvanceMs(ms); }

void HeadlessPlatform::AdvanceMs(uint32_t ms) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    clock += ms;
  }
  // Time that passes while capture is off or the output is closed is not mixed later.
  if (!captureAudio || !audioOpen) return;
  // Mixed outside the lock: the mixer takes its own.
  audioMsRemainder_ += static_cast<uint64_t>(ms) * kMixRate;
  // The remainder carries part frames over, so many short steps give as many frames as one long
  // step. At a rate of 44100, 16 ms make 705600: 705 frames and 600 left over; the next 16 ms make
  // 706.
  const uint64_t frames = audioMsRemainder_ / 1000;
  audioMsRemainder_ %= 1000;
  const size_t start = capturedAudio.size();
  capturedAudio.resize(start + frames * kMixChannels);
  // Only the newly added tail is handed to the mixer; earlier samples stay as they are.
  AudioMixer().Mix(std::span<int16_t>(capturedAudio).subspan(start));
}

bool HeadlessPlatform::CreateMainWindow(std::string_view titleCp932, int width, int height) {
  windowExists = true;
  windowTitle = titleCp932;
  clientWidth = width;
  clientHeight = height;
  return true;
}

void HeadlessPlatform::ShowMainWindow(ShowCommand command) {
  switch (command) {
    case ShowCommand::Show:
    case ShowCommand::Restore:
      shown = true;
      minimized = false;
      break;
    // Minimizing leaves the shown flag alone, just as hiding leaves the minimized flag alone.
    case ShowCommand::Minimize:
      minimized = true;
      break;
    case ShowCommand::Hide:
      shown = false;
      break;
  }
}

// Takes the oldest event that the hook lets through. A swallowed key has already been written to
// the event argument, so its contents count only when the result is true.
bool HeadlessPlatform::PollEvent(PlatformEvent& event) {
  std::unique_lock<std::mutex> guard(mutex_);
  for (;;) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    const bool isKey = event.kind == EventKind::KeyDown || event.kind == EventKind::KeyUp;
    if (!isKey) break;
    // The hook decides first, outside the lock (it may ask the platform): a
    // swallowed key reaches neither the key table nor the window procedure.
    const KeyHookProc hook = keyHook_;
    if (hook != nullptr) {
      // The hook may call methods that take this mutex, which would deadlock if it were still
      // held. It may also push events; the loop looks at the queue afresh after a swallowed key.
      guard.unlock();
      const bool swallowed = hook(event);
      guard.lock();
      if (swallowed) {
        swallowedKeys.push_back(event);
        continue;
      }
    }
    // A key outside the table is still delivered; only its state is not kept.
    if (event.key >= 0 && event.key < kKeyTableSize) keys_[event.key] = event.kind == EventKind::KeyDown;
    break;
  }
  if (event.kind == EventKind::MouseMove || event.kind == EventKind::LButtonDown ||
      event.kind == EventKind::LButtonUp || event.kind == EventKind::RButtonDown ||
      event.kind == EventKind::RButtonUp) {
    // The cursor moves when the event is taken from the queue, not when it is pushed.
    cursorX = event.x;
    cursorY = event.y;
  }
  return true;
}

void HeadlessPlatform::PushEvent(const PlatformEvent& event) {
  std::lock_guard<std::mutex> guard(mutex_);
  events_.push_back(event);
}

// Changes the key table directly: no event is queued and the hook is not asked.
void HeadlessPlatform::SetKey(int virtualKey, bool down) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (virtualKey >= 0 && virtualKey < kKeyTableSize) keys_[virtualKey] = down;
}

bool HeadlessPlatform::IsKeyDown(int virtualKey) const {
  std::lock_guard<std::mutex> guard(mutex_);
  return virtualKey >= 0 && virtualKey < kKeyTableSize && keys_[virtualKey];
}

void HeadlessPlatform::GetCursorPos(int& x, int& y) {
  std::lock_guard<std::mutex> guard(mutex_);
  x = cursorX;
  y = cursorY;
}

void HeadlessPlatform::SetCursorPos(int x, int y) {
  std::lock_guard<std::mutex> guard(mutex_);
  cursorX = x;
  cursorY = y;
}

bool HeadlessPlatform::CreateDevice(const PresentParams& params) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (failDeviceCreation) return false;
  deviceExists = true;
  presentParams = params;
  ++deviceCreations;
  return true;
}

void HeadlessPlatform::ReleaseDevice() {
  std::lock_guard<std::mutex> guard(mutex_);
  deviceExists = false;
}

DeviceStatus HeadlessPlatform::TestCooperativeLevel() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!deviceExists) return DeviceStatus::NoDevice;
  // A lost device is reported as ready for reset at once, while Present answers DeviceLost until
  // ResetDevice clears the flag.
  return loseDevice ? DeviceStatus::DeviceNotReset : DeviceStatus::Ok;
}

DeviceStatus HeadlessPlatform::ResetDevice(const PresentParams& params) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!deviceExists) return DeviceStatus::NoDevice;
  presentParams = params;
  loseDevice = false;
  ++deviceResets;
  return DeviceStatus::Ok;
}

DeviceStatus HeadlessPlatform::Present(const PresentRequest& request) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!deviceExists) return DeviceStatus::NoDevice;
  if (loseDevice) return DeviceStatus::DeviceLost;
  // Draw the sprites into a back buffer the way the real device does, with
  // nearest-pixel sampling, so tests see placement and scale.
  CapturedFrame frame;
  frame.width = presentParams.backBufferWidth;
  frame.height = presentParams.backBufferHeight;
  // Starts from opaque black, which remains wherever no sprite is drawn.
  frame.pixels.assign(static_cast<size_t>(frame.width) * frame.height, 0xff000000u);
  for (int s = 0; s < request.spriteCount && s < 2; ++s) {
    const PresentSprite& sprite = request.sprites[s];
    if (sprite.pixels == nullptr || sprite.scale <= 0.0f) continue;
    // floor and a plain cast differ left of the edge: -0.5 becomes -1 here, where a cast would
    // give 0.
    const int x0 = static_cast<int>(std::floor(sprite.x));
    const int y0 = static_cast<int>(std::floor(sprite.y));
    const int w = static_cast<int>(sprite.srcWidth * sprite.scale);
    const int h = static_cast<int>(sprite.srcHeight * sprite.scale);
    for (int y = 0; y < h; ++y) {
      const int dy = y0 + y;
      if (dy < 0 || dy >= frame.height) continue;
      // Each target row maps back to a source row: 3 rows at scale 1.5 give 4 rows, taken from 0,
      // 0, 1 and 2. The minimum keeps rounding from stepping past the last source row.
      const int sy = std::min(sprite.srcHeight - 1, static_cast<int>(y / sprite.scale));
      for (int x = 0; x < w; ++x) {
        const int dx = x0 + x;
        if (dx < 0 || dx >= frame.width) continue;
        const int sx = std::min(sprite.srcWidth - 1, static_cast<int>(x / sprite.scale));
        // Pixels are copied whole, without blending, so the second sprite covers the first where
        // they overlap.
        frame.pixels[static_cast<size_t>(dy) * frame.width + dx] =
            sprite.pixels[static_cast<size_t>(sy) * sprite.pitchPixels + sx];
      }
    }
  }
  frames.push_back(std::move(frame));
  // The oldest frame is dropped beyond maxFrames; the presentation count goes on regardless.
  if (frames.size() > maxFrames) frames.erase(frames.begin());
  ++presentations;
  return DeviceStatus::Ok;
}

int HeadlessPlatform::PresentationCount() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return presentations;
}

CapturedFrame HeadlessPlatform::NewestFrame() const {
  std::lock_guard<std::mutex> guard(mutex_);
  // Returns a copy made under the lock, so a later Present cannot change it; before the first
  // frame it is an empty one.
  return frames.empty() ? CapturedFrame{} : frames.back();
}

void HeadlessPlatform::ShowMessageBox(std::string_view captionCp932, std::string_view textCp932,
                                      BoxIcon icon, bool owned) {
  std::lock_guard<std::mutex> guard(mutex_);
  boxes.push_back({std::string(captionCp932), std::string(textCp932), icon, owned});
}

bool HeadlessPlatform::ShellOpen(std::string_view target, ShellVerb verb) {
  std::lock_guard<std::mutex> guard(mutex_);
  shellRequests.push_back({std::string(target), verb});
  return true;
}

bool HeadlessPlatform::AcquireInstanceLock(std::string_view name) {
  std::string key(name);
  // otherInstances lets a test claim a name for another program. A name this object already holds
  // is refused as well.
  if (otherInstances.count(key) != 0 || HeldNames().count(key) != 0) return false;
  HeldNames().insert(key);
  heldLock_ = key;
  return true;
}

void HeadlessPlatform::ReleaseInstanceLock() {
  // Does nothing when no name is held, so the destructor may follow an explicit release.
  if (!heldLock_.empty()) HeldNames().erase(heldLock_);
  heldLock_.clear();
}

bool HeadlessPlatform::OpenAudioOutput() {
  if (failAudioOutput) return false;
  audioOpen = true;
  ++audioOpens;
  return true;
}

void HeadlessPlatform::CloseAudioOutput() { audioOpen = false; }

std::vector<int16_t> HeadlessPlatform::PullAudio(int frames) {
  // A negative count gives an empty result, and with the output closed the samples stay silent.
  std::vector<int16_t> out(static_cast<size_t>(frames > 0 ? frames : 0) * kMixChannels, 0);
  if (audioOpen) AudioMixer().Mix(out);
  return out;
}

}  // namespace tsumugi
