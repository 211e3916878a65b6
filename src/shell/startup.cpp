#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "common/loop_flags.h"
#include "common/missing_file.h"
#include "common/random.h"
#include "common/render_lock.h"
#include "common/texts.h"
#include "media/sound_device.h"
#include "media/sound_lines.h"
#include "platform/files.h"
#include "platform/glyph_source_font.h"
#include "platform/platform.h"
#include "screen/buffers.h"
#include "screen/chara_mode.h"
#include "screen/layer_table.h"
#include "screen/name_plate.h"
#include "screen/text_font.h"
#include "script/full_log.h"
#include "script/game_reset.h"
#include "script/scenario_archive.h"
#include "shell/cpu_features.h"
#include "shell/desktop_size.h"
#include "shell/frame_tick.h"
#include "shell/keyboard_hook.h"
#include "shell/presenter.h"
#include "shell/screen_buffers.h"
#include "shell/system_ini.h"
#include "shell/upcalls.h"
#include "shell/wide_mode.h"
#include "shell/window_proc.h"
#include "state/game_config.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "system/options_screen.h"
#include "system/save_screen.h"
#include "system/settings_files.h"

namespace tsumugi {

WindowRect WindowedRect{0, 0, 0, 0};

namespace {

bool engineStarted = false;

// The outer size of the main window for the client area of the screen size.
WindowPlacement OuterWindowSize() {
  const SystemMetrics metrics = Os().GetSystemMetrics();
  WindowPlacement placement;
  placement.outerWidth = ScreenWidth + 2 * metrics.dialogFrameX;
  placement.outerHeight = ScreenHeight + 2 * metrics.dialogFrameY + metrics.captionHeight;
  return placement;
}

void PlaceAtWindowedRect() {
  Os().SetWindowPlacement(
      {WindowedRect.x, WindowedRect.y, WindowedRect.width, WindowedRect.height});
}

}  // namespace

ProgramStart StartProgram() {
  InstallUpcalls();
  // Started from another folder: the game's files lie beside the program.
  {
    GameFile ini("System.ini", "rb");
    if (!ini) ChangeCurrentFolder(Os().ExecutableFolder());
  }

  // No window exists yet, so these boxes have no owner.
  if (!LoadScriptArchives()) return {false, kExitMissingData};
  if (!ReadSystemIni()) return {false, kExitMissingData};
  QuitFlag = 0;

  // A second instance is refused by the name the window class would have.
  if (!Os().AcquireInstanceLock(WindowClassName)) {
    Os().ShowMessageBox(kTextWarningCaption, kTextAlreadyRunning, BoxIcon::None, false);
    FreeScriptArchives();
    return {false, kExitSecondInstance};
  }
  // The font list loads while the window and the engine are made, ready for
  // the text font. Not before: a refused start must not wait for the scan.
  PrepareFontConfig();
  // So are the screen pictures, whose size System.ini has settled.
  PrepareScreenBuffers();

  const WindowPlacement outer = OuterWindowSize();
  if (!Os().CreateMainWindow(WindowClassName, ScreenWidth, ScreenHeight)) {
    std::fputs("tsumugi: the main window could not be created\n", stderr);
    AwaitPreparedScreenBuffers();
    FreeScriptArchives();
    Os().ReleaseInstanceLock();
    return {false, kExitOk};
  }
  // Each half is truncated before the subtraction, as the window has always
  // been centred.
  const DesktopSize desktop = Os().GetDesktopSize();
  WindowedRect.x = desktop.width / 2 - outer.outerWidth / 2;
  WindowedRect.y = desktop.height / 2 - outer.outerHeight / 2;
  WindowedRect.width = outer.outerWidth;
  WindowedRect.height = outer.outerHeight;

  if (!InitEngine()) {
    // Nothing that needs a teardown was made.
    AwaitPreparedScreenBuffers();
    Os().DestroyMainWindow();
    FreeScriptArchives();
    Os().ReleaseInstanceLock();
    return {false, kExitOk};
  }
  engineStarted = true;

  SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
  DetectCpuFeatures();
  RenderEnabled = 1;
  Os().FocusMainWindow();
  InstallKeyboardHook();
  return {true, kExitOk};
}

bool RunLoopTurn() {
  if (QuitFlag != 0) return false;
  Os().PumpPresentation();
  PlatformEvent event;
  if (Os().PollEvent(event)) {
    MainWindowProc(event);
  } else if (RunState == 1) {
    RunFrameTick();
  } else {
    Os().SleepMs(1);
  }
  // Reports of files missing while a command held RenderLock.
  ShowDeferredMissingFileErrors();
  return QuitFlag == 0;
}

int EndProgram() {
  if (!engineStarted) return kExitOk;
  engineStarted = false;
  RemoveKeyboardHook();
  FreeScriptArchives();
  ShutdownEngine();
  // The options overlay and the movie objects join the teardown with those
  // features.
  Os().DestroyMainWindow();
  Os().ReleaseInstanceLock();
  return kExitOk;
}

int WinMain() {
  const ProgramStart start = StartProgram();
  if (!start.running) return start.exitCode;
  while (RunLoopTurn()) {
  }
  return EndProgram();
}

bool InitEngine() {
  if (!CheckNotRunFromDisc()) return false;
  ReadDesktopSize();
  ClearLayerTable();
  for (ScriptButtonEntry& entry : ScriptButtonTable) entry = {};
  MakeGameDirectory("data");
  // A run killed during a save left its temporary file; this instance holds
  // the single-instance lock, so no other one is writing there now.
  RemoveAtomicWriteLeftovers("data");
  if (!InitAudio()) return false;
  LoadSystemDataOrDefaults();
  CreateScreenBuffers();
  InitTextFont();
  ResetGameState();
  // Without a device the presenter keeps trying to make one every frame.
  CreateDirect3DDevice(800, 600, true);
  PlaceAtWindowedRect();
  if (UserSettings.FullScreen != 0) {
    Os().ShowMainWindow(ShowCommand::Show);
    UserSettings.WideFullScreen = UserSettings.WideFullScreen != 0 ? 1 : 0;
    const bool scaled = UserSettings.WideFullScreen != 0 && !IsWideModeBlocked();
    SetPresenterMode(false, scaled, scaled ? 1280.0f : 800.0f, scaled ? 720.0f : 600.0f);
  }
  Direct3DFlag = 1;
  SaveSystemData();
  Os().ShowMainWindow(ShowCommand::Restore);
  RenderEnabled = 1;
  // The render thread may be composing from here on.
  RenderLockGuard lock(RenderLock);
  NoSkipSection = 0;
  NameTemplateLoaded = 0;
  WindowButtonLock = 0;
  std::memset(JpegBackgroundState, 0, sizeof JpegBackgroundState);
  LayerTable[LayerWindowOption].state = 0;
  return true;
}

void ShutdownEngine() {
  {
    RenderLockGuard lock(RenderLock);
    // The JPEG movie is closed first here once it exists.
    FreeSaveScreenBuffers();
    for (int line = 0; line < kSoundLineCount; ++line) StopSoundLine(line);
    ShutdownAudio();
    SaveSystemData();
    DestroyScreenBuffers();
    FreeNamePlate();
    FreeOptionsOverlay();
    FreeCharaModeBuffers();
    FreeTextFont();
  }
  FreeFullLog();
  ReleaseDirect3D();
}

}  // namespace tsumugi
