#pragma once

#include <QByteArray>
#include <QString>

// Text in Windows-1252, the code page of the federation's files and of the
// name index on the French Windows systems the program serves.

// Decodes Windows-1252; the five unassigned bytes give U+FFFD.
QString decode_windows1252(const QByteArray &octets);
// The same, written at `sortie`, which has room for one unit a byte.
void decode_windows1252(char16_t *sortie, QByteArrayView octets);

// Encodes in Windows-1252. A character the code page lacks loses its accent
// when it has one (Ł has none: it becomes "?"), so a foreign letter never
// stops a whole write.
QByteArray encode_windows1252(const QString &texte);
// The same, appended to `sortie`.
void ajoute_windows1252(QByteArray &sortie, QStringView texte);
// The same, written at `sortie`, which has room for one byte a character;
// returns the end of what was written.
char *ecrit_windows1252(char *sortie, QStringView texte);

// Strict UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark
// dropped), Windows-1252 otherwise.
QString decode_utf8_ou_windows1252(const QByteArray &octets);
