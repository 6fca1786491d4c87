#pragma once

#include <functional>

class QWidget;

// How long a message stays painted on its shown window before it counts as
// seen (scaled as Pause's durations).
inline constexpr int DUREE_LECTURE_MS = 2000;

// Calls `vu` once the organizer has seen `message`: he clicked it (a panel
// closed by a click), or it has been painted on its window and is still on
// the shown window DUREE_LECTURE_MS later (at a scale of 0, once painted). A
// message taken off, or its window closed, hidden or minimized before that,
// was not seen: `vu` is never called.
void quand_vu(QWidget *message, std::function<void()> vu);
