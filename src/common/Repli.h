#pragma once

#include <QString>

// The text with its ligatures written out (Œ = OE, Æ = AE), as every name
// search matches a name whichever way it is typed; shared when it has none.
QString ligatures_developpees(const QString &texte);

// A text as the searches compare it: upper case, ligatures written out,
// accents dropped ("é" and "E" match, "Œ" and "OE" too), so that a name is
// found however it was typed or stored.
QString replie(const QString &texte);
