// The scene compositor: writes the FrameBuffer from the LayerTable, the
// AuxLayerTable and the message-window layout for every GameMode below 50,
// in a fixed order from the background to the rule fade, then the post
// effects. The FrameBuffer is not cleared between frames.
#pragma once

#include <cstdint>

namespace tsumugi {

// One whole frame. The caller holds RenderLock (the render thread, and the
// screens that freeze the scene).
void ComposeSceneFrame();
// LayerObjectPart from its own picture. Nothing in the history view. True.
bool DrawObjectPart();
// ComposeSceneFrame, then the frame becomes the BackgroundPicture. True.
bool CaptureSceneAsBackground();
// The first `count` MenuObjects blended into the BackgroundPicture for
// good (through the TransitionPicture). True.
bool BakeChoicesIntoBackground(int count);

// The steps of ComposeSceneFrame, each in the file of its subject.
void ComposeBackground();        // step 1
void ComposeMessageWindow();     // step 7
void ComposeNameWindow();        // step 9
void ComposeMessageText();       // step 12
void ComposeClickIcons();        // steps 13 and 14
void ComposeChoiceTimerGauge();  // step 15
void ComposeTelop();             // step 19

// The alpha the name window shares with the message window:
// LayerMessageWindow's alpha capped to the window colour's alpha.
int CappedWindowAlpha();

struct MessageRecord;
// The MessageHistory record the window shows (HistoryPosition); an empty
// record when the position is outside the history.
const MessageRecord& ShownHistoryRecord();

}  // namespace tsumugi
