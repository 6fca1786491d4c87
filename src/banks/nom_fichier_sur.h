#pragma once

#include <QString>

// A name typed by the organizer or read from a file, made safe to stand as one
// file name inside a known folder: no path separator, no character that
// Windows refuses (: * ? " < > |), no control character, no "..", no leading
// dot, no trailing dot or blank, no Windows device name. Empty text when
// nothing usable is left; the caller then writes no file.
QString nom_fichier_sur(const QString &nom);
