// The menu objects, lists, choice buttons, hover highlight and title
// animations drawn by GameMode inside the scene composition, under
// RenderLock.
#pragma once

namespace tsumugi {

// The parts of the menu scripts (LayerParts shown), by GameMode.
void DrawMenuParts();
// The choice buttons, their texts and countdown (modes 9-11, 21, 28,
// 33-35) and the cross menu (30-32).
void DrawChoiceAndCrossMenu();
// The hover highlight, number displays and roll animation (modes 2, 3,
// 14-19, LayerClickIcon shown).
void DrawMenuHighlight();
// The title animations of LayerObjectAnime.
void DrawObjectAnimations();

}  // namespace tsumugi
