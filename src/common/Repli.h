#pragma once

#include <QString>

// A text as the searches compare it: upper case, accents dropped ("é" and
// "E" match), so that a name is found however it was typed or stored.
QString replie(const QString &texte);
