#pragma once

#include <QColor>

class QWidget;

// colore() (common/Ecran.h) and what it leaves to read back.
//
// A style sheet wins over the palette: colore(w, texte, fond) therefore writes
// the colours into w's own style sheet too, as a rule that outranks the plain
// declarations and the type rules already there (etiquette()'s colours,
// "QLabel { ... }") and w's own "#name" rules; the rest of the sheet is kept,
// and the rule matches w only, not its children. A later colore() replaces the
// colours of the former one; an empty name keeps that colour as it was.

// The text and background colours that colore() last gave `w` (an invalid
// colour when it gave none).
QColor texte_colore(const QWidget *w);
QColor fond_colore(const QWidget *w);
