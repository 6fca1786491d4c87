#pragma once

class QCoreApplication;

// Text from data (names, clubs, codes) is always shown as plain text: a name
// such as "<b>GRAS</b>" is shown as stored, never as bold or as a link.
// Installed once on the application, this makes every label plain text when
// it is polished (before it is first shown), whichever window made it, the
// labels of message boxes included.
void installe_texte_brut(QCoreApplication &application);
