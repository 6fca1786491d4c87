#pragma once

#include <QString>

// A name typed by the organizer or read from a file, made safe to stand as one
// file name inside a known folder: no path separator, no character that
// Windows refuses (: * ? " < > |), no control character, no "..", no leading
// dot, no trailing dot or blank, no Windows device name. Empty text when
// nothing usable is left; the caller then writes no file.
QString nom_fichier_sur(const QString &nom);

// A name written as one file name inside a known folder, two different names
// never giving the same file name: each character that a file name cannot
// hold (/ \ : * ? " < > |, a control character), the "%" itself, a leading
// dot, a trailing dot or blank and the first letter of a Windows device name
// are written "%" and four hexadecimal digits of the character's code. A name
// without any of these is its own file name, as before.
QString nom_fichier_injectif(const QString &nom);
